#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Preference order: simplified-Chinese Song faces, then simplified-Chinese
// sans faces, then the wide-coverage fallbacks some distributions ship.
const QStringList& PreferredFaces() {
    static const QStringList faces = {
        u"Noto Serif CJK SC"_s,   u"Source Han Serif SC"_s, u"Source Han Serif CN"_s,
        u"AR PL UMing CN"_s,      u"AR PL SungtiL GB"_s,    u"Noto Sans CJK SC"_s,
        u"Source Han Sans SC"_s,  u"Source Han Sans CN"_s,  u"WenQuanYi Zen Hei"_s,
        u"WenQuanYi Micro Hei"_s, u"Droid Sans Fallback"_s,
    };
    return faces;
}

// QFontDatabase lists families of several foundries as "Name [foundry]";
// the bare name is what a QFont selects by.
QString BareFamilyName(const QString& family) {
    const qsizetype bracket = family.indexOf(u" ["_s);
    return (bracket < 0 ? family : family.left(bracket)).toCaseFolded();
}

} // namespace

QStringList InstalledSongStyleFaces() {
    QSet<QString> installed;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        installed.insert(BareFamilyName(family));
    }
    QStringList faces;
    for (const QString& face : PreferredFaces()) {
        if (installed.contains(face.toCaseFolded())) {
            faces.append(face);
        }
    }
    return faces;
}

QStringList RegisterFontSubstitutions() {
    const QStringList faces = InstalledSongStyleFaces();
    const QStringList songNames = {u"宋体"_s, u"SimSun"_s, u"新宋体"_s, u"NSimSun"_s};
    for (const QString& name : songNames) {
        QFont::removeSubstitutions(name);
        if (!faces.isEmpty()) {
            QFont::insertSubstitutions(name, faces);
        }
    }
    return faces;
}
