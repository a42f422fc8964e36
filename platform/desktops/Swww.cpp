#include "platform/desktops/Swww.h"

using namespace Qt::StringLiterals;

Result<> AskSwwwDaemon(DesktopTools& tools) {
    return tools.Run(u"swww"_s, {u"query"_s});
}

Result<> ShowWithSwww(DesktopTools& tools, const QString& file) {
    return tools.Run(u"swww"_s, {u"img"_s, file});
}
