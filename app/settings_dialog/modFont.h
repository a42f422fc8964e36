#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The font list of the settings dialog: every installed family once, by the
// name under which a QFont selects it, in alphabetical order without regard
// to case. The renderers draw with what the user picks here.

// The names the list offers for the families QFontDatabase reports: each by
// the bare name that selects it ("C059 [urw]" and "C059 [UKWN]" are both
// "C059"), without the generic aliases fontconfig lists beside the real
// faces ("Serif", "Sans Serif", "Monospace"), plus "宋体": the renderers fall
// back to it when no font is stored, so the user must be able to pick it
// again. On Linux it reaches a Song-style CJK face through the substitution
// the start-up registers. Repeats stay; the list removes them.
QStringList FontListNames(const QStringList& families);

// FontListNames of the installed families.
QStringList InstalledFontFamilies();

// Puts each name into cmbFont at its place in the case-blind order. A name
// goes after the items that equal it ignoring case, so names that differ
// only in case stand side by side in the order they arrived.
void AddFontsToList(QComboBox& cmbFont, const QStringList& names);

// Removes repeated names: for each item from the first to the last but one,
// every later item exactly equal to it (case counts) goes; of equal names the
// first stays.
void RemoveRepeatedFonts(QComboBox& cmbFont);

// Fills cmbFont with InstalledFontFamilies(), sorted, each name once, and
// makes its drop-down wide enough for the longest name.
void FillFontList(QComboBox& cmbFont);

// Widens the drop-down of `list` (never the box itself) so that no name in
// it is cut off.
void FitPopupToNames(QComboBox& list);
