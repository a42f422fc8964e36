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

// The face Qt draws for a family name, by its bare name: the name itself
// for an installed family; for another one what fontconfig puts in its
// place ("宋体" gives the Song-style face the start-up substitutes).
QString FaceUsedFor(const QString& family);

// The text the list shows for a family: its name, and for one that is not
// installed the face that is drawn instead, so that the dialog shows what is
// in effect: "宋体（未安装，实际使用 Noto Serif CJK SC）".
QString FontListText(const QString& family);

// Gives every item of cmbFont its family as data (Qt::UserRole) and shows
// the families that are not installed as FontListText does.
void MarkUninstalledFonts(QComboBox& cmbFont);

// The family the text of cmbFont stands for: the family of the item that
// shows exactly that text, else the text as typed.
QString FontOfListText(const QComboBox& cmbFont);

// Shows `family` in cmbFont, selecting its item; a family the list lacks
// (one stored that is not installed) gets an item of its own, in order.
void ShowFontInList(QComboBox& cmbFont, const QString& family);

// Lists each name of cmbFont in its own face (Qt::FontRole), at the
// list's size, where that face can draw the name; a symbol face, whose
// letters are pictures, keeps the list's font.
void ShowNamesInTheirFaces(QComboBox& cmbFont);

// Widens the drop-down of `list` (never the box itself) so that no name in
// it is cut off, each measured in the face it is shown in.
void FitPopupToNames(QComboBox& list);
