#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"
#include "settings/SettingsStore.h"
#include "wallpaper/WallpaperManifest.h"

// Which wallpaper files are Orvanel's to delete, and when: by the record
// beside config.ini (WallpaperManifest), never by a file's name, and only
// once the desktop no longer needs a file. Every step runs under the making
// lock of config.ini (SettingsStore::LockForMaking), which the caller holds.

// Records `make` (its files as they will be named, each with the identity
// of the file staged for it) before its files take their names. A record
// that was never kept starts with the files config.ini names as made last
// and set last, where they are Orvanel's own (IsOwnWallpaper with the chosen
// folder and `wallpaperFolder`): the record of versions that kept no other.
// A failure says, in Chinese, that nothing will be deleted and why.
Result<> RecordMake(const SettingsStore& settings, const SettingsSnapshot& stored,
                    const QString& wallpaperFolder, RecordedMake make);

// Notes that the make named `made` is being handed to the desktop: from now
// on it may be on the desktop, and only a later successful set lets it go.
void MarkOffered(const SettingsStore& settings, const QString& made);

// After a make that was not set: deletes the makes never handed to the
// desktop, except `made`. `keep` (the background picture in use) stays.
Result<> RetireAfterMake(const SettingsStore& settings, const QString& made,
                         const QStringList& keep);

// After the desktop took `made` (a recorded make or not): marks it shown,
// learns the identity of its files written since it was recorded, and
// deletes every other make except the newest one. `keep` stays.
Result<> RetireAfterSet(const SettingsStore& settings, const QString& made,
                        const QStringList& keep);
