#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "base/WallpaperFit.h"
#include "platform/ProgramRunner.h"
#include "platform/Result.h"

// What the setters share.

// Runs the desktops' own command-line tools, each for at most a time limit,
// and words in Chinese what kept one from succeeding: not found, not
// started, crashed, overran the limit, or exited with a status other than 0
// (with what it said about it).
class DesktopTools {
public:
    DesktopTools(std::unique_ptr<ProgramRunner> programs, std::chrono::milliseconds timeLimit);

    // What program wrote to its standard output, when it exited with 0.
    Result<QByteArray> Output(const QString& program, const QStringList& arguments);
    // The same, for a tool whose output does not matter.
    Result<> Run(const QString& program, const QStringList& arguments);

    // For programs that are left running on their own.
    ProgramRunner& programs() { return *programs_; }

private:
    std::unique_ptr<ProgramRunner> programs_;
    std::chrono::milliseconds timeLimit_;
};

// Whether gsettings can write key of schema: both installed, the key not
// locked.
Result<> GsettingWritable(DesktopTools& tools, const QString& schema, const QString& key);

// Whether schema is installed and has key, from gsettings' key list (which,
// unlike its messages, does not depend on the language).
bool GsettingHasKey(DesktopTools& tools, const QString& schema, const QString& key);

// How a desktop of GNOME's line fits its wallpaper: the key picture-options
// of schema, read with gsettings ('zoom' is Cover, 'scaled' Contain,
// 'stretched' Stretch, 'centered' Center, 'wallpaper' Tile, 'none' None, and
// 'spanned' `spanned`: the desktops of the line show it differently).
// Nothing when gsettings or the key cannot be read, or holds a word we do
// not know.
std::optional<WallpaperFit> ReadPictureOptions(DesktopTools& tools, const QString& schema,
                                               WallpaperFit spanned);

// Sets picture-options of schema to the word for fit (as above; both
// spanning fits are 'spanned').
Result<> WritePictureOptions(DesktopTools& tools, const QString& schema, WallpaperFit fit);

// A file URI for the desktop settings: file:///... with every character
// outside the URI's plain set percent-encoded as UTF-8 (so spaces and
// Chinese names survive), the apostrophe included.
QString WallpaperFileUri(const QString& absolutePath);

// text as a GVariant string literal ('...' with \ and ' escaped): gsettings
// parses its value argument, and a quoted string is read as exactly itself.
QString GVariantStringLiteral(const QString& text);
