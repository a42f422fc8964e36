#include "platform/desktops/FallbackWallpaper.h"

#include "platform/desktops/GnomeWallpaper.h"

using namespace Qt::StringLiterals;

FallbackWallpaper::FallbackWallpaper(DesktopFamily family, DesktopTools tools,
                                     QProcessEnvironment environment)
    : FamilyWallpaper(family), tools_(std::move(tools)), environment_(std::move(environment)) {}

Result<> FallbackWallpaper::Show(const QString& file) {
    QStringList tried;
    // A desktop we do not know by name may still be a GNOME relative that
    // draws from GNOME's keys. The schema is installed nearly everywhere, so
    // the keys are written only where gsettings may write them; nobody else
    // reads them.
    bool gnomeWritten = false;
    if (const Result<> writable =
            GsettingWritable(tools_, kGnomeBackgroundSchema, u"picture-uri"_s);
        writable) {
        Result<> gnome = WriteGnomeBackground(tools_, file);
        // gsettings exits with 0 even when it could not reach the settings
        // database (dconf without a session bus), so the value is read back.
        if (gnome) {
            const Result<QByteArray> stored =
                tools_.Output(u"gsettings"_s, {u"get"_s, kGnomeBackgroundSchema, u"picture-uri"_s});
            const QString expected = GVariantStringLiteral(WallpaperFileUri(file));
            if (!stored || QString::fromUtf8(*stored).trimmed() != expected) {
                gnome = Result<>::Failure(u"gsettings 没有保存下来（可能没有会话总线）"_s);
            }
        }
        gnomeWritten = gnome.ok();
        tried << (gnome ? u"已写入 GNOME 的墙纸设置"_s
                        : u"GNOME 的墙纸设置：%1"_s.arg(gnome.error()));
    } else {
        tried << u"GNOME 的墙纸设置：%1"_s.arg(writable.error());
    }
    // On an X display the root window is what a plain window manager shows,
    // so there feh's outcome is the answer.
    if (!HasX11Desktop(environment_)) {
        if (gnomeWritten) {
            return Result<>::Success();
        }
        tried << u"feh：没有 X11 显示（DISPLAY）"_s;
        return Result<>::Failure(tried.join(u"；"_s));
    }
    const Result<> feh = tools_.Run(u"feh"_s, {u"--bg-fill"_s, file});
    if (feh) {
        return feh;
    }
    tried << u"feh：%1"_s.arg(feh.error());
    return Result<>::Failure(tried.join(u"；"_s));
}
