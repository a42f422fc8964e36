#include "platform/desktops/SwayWallpaper.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// sway reads "output * bg FILE fill" as a command line of its own: it splits
// it at blanks, takes off one level of quotes, then expands the file name
// like a shell word (wordexp). The name therefore goes in single quotes (no
// expansion, blanks kept) inside double quotes (kept together by the split).
// A name with a quote, a backslash or a control character cannot be written
// safely in that syntax and is refused.
bool SwayCanQuote(const QString& path) {
    for (const QChar c : path) {
        if (c == u'\'' || c == u'"' || c == u'\\' || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

} // namespace

SwayWallpaper::SwayWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Sway), tools_(std::move(tools)) {}

Result<> SwayWallpaper::Show(const QString& file) {
    return ShowOn(u"*"_s, file);
}

Result<> SwayWallpaper::ShowOn(const QString& output, const QString& file) {
    if (!SwayCanQuote(file)) {
        return Result<>::Failure(
            u"文件路径“%1”中含有 sway 无法处理的字符（引号、反斜杠或控制字符）"_s.arg(file));
    }
    const QString quoted = u"\"'"_s + file + u"'\""_s;
    return tools_.Run(u"swaymsg"_s, {u"output"_s, output, u"bg"_s, quoted, u"fill"_s});
}

Result<> SwayWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    // An output's name is one word of sway's command; one that is not (or
    // "*", every output) would set something else.
    const auto special = [](QChar c) {
        return c.isSpace() || c == u'"' || c == u'\'' || c == u'\\' || c == u',' || c == u';' ||
               c.category() == QChar::Other_Control;
    };
    for (const ScreenFile& file : files) {
        if (file.screen.isEmpty() || file.screen == u"*"_s ||
            std::any_of(file.screen.begin(), file.screen.end(), special)) {
            return Result<>::Failure(u"显示器名称“%1”无法交给 sway"_s.arg(file.screen));
        }
    }
    // Every output, also one plugged in later, first gets the primary
    // monitor's file: "*" would otherwise still name a file set before,
    // which may be gone, and such an output would stay black.
    const auto primary = std::find_if(files.begin(), files.end(),
                                      [](const ScreenFile& file) { return file.primary; });
    if (!files.empty()) {
        const QString& everywhere = primary != files.end() ? primary->path : files.front().path;
        if (Result<> shown = ShowOn(u"*"_s, everywhere); !shown) {
            return shown;
        }
    }
    for (const ScreenFile& file : files) {
        if (Result<> shown = ShowOn(file.screen, file.path); !shown) {
            return shown;
        }
    }
    return Result<>::Success();
}
