#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The colour editing of the settings dialog, without its controls.
//
// The dialog edits three colours, chosen by its options in this order:
// Sunday dates, other dates, grid lines. Each is kept as the text that goes
// to config.ini: a stored text stays exactly as it was read (blanks, odd
// parts and all) until the user changes that colour, and then becomes the
// three slider values joined by commas, without blanks.

// Red, green and blue as the three sliders hold them, each 0..255.
using SliderValues = std::array<int, 3>;

inline constexpr std::size_t kColourCount = 3;

class ColourTexts {
public:
    // The texts the dialog starts from and "恢复默认" brings back:
    // "255,0,0", "0,0,255" and "182, 189, 210".
    ColourTexts();
    // The stored texts where the dialog takes them: the Sunday colour only
    // when it has a comma, the other two whenever they are not empty.
    ColourTexts(std::string_view sunday, std::string_view other, std::string_view line);

    // colour: 0 Sunday, 1 other dates, 2 lines.
    const std::string& Text(std::size_t colour) const { return texts_.at(colour); }
    // The user set the colour on the sliders.
    void TakeSliders(std::size_t colour, const SliderValues& values);
    void RestoreDefaults();

private:
    std::array<std::string, kColourCount> texts_;
};

// Where the sliders go for a colour text.
struct SliderPlaces {
    // The sliders after taking the text: each of its first three parts that
    // lies in 0..255 moves its slider, every other slider stays.
    SliderValues values;
    // Whether the text had three parts or more, so that the sliders now
    // show a colour of the text's own.
    bool wholeColour = false;
};

// Nothing for a text without a comma: the sliders keep `current`.
std::optional<SliderPlaces> SlidersForText(std::string_view text, const SliderValues& current);

// "r,g,b" of the slider values.
std::string SliderText(const SliderValues& values);
