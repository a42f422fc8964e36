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

// Simplified Chinese sans faces for the interface, best first.
const QStringList& SimplifiedSansFaces() {
    static const QStringList faces = {
        u"Noto Sans CJK SC"_s,    u"Source Han Sans SC"_s, u"Source Han Sans CN"_s,
        u"WenQuanYi Micro Hei"_s, u"WenQuanYi Zen Hei"_s,  u"Droid Sans Fallback"_s,
        u"Noto Serif CJK SC"_s,
    };
    return faces;
}

// The faces of `wanted` that are installed, in the order of `wanted`.
QStringList Installed(const QStringList& wanted) {
    QSet<QString> installed;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        installed.insert(BareFamilyName(family).toCaseFolded());
    }
    QStringList faces;
    for (const QString& face : wanted) {
        if (installed.contains(face.toCaseFolded())) {
            faces.append(face);
        }
    }
    return faces;
}

} // namespace

QString BareFamilyName(const QString& family) {
    const qsizetype bracket = family.indexOf(u" ["_s);
    return bracket < 0 || !family.endsWith(u']') ? family : family.left(bracket);
}

bool IsGenericFamilyAlias(const QString& family) {
    static const QStringList aliases = {
        u"Serif"_s,   u"Sans Serif"_s, u"Sans"_s,      u"Sans-Serif"_s, u"Monospace"_s,
        u"Cursive"_s, u"Fantasy"_s,    u"System-ui"_s, u"Emoji"_s,      u"Math"_s,
    };
    return aliases.contains(BareFamilyName(family), Qt::CaseInsensitive);
}

QStringList InstalledSimplifiedSansFaces() {
    return Installed(SimplifiedSansFaces());
}

QFont WithSimplifiedChineseFallback(const QFont& font) {
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    for (const QString& face : InstalledSimplifiedSansFaces()) {
        if (!families.contains(face, Qt::CaseInsensitive)) {
            families.append(face);
        }
    }
    QFont chosen = font;
    chosen.setFamilies(families);
    return chosen;
}

QStringList InstalledSongStyleFaces() {
    return Installed(PreferredFaces());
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
