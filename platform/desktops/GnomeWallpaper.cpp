/*
 * Sets GNOME backgrounds by running gsettings through DesktopTools. Show writes picture-uri, plus
 * picture-uri-dark where the schema has it, in the background schema. The lock screen writes the
 * screensaver schema's picture-uri. Pictures for each monitor go through ShowSpanning, which is
 * handed Show to display the combined picture. The fit is read from and written to the background
 * schema's picture-options.
 */
#include "platform/desktops/GnomeWallpaper.h"

#include "platform/desktops/SpanningPicture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

GnomeWallpaper::GnomeWallpaper(DesktopTools tools)
    : FamilyWallpaper(DesktopFamily::Gnome), tools_(std::move(tools)) {}

std::optional<WallpaperFit> GnomeWallpaper::DesktopFit(const QString&) {
    // Span is handed to ReadPictureOptions as the fit that this family's spanned picture stands
    // for.
    return ReadPictureOptions(tools_, kGnomeBackgroundSchema, WallpaperFit::Span);
}

Result<> GnomeWallpaper::SetDesktopFit(WallpaperFit fit) {
    return WritePictureOptions(tools_, kGnomeBackgroundSchema, fit);
}

Result<> GnomeWallpaper::Show(const QString& file) {
    return WriteGnomeBackground(tools_, file);
}

bool GnomeWallpaper::HasLockScreenSetting() {
    return GsettingHasKey(tools_, kGnomeScreensaverSchema, u"picture-uri"_s);
}

Result<> GnomeWallpaper::ShowOnLockScreen(const QString& file) {
    return tools_.Run(u"gsettings"_s, {u"set"_s, kGnomeScreensaverSchema, u"picture-uri"_s,
                                       GVariantStringLiteral(WallpaperFileUri(file))});
}

Result<> WriteGnomeBackground(DesktopTools& tools, const QString& file) {
    const QString& schema = kGnomeBackgroundSchema;
    // The same GVariant string literal of the file URI goes to both keys, so the light and dark
    // styles show the same picture.
    const QString uri = GVariantStringLiteral(WallpaperFileUri(file));
    const QString gsettings = u"gsettings"_s;
    if (Result<> set = tools.Run(gsettings, {u"set"_s, schema, u"picture-uri"_s, uri}); !set) {
        return set;
    }
    // Older schemas lack the dark key, and asking for it there is an error we
    // must not report. Whether it exists is read from the key list, which
    // does not depend on the language of gsettings' messages.
    const Result<QByteArray> keys = tools.Output(gsettings, {u"list-keys"_s, schema});
    // If the key list cannot be read, the light key is already set, so the call still reports
    // success.
    if (!keys) {
        return Result<>::Success();
    }
    const QStringList keyNames = QString::fromUtf8(*keys).split(u'\n', Qt::SkipEmptyParts);
    const QString darkKey = u"picture-uri-dark"_s;
    const bool hasDarkKey = std::any_of(keyNames.begin(), keyNames.end(), [&](const QString& key) {
        // Each name is trimmed before it is compared, so stray blanks or a carriage return in
        // gsettings' output do not hide the key.
        return key.trimmed() == darkKey;
    });
    if (hasDarkKey) {
        return tools.Run(gsettings, {u"set"_s, schema, darkKey, uri});
    }
    return Result<>::Success();
}

Result<> GnomeWallpaper::ShowEach(const std::vector<ScreenFile>& files) {
    // The lambda makes ShowSpanning show its finished picture through the same two-key write as a
    // single wallpaper.
    return ShowSpanning(tools_, kGnomeBackgroundSchema, files,
                        [this](const QString& file) { return Show(file); });
}
