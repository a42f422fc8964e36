#pragma once

#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "engine/CalendarTable.h"
#include "render/CalendarStyle.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "wallpaper/BoxPlacement.h"

// What the commands of the drawing module (render, make, screens, auto-update,
// contrast)
// share: their entry, Qt for drawing, files named on the command line, and
// where the settings are.
namespace cli {

// Runs command with the command line an entry of the module gets.
int RunInDrawModule(const CommandSpec& command, int argc, const char* const* argv);

// Qt for drawing only: fonts and images, no window.
std::unique_ptr<QGuiApplication> StartQt();

// Qt's event loop alone, for the commands that run programs or go online
// and draw nothing.
std::unique_ptr<QCoreApplication> StartQtCore();

// A file named on the command line, as an absolute path. Throws
// ArgumentError naming the option when the name cannot be decoded.
QString PathArgument(std::string_view option, std::string_view bytes);

// --out: a file as PathArgument makes it, or "-" for standard output, which
// is named /dev/stdout (the picture writers take that name as descriptor 1
// itself, whether or not the link exists).
QString OutputArgument(std::string_view option, std::string_view bytes);

// The day the option names, in a month the lunar table of the drawing
// reaches into (its days outside the table draw without a caption), or
// today without it. Throws ArgumentError for a date that is none or lies
// beyond the table.
std::chrono::year_month_day DateOrToday(const ParsedCommand& line, std::string_view option,
                                        CalendarTable table);

// Where the settings and wallpapers are, as for the window; --config names
// another settings file.
SettingsLocation LocationOf(const ParsedCommand& line);

// The settings folder of a run that will write settings, made when missing.
void PrepareSettingsFolder(const SettingsLocation& location);

// text on stdout, at once.
void Print(const std::string& text);

// config.ini could not be used: the command goes on with the defaults, and
// says so on stderr.
void WarnAbout(const SettingsSnapshot& stored);

// config.ini did not take the record of a wallpaper: says why on stderr,
// and what follows from it.
void WarnNotRecorded(const SettingsStore& settings);

// The user's rest-days.txt, which the drawing reads when the rest marks are
// on, could not be used, or some of its lines: the drawing goes on with
// what could be read, and says so on stderr.
void WarnAboutRestDays(const SettingsStore& settings);

// A box smaller than the calendar's texts need (MinimumBoxSize: stored so,
// or a larger font chosen since) draws its rows over each other: says so on
// stderr, with the size the window grows it to. The drawing keeps the box
// as it is given, so that a file made headless matches the place the user
// stored and --box asks for.
void WarnAboutSmallBox(const BoxTwips& box, const CalendarStyle& style);

} // namespace cli
