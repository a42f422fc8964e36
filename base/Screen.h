#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One monitor as the desktop lays it out: its name (the output's, "HDMI-1"),
// its place and size in the desktop's logical units, how many device pixels
// one logical unit takes, its size in device pixels, and whether it is the
// primary one. Wallpapers are made for device pixels; the layout is logical.
struct Screen {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;  // logical
    int height = 0; // logical
    double scale = 1;
    int physicalWidth = 0;
    int physicalHeight = 0;
    bool primary = false;
    friend bool operator==(const Screen&, const Screen&) = default;
};

// Every monitor of a desktop, in the order the display lists them.
using ScreenLayout = std::vector<Screen>;

// A length in device pixels from a logical one and the scale, rounded half
// to even (1366 at 1.25 is 1707.5, which becomes 1708).
int PhysicalLength(int logical, double scale);

// A name that fits the one-line form below: blanks, control characters and
// ";" become "_"; an empty name becomes "screen".
std::string ScreenName(std::string_view name);

// One monitor as one line of text, the fields apart by `separator`:
//   NAME X,Y WIDTHxHEIGHT PHYSICAL_WIDTHxPHYSICAL_HEIGHT SCALE primary|-
// ("HDMI-1 0,0 1920x1080 3840x2160 2 primary"). `orvanel-cli screens` prints
// it with tabs, config.ini keeps it with blanks.
std::string ScreenText(const Screen& screen, char separator = ' ');

// Reads that line back, with blanks or tabs between the fields; nothing when
// it is not one (a field missing or too many, a size that is not positive, a
// scale that is not a positive number).
std::optional<Screen> ParseScreenText(std::string_view text);

// A whole layout in one line, the monitors apart by "; ", and back; a text
// with any entry that does not read gives nothing.
std::string LayoutText(const ScreenLayout& layout);
std::optional<ScreenLayout> ParseLayoutText(std::string_view text);
