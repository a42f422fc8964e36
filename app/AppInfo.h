#pragma once

#include <QString>

#include "base/ProgramInfo.h"
#include "platform/QtText.h"

// The program's facts as the window shows them.
namespace AppInfo {

inline QString Title() {
    return ProgramTitle();
}
inline QString MakerUrl() {
    return QtText(program::kMakerUrl);
}
inline QString GamesUrl() {
    return QtText(program::kGamesUrl);
}

// "Orvanel - 1.0.3    Velmora [www.velmora.example]"
inline QString WindowCaption() {
    using namespace Qt::StringLiterals;
    return ProgramTitle() + u" - "_s + QtText(program::kVersion) + u"    "_s +
           QtText(program::kMaker) + u" ["_s + QtText(program::kMakerHost) + u']';
}

} // namespace AppInfo
