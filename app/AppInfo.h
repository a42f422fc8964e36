#pragma once

#include <QDir>
#include <QString>

#include "base/ProgramInfo.h"
#include "platform/FilePath.h"
#include "platform/QtText.h"
#include "settings/SettingsLocation.h"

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

// The caption of the window working with the settings at location: a
// portable copy adds its settings folder ("    设置：/home/u/orvanel"), so
// that its window is not taken for the installed program's.
inline QString WindowCaption(const SettingsLocation& location) {
    using namespace Qt::StringLiterals;
    if (!location.portable) {
        return WindowCaption();
    }
    return WindowCaption() + u"    设置："_s +
           QDir::toNativeSeparators(PathText(location.configFile.parent_path()));
}

} // namespace AppInfo
