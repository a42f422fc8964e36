#pragma once

#include <QStringList>

// "宋体" and its relatives, the typefaces the calendar was designed in, do not
// exist on Linux; without help Qt draws Chinese in whatever fallback the
// locale suggests (Japanese glyph forms under C.UTF-8). This points the four
// Windows Song names ("宋体", "SimSun", "新宋体", "NSimSun") at the installed
// Song-style CJK faces, best first. Call once at start-up, after the
// application object exists and before any text is drawn or measured;
// calling it again is harmless. Returns the faces the names now resolve to,
// which is empty when no CJK face is installed (Qt's own fallback then
// decides).
QStringList RegisterFontSubstitutions();

// The installed faces of our preference list, best first: Song (serif)
// faces before the sans ones that still show simplified Chinese properly.
QStringList InstalledSongStyleFaces();
