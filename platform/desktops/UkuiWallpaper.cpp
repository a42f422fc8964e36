/*
 * Sets UKUI's desktop picture in two gsettings schemas and its lock-screen picture in a third,
 * checking before each write that the key may be written.
 */
#include "platform/desktops/UkuiWallpaper.h"

using namespace Qt::StringLiterals;

UkuiWallpaper::UkuiWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Ukui), tools_(std::move(tools)) {}

namespace {

const QString kScreensaverSchema = u"org.ukui.screensaver"_s;
const QString kScreensaverKey = u"background"_s;

} // namespace

// The lock screen counts as settable only when the screensaver schema has the background key.
bool UkuiWallpaper::HasLockScreenSetting() {
    return GsettingHasKey(tools_, kScreensaverSchema, kScreensaverKey);
}

Result<> UkuiWallpaper::ShowOnLockScreen(const QString& file) {
    if (Result<> writable = GsettingWritable(tools_, kScreensaverSchema, kScreensaverKey);
        !writable) {
        return writable;
    }
    return tools_.Run(u"gsettings"_s,
                      {u"set"_s, kScreensaverSchema, kScreensaverKey, GVariantStringLiteral(file)});
}

Result<> UkuiWallpaper::Show(const QString& file) {
    const QString key = u"picture-filename"_s;
    QStringList unusable;
    bool written = false;
    // A schema whose key is not writable is skipped and its reason kept. A failed set returns at
    // once, possibly after MATE's key was already written. Success needs at least one schema
    // written.
    for (const QString& schema : {u"org.mate.background"_s, u"org.ukui.background"_s}) {
        if (const Result<> writable = GsettingWritable(tools_, schema, key); !writable) {
            unusable << writable.error();
            continue;
        }
        if (Result<> set =
                tools_.Run(u"gsettings"_s, {u"set"_s, schema, key, GVariantStringLiteral(file)});
            !set) {
            return set;
        }
        written = true;
    }
    if (!written) {
        return Result<>::Failure(u"找不到可写的墙纸设置：%1"_s.arg(unusable.join(u"；"_s)));
    }
    return Result<>::Success();
}
