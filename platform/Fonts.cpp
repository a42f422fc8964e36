#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace {

// Preference order: simplified-Chinese Song faces, then simplified-Chinese
// sans faces, then the wide-coverage fallbacks some distributions ship.
const QStringList& PreferredFaces() {
    static const QStringList faces = {
        QStringLiteral("Noto Serif CJK SC"),   QStringLiteral("Source Han Serif SC"),
        QStringLiteral("Source Han Serif CN"), QStringLiteral("AR PL UMing CN"),
        QStringLiteral("AR PL SungtiL GB"),    QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),  QStringLiteral("Source Han Sans CN"),
        QStringLiteral("WenQuanYi Zen Hei"),   QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Droid Sans Fallback"),
    };
    return faces;
}

// QFontDatabase lists families of several foundries as "Name [foundry]";
// the bare name is what a QFont selects by.
QString BareFamilyName(const QString& family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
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
    const QStringList songNames = {QString::fromUtf8("宋体"), QStringLiteral("SimSun"),
                                   QString::fromUtf8("新宋体"), QStringLiteral("NSimSun")};
    for (const QString& name : songNames) {
        QFont::removeSubstitutions(name);
        if (!faces.isEmpty()) {
            QFont::insertSubstitutions(name, faces);
        }
    }
    return faces;
}
