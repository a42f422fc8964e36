#pragma once

#include <QString>

// Who we are and where our web sites live. The two hosts sit under the
// reserved "example" domain until the real sites exist.
namespace AppInfo {

inline QString Title() {
    return QStringLiteral("Orvanel");
}
inline QString Maker() {
    return QStringLiteral("Velmora");
}
inline QString Version() {
    return QStringLiteral(ORVANEL_VERSION);
}

inline QString MakerHost() {
    return QStringLiteral("www.velmora.example");
}
inline QString MakerUrl() {
    return QStringLiteral("http://www.velmora.example");
}
inline QString GamesUrl() {
    return QStringLiteral("http://games.velmora.example");
}

// "Orvanel - 1.0.3    Velmora [www.velmora.example]"
inline QString WindowCaption() {
    return Title() + QStringLiteral(" - ") + Version() + QStringLiteral("    ") + Maker() +
           QStringLiteral(" [") + MakerHost() + u']';
}

} // namespace AppInfo
