/*
 * Runs the swww command line through DesktopTools: a query of the daemon, one picture for all
 * outputs, or one picture per output.
 */
#include "platform/desktops/Swww.h"

using namespace Qt::StringLiterals;

Result<> AskSwwwDaemon(DesktopTools& tools) {
    return tools.Run(u"swww"_s, {u"query"_s});
}

Result<> ShowWithSwww(DesktopTools& tools, const QString& file) {
    return tools.Run(u"swww"_s, {u"img"_s, file});
}

Result<> ShowEachWithSwww(DesktopTools& tools, const std::vector<ScreenFile>& files) {
    // Stops at the first refused name or failed run. Outputs handled before it keep their new
    // picture.
    for (const ScreenFile& file : files) {
        // "-o" takes a list of outputs apart at commas.
        if (file.screen.isEmpty() || file.screen.contains(u',')) {
            return Result<>::Failure(u"显示器名称“%1”无法交给 swww"_s.arg(file.screen));
        }
        if (Result<> shown = tools.Run(u"swww"_s, {u"img"_s, u"-o"_s, file.screen, file.path});
            !shown) {
            return shown;
        }
    }
    return Result<>::Success();
}
