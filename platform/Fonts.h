#pragma once

#include <QFont>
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

// The installed sans faces that draw Chinese in its simplified forms, best
// first. The interface (menus, message boxes, the file dialog) speaks
// simplified Chinese, but fontconfig picks the fallback for ideographs by
// the locale and, outside zh_CN, draws 置 and 设 in their Japanese forms.
QStringList InstalledSimplifiedSansFaces();

// `font` with those faces after its own families: Latin text keeps the
// desktop's face, Chinese text falls back to a simplified Chinese face
// rather than to the locale's choice.
QFont WithSimplifiedChineseFallback(const QFont& font);

// The name under which a family selects its face: QFontDatabase lists a
// family made by several foundries as "Name [foundry]", and a QFont selects
// it by the bare name.
QString BareFamilyName(const QString& family);

// The generic names fontconfig lists beside the real families ("Serif",
// "Sans Serif", "Monospace" and the like): aliases, not faces.
bool IsGenericFamilyAlias(const QString& family);
