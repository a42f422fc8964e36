#include "platform/desktops/XfceWallpaper.h"

using namespace Qt::StringLiterals;

XfceWallpaper::XfceWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Xfce), tools_(std::move(tools)) {}

Result<> XfceWallpaper::Show(const QString& file) {
    const QString program = u"xfconf-query"_s;
    const QString channel = u"xfce4-desktop"_s;
    const Result<QByteArray> listing = tools_.Output(program, {u"-c"_s, channel, u"-l"_s});
    if (!listing) {
        return Result<>::Failure(listing.error());
    }
    QStringList properties;
    const QStringList lines = QString::fromLocal8Bit(*listing).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString property = line.trimmed();
        if (property.endsWith(u"/last-image"_s)) {
            properties.append(property);
        }
    }
    if (properties.isEmpty()) {
        return Result<>::Failure(u"xfconf-query 没有列出任何墙纸属性（…/last-image）"_s);
    }
    // Every property is tried; the first failure is the one reported.
    Result<> all = Result<>::Success();
    for (const QString& property : properties) {
        const Result<> set =
            tools_.Run(program, {u"-c"_s, channel, u"-p"_s, property, u"-s"_s, file});
        if (all && !set) {
            all = set;
        }
    }
    return all;
}
