#include "settings_dialog/modFont.h"

#include <QComboBox>
#include <QFontDatabase>

#include "platform/QtText.h"

using namespace Qt::StringLiterals;

QStringList InstalledFontFamilies() {
    QStringList families = QFontDatabase::families();
    const QString songTi = DesignTypeface();
    if (!families.contains(songTi)) {
        families.append(songTi);
    }
    return families;
}

void AddFontsToList(QComboBox& cmbFont, const QStringList& names) {
    for (const QString& name : names) {
        // First item that sorts strictly after name: inserting there keeps
        // names equal ignoring case in the order they came.
        int low = 0;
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
}
