/*
 * Builds and reads the typeface list. Installed families go in sorted ignoring case, without
 * generic aliases and with the design typeface added; repeats are then dropped and the drop-down
 * is widened to fit the names. MarkUninstalledFonts keeps each item's family in Qt::UserRole and,
 * where it differs, shows the face actually used beside it. FontOfListText and ShowFontInList go
 * by that role and fall back to the item text. ShowNamesInTheirFaces sets Qt::FontRole, which
 * FitPopupToNames measures when it runs after it.
 */
#include "app/settings_dialog/modFont.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/Fonts.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

QStringList FontListNames(const QStringList& families) {
    QStringList names;
    for (const QString& family : families) {
        if (!IsGenericFamilyAlias(family)) {
            names.append(BareFamilyName(family));
        }
    }
    // The design typeface is appended when no listed family has its bare name, so it is on the
    // list even when it is not installed.
    const QString songTi = DesignTypeface();
    if (!names.contains(songTi)) {
        names.append(songTi);
    }
    return names;
}

QStringList InstalledFontFamilies() {
    return FontListNames(QFontDatabase::families());
}

void AddFontsToList(QComboBox& cmbFont, const QStringList& names) {
    for (const QString& name : names) {
        // First item that sorts strictly after name: inserting there keeps
        // names equal ignoring case in the order they came.
        int low = 0;
        // This binary search assumes the items already there are sorted ignoring case; with an
        // empty list, low stays 0. Example: with items "Arial" and "SimSun", the name "arial" is
        // first compared with "SimSun" (greater, so high=1), then with "Arial" (equal, so low=1),
        // and it goes in at index 1.
        int high = cmbFont.count();
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (QString::compare(cmbFont.itemText(mid), name, Qt::CaseInsensitive) <= 0) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        cmbFont.insertItem(low, name);
    }
}

void RemoveRepeatedFonts(QComboBox& cmbFont) {
    // Only exact, case-sensitive repeats of an item further down are removed, so "Arial" and
    // "arial" both stay. The count is read again on each pass because removing an item shortens
    // the list.
    for (int i = 0; i + 1 < cmbFont.count(); ++i) {
        const QString name = cmbFont.itemText(i);
        int j = i + 1;
        while (j < cmbFont.count()) {
            if (cmbFont.itemText(j) == name) {
                cmbFont.removeItem(j); // the next item moves up to j
            } else {
                ++j;
            }
        }
    }
}

void FillFontList(QComboBox& cmbFont) {
    AddFontsToList(cmbFont, InstalledFontFamilies());
    RemoveRepeatedFonts(cmbFont);
    FitPopupToNames(cmbFont);
}

QString FaceUsedFor(const QString& family) {
    // QFontInfo reports the family that font matching picked, which for a family that is not
    // installed is some substitute.
    return BareFamilyName(QFontInfo(QFont(family)).family());
}

QString FontListText(const QString& family) {
    const QString used = FaceUsedFor(family);
    // An empty family, or one whose matched face has the same name ignoring case, is shown
    // unchanged.
    if (family.isEmpty() || used.compare(family, Qt::CaseInsensitive) == 0) {
        return family;
    }
    return family + u"（未安装，实际使用 %1）"_s.arg(used);
}

void MarkUninstalledFonts(QComboBox& cmbFont) {
    for (int i = 0; i < cmbFont.count(); ++i) {
        const QString family = cmbFont.itemText(i);
        // The family goes into UserRole before the item text is replaced, so it can still be read
        // back once a note is added.
        cmbFont.setItemData(i, family, Qt::UserRole);
        cmbFont.setItemText(i, FontListText(family));
    }
}

QString FontOfListText(const QComboBox& cmbFont) {
    const QString text = cmbFont.currentText();
    // The text is looked up exactly; an edited or typed text that matches no item is returned as
    // typed.
    const int index = cmbFont.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QVariant family = index >= 0 ? cmbFont.itemData(index, Qt::UserRole) : QVariant();
    return family.isValid() ? family.toString() : text;
}

void ShowFontInList(QComboBox& cmbFont, const QString& family) {
    int index = cmbFont.findData(family, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // When no item carries this family, its list text is inserted before the first item that sorts
    // after it ignoring case, with the family as its UserRole data.
    if (index < 0) {
        const QString text = FontListText(family);
        index = 0;
        while (index < cmbFont.count() &&
               QString::compare(cmbFont.itemText(index), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
        cmbFont.insertItem(index, text, family);
    }
    cmbFont.setCurrentIndex(index);
    if (QLineEdit* edit = cmbFont.lineEdit()) {
        // From its beginning: a long name would otherwise show its end.
        edit->setCursorPosition(0);
    }
}

void ShowNamesInTheirFaces(QComboBox& cmbFont) {
    for (int i = 0; i < cmbFont.count(); ++i) {
        const QVariant data = cmbFont.itemData(i, Qt::UserRole);
        const QString family = data.isValid() ? data.toString() : cmbFont.itemText(i);
        QFont face(family);
        // Using the list's size makes the check and the widths refer to the face as the list would
        // draw it.
        face.setPointSizeF(cmbFont.font().pointSizeF());
        const QRawFont raw = QRawFont::fromFont(face);
        const QString text = cmbFont.itemText(i);
        // A symbol face may claim the letters (its old encoding puts its
        // pictures on them), so it is known by what it says it writes.
        bool drawable = raw.isValid() &&
                        !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
        // A face is kept only when every non-space character of the shown text, any note included,
        // exists in it; otherwise FontRole is cleared and the item is drawn in the list's font.
        for (const QChar c : text) {
            drawable = drawable && (c.isSpace() || raw.supportsCharacter(c));
        }
        cmbFont.setItemData(i, drawable ? QVariant(face) : QVariant(), Qt::FontRole);
    }
}

void FitPopupToNames(QComboBox& list) {
    // The drop-down shows each name in its own face, else in the list's
    // font or its own, whichever is wider.
    const QFontMetrics listMetrics(list.font());
    const QFontMetrics viewMetrics(list.view()->font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QString name = list.itemText(i);
        const QVariant face = list.itemData(i, Qt::FontRole);
        // Each name is measured in all three fonts it may be drawn in, and the widest result
        // counts.
        const int own =
            face.isValid() ? QFontMetrics(face.value<QFont>()).horizontalAdvance(name) : 0;
        widest = std::max({widest, own, listMetrics.horizontalAdvance(name),
                           viewMetrics.horizontalAdvance(name)});
    }
    // The item's own margins, and room for the scroll bar of a long list.
    const int margins =
        2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) +
        2 * list.view()->frameWidth() + 16;
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The drop-down is never made narrower than the combo box itself.
    list.view()->setMinimumWidth(std::max(list.width(), widest + margins + scrollBar));
}
