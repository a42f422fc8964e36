#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The font list of the settings dialog: every installed family once, by the
// name under which a QFont selects it, in alphabetical order without regard
// to case. The renderers draw with what the user picks here.

// The installed families as Qt names them ("Nimbus Sans [urw]" keeps its
// foundry suffix, since that is the name that selects that face), plus
// "宋体": the renderers fall back to it when no font is stored, so the user
// must be able to pick it again. On Linux it reaches a Song-style CJK face
// through the substitution the start-up registers.
QStringList InstalledFontFamilies();

// Puts each name into cmbFont at its place in the case-blind order. A name
// goes after the items that equal it ignoring case, so names that differ
// only in case stand side by side in the order they arrived.
void AddFontsToList(QComboBox& cmbFont, const QStringList& names);

// Removes repeated names: for each item from the first to the last but one,
// every later item exactly equal to it (case counts) goes; of equal names the
// first stays.
void RemoveRepeatedFonts(QComboBox& cmbFont);

// Fills cmbFont with InstalledFontFamilies(), sorted, each name once.
void FillFontList(QComboBox& cmbFont);
