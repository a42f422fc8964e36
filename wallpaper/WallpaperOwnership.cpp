/*
 * Keeps the record of Orvanel's wallpapers in step with makes and sets, and deletes the listed
 * files once they are no longer needed. Each call loads the record from disk, changes it and saves
 * it again; nothing is kept between calls. A record that cannot be read stops all deleting and is
 * reported in Chinese, naming the record's path. Files are deleted only through Retire, and only
 * while their device and inode still match the recorded ones.
 */
#include "wallpaper/WallpaperOwnership.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include "base/AtomicWrite.h"
#include "platform/FilePath.h"
#include "platform/PictureFile.h"
#include "platform/QtText.h"
#include "wallpaper/WallpaperFile.h"

using namespace Qt::StringLiterals;

namespace fs = std::filesystem;

namespace {

QString ShownManifest(const SettingsStore& settings) {
    return QDir::toNativeSeparators(PathText(WallpaperManifest::PathFor(settings.path())));
}

// why is set into the message beside the record's path, shown with native separators.
QString CannotRecord(const SettingsStore& settings, const QString& why) {
    return u"无法在“%1”中记下程序生成的墙纸（%2），为了不误删文件，这次没有删除任何旧墙纸。"_s.arg(
        ShownManifest(settings), why);
}

QString Unreadable(const SettingsStore& settings) {
    return CannotRecord(settings, u"它无法读取，或不是本程序写的记录"_s);
}

// Turns the errno that Save returns into a failure message; 0 means success.
Result<> Saved(const SettingsStore& settings, const WallpaperManifest& manifest) {
    const int error = manifest.Save();
    return error == 0 ? Result<>::Success()
                      : Result<>::Failure(CannotRecord(settings, QtText(FileErrorText(error))));
}

// The file config.ini names under key, as a make of its own, when it is one
// of Orvanel's wallpapers and still there.
void Adopt(WallpaperManifest& manifest, const SettingsSnapshot& stored, const SettingKey& key,
           const QString& wallpaperFolder, MakeState state) {
    const QString path = QtText(stored.Value(key));
    const QString chosenFolder = QtText(stored.Value(settings::kSaveFolder));
    // Every check must pass: the file is in one of the two own folders with a generated name, it
    // is a picture, and it is not already a make's first file. Because of the last check, the same
    // path under both keys is adopted only once.
    if (!IsOwnWallpaper(path, chosenFolder, wallpaperFolder) || !IsWallpaperPicture(path) ||
        manifest.Find(NativePath(path)) != nullptr) {
        return;
    }
    const fs::path native = NativePath(path);
    // The identity is none when the file is gone, and such an entry is never deleted.
    manifest.makes.push_back({state, {{native, IdentityOf(native)}}});
}

// Deletes the files of every make `retire` picks whose file is still the
// one recorded; a file that is gone or has been replaced is no longer
// Orvanel's and leaves the record untouched. What could not be deleted
// stays on record for the next time.
void Retire(WallpaperManifest& manifest, const std::function<bool(const RecordedMake&)>& retire,
            const QStringList& keep) {
    // Built anew, so a retired make whose files have all gone simply drops out of the record.
    std::vector<RecordedMake> remaining;
    for (RecordedMake& make : manifest.makes) {
        if (!retire(make)) {
            remaining.push_back(std::move(make));
            continue;
        }
        std::vector<RecordedFile> left;
        for (RecordedFile& file : make.files) {
            const std::optional<FileIdentity> now = IdentityOf(file.path);
            // A file with no identity, a missing file, or a file whose device or inode changed is
            // dropped from the record without being deleted.
            if (!file.identity || now != file.identity) {
                continue;
            }
            // A false return from the deletion keeps the file on record so it can be tried again.
            if (!DeleteWallpaperFile(PathText(file.path), keep)) {
                left.push_back(std::move(file));
            }
        }
        // The files left keep their make's state. A make with no file left disappears from the
        // record.
        if (!left.empty()) {
            remaining.push_back({make.state, std::move(left)});
        }
    }
    manifest.makes = std::move(remaining);
}

} // namespace

Result<> RecordMake(const SettingsStore& settings, const SettingsSnapshot& stored,
                    const QString& wallpaperFolder, RecordedMake make) {
    std::optional<WallpaperManifest> manifest = WallpaperManifest::Load(settings.path());
    if (!manifest) {
        return Result<>::Failure(Unreadable(settings));
    }
    // Only for a first record: the wallpapers that config.ini already names are taken in, so they
    // are not forgotten.
    if (!manifest->existed()) {
        // Without lastsetpic the wallpaper made last may be the one shown.
        const bool setKnown = stored.Has(settings::kLastSet);
        Adopt(*manifest, stored, settings::kLastSet, wallpaperFolder, MakeState::Shown);
        Adopt(*manifest, stored, settings::kLastMade, wallpaperFolder,
              setKnown ? MakeState::Made : MakeState::Shown);
    }
    // The new make goes last, which makes it the newest one that RetireAfterSet reads from the
    // end.
    manifest->makes.push_back(std::move(make));
    return Saved(settings, *manifest);
}

void MarkOffered(const SettingsStore& settings, const QString& made) {
    std::optional<WallpaperManifest> manifest = WallpaperManifest::Load(settings.path());
    // Nothing changes when the record is missing or unreadable, or when the make is already
    // Offered or Shown.
    RecordedMake* make = manifest ? manifest->Find(NativePath(made)) : nullptr;
    if (make == nullptr || make->state != MakeState::Made) {
        return;
    }
    make->state = MakeState::Offered;
    // Not being able to say so only keeps the make longer than needed.
    (void)manifest->Save();
}

Result<> RetireAfterMake(const SettingsStore& settings, const QString& made,
                         const QStringList& keep) {
    std::optional<WallpaperManifest> manifest = WallpaperManifest::Load(settings.path());
    if (!manifest) {
        return Result<>::Failure(Unreadable(settings));
    }
    const fs::path name = NativePath(made);
    Retire(
        *manifest,
        [&](const RecordedMake& make) {
            // Only makes that were never handed to the desktop go; Offered and Shown makes stay.
            // The make named by made stays too.
            return make.state == MakeState::Made && make.files.front().path != name;
        },
        keep);
    return Saved(settings, *manifest);
}

Result<> RetireAfterSet(const SettingsStore& settings, const QString& made,
                        const QStringList& keep) {
    std::optional<WallpaperManifest> manifest = WallpaperManifest::Load(settings.path());
    if (!manifest) {
        return Result<>::Failure(Unreadable(settings));
    }
    const fs::path name = NativePath(made);
    // The make recorded last may be one made after made while the user was deciding, so it is
    // spared as well.
    const fs::path newest =
        manifest->makes.empty() ? fs::path() : manifest->makes.back().files.front().path;
    for (RecordedMake& make : manifest->makes) {
        // The make that was set becomes Shown, and any of its files with an unknown identity gets
        // one now that the file exists. Every other Shown make drops back to Made.
        if (make.files.front().path == name) {
            make.state = MakeState::Shown;
            for (RecordedFile& file : make.files) {
                if (!file.identity) {
                    file.identity = IdentityOf(file.path);
                }
            }
        } else if (make.state == MakeState::Shown) {
            make.state = MakeState::Made; // no longer on the desktop
        }
    }
    Retire(
        *manifest,
        [&](const RecordedMake& make) {
            const fs::path& first = make.files.front().path;
            // Every make except the one just set and the newest goes, whatever its state, Offered
            // ones included.
            return first != name && first != newest;
        },
        keep);
    return Saved(settings, *manifest);
}
