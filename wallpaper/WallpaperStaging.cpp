/*
 * Writes the files of one make under hidden staging names and then renames them into place, and
 * picks a base name none of whose files exist yet. Stage is called once for each file, then Commit
 * once. StagedMake's list of files is shared by the two calls and by the destructor, which deletes
 * any staging files left when Commit did not succeed. The `replace` flag decides whether something
 * already standing at a final name may be overwritten.
 */
#include "wallpaper/WallpaperStaging.h"

#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AtomicWrite.h"
#include "platform/FilePath.h"
#include "platform/PictureFile.h"
#include "platform/QtText.h"
#include "wallpaper/WallpaperFile.h"

using namespace Qt::StringLiterals;

namespace {

// Beyond this many tries FreeMakeFileName gives up and returns "".
constexpr int kMostVariants = 100;

// fileName with "_n" before its extension.
QString Variant(const QString& fileName, int n) {
    // Variant 1 is the name unchanged. Otherwise "a.bmp" with n=2 gives "a_2.bmp", and a name with
    // no dot, "a", gives "a_2".
    if (n == 1) {
        return fileName;
    }
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype end = dot < 0 ? fileName.size() : dot;
    return fileName.left(end) + u'_' + QString::number(n) + fileName.mid(end);
}

bool Taken(const QDir& folder, const QString& name) {
    struct stat st {};
    // lstat does not follow a link, so a dangling link counts as taken. Any error other than
    // ENOENT, such as a denied permission, also counts as taken.
    return ::lstat(NativePath(folder.filePath(name)).c_str(), &st) == 0 || errno != ENOENT;
}

// Why a file may not take the place of what stands at path: a folder, a
// FIFO, a device or a socket is left alone (a file or a link may go, as
// SaveBmp lets them); "" when nothing or such a thing is there.
QString NotToBeReplaced(const QString& path) {
    struct stat st {};
    // If nothing is there (lstat fails), or a regular file or link is there, there is no
    // objection.
    if (::lstat(NativePath(path).c_str(), &st) != 0 || S_ISREG(st.st_mode) ||
        S_ISLNK(st.st_mode)) {
        return {};
    }
    // The message is worded like a write refused at its target with EEXIST, naming the kind of
    // thing found.
    WriteOutcome there;
    there.step = WriteOutcome::Step::Target;
    there.error = EEXIST;
    there.targetKind = FileKindText(st.st_mode);
    return QtText(WriteFailureText(there, Utf8(QDir::toNativeSeparators(path))));
}

} // namespace

QStringList MakeFileNames(const QString& fileName, const std::vector<std::string>& tags) {
    QStringList names;
    if (tags.empty()) {
        names << fileName;
    } else {
        for (const std::string& tag : tags) {
            names << ScreenFileName(fileName, tag);
        }
        names << ScreenFileName(fileName, "span");
    }
    // The count is fixed first so that the PNG companions appended in the loop are not themselves
    // checked. For example, two BMP tags give three screen names plus three companions, six in
    // all.
    const qsizetype count = names.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!names[i].endsWith(u".png"_s, Qt::CaseInsensitive)) {
            names << CompanionPngPath(names[i]);
        }
    }
    return names;
}

QString FreeMakeFileName(const QDir& folder, const QString& fileName,
                         const std::vector<std::string>& tags) {
    for (int n = 1; n <= kMostVariants; ++n) {
        const QString candidate = Variant(fileName, n);
        const QStringList names = MakeFileNames(candidate, tags);
        if (std::none_of(names.begin(), names.end(),
                         [&](const QString& name) { return Taken(folder, name); })) {
            return candidate;
        }
    }
    return {};
}

StagedMake::~StagedMake() {
    if (!committed_) {
        for (const StagedFile& file : files_) {
            ::unlink(NativePath(file.staging).c_str());
        }
    }
}

Result<> StagedMake::Stage(const QImage& image, const QString& path) {
    // The check only matters with replace_. Without it, whatever stands at path is dealt with by
    // the rename in Commit.
    if (const QString problem = NotToBeReplaced(path); replace_ && !problem.isEmpty()) {
        return Result<>::Failure(problem);
    }
    const QString staging = PathText(StagingPath(NativePath(path)));
    // The kind of picture follows the final name, not the staging one.
    const Result<> saved = path.endsWith(u".png"_s, Qt::CaseInsensitive)
                               ? SavePng(image, staging)
                               : SaveBmp(image, staging);
    if (!saved) {
        // The message names the file the user knows, not the staging name.
        QString why = saved.error();
        // The error text may carry the staging path in either separator form, so both forms are
        // swapped for the final path.
        why.replace(QDir::toNativeSeparators(staging), QDir::toNativeSeparators(path));
        why.replace(staging, path);
        return Result<>::Failure(why);
    }
    const std::optional<FileIdentity> identity = IdentityOf(NativePath(staging));
    if (!identity) {
        ::unlink(NativePath(staging).c_str());
        return Result<>::Failure(u"墙纸文件“%1”写入后不见了"_s.arg(QDir::toNativeSeparators(path)));
    }
    files_.push_back({path, staging, *identity});
    return Result<>::Success();
}

Result<> StagedMake::Commit() {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // The check is repeated because something may have appeared at the name since Stage.
        QString problem = replace_ ? NotToBeReplaced(files_[i].path) : QString();
        const int error =
            !problem.isEmpty()
                ? EEXIST
                : RenameIntoPlace(NativePath(files_[i].staging), NativePath(files_[i].path), replace_);
        if (error == 0) {
            continue;
        }
        // Back out of the names already given: the make is all or nothing.
        for (std::size_t j = 0; j < i; ++j) {
            ::unlink(NativePath(files_[j].path).c_str());
        }
        const QString shown = QDir::toNativeSeparators(files_[i].path);
        if (problem.isEmpty()) {
            // EEXIST here means the name is occupied and was not overwritten. Any other error is
            // reported as a failure at the finishing step.
            problem = error == EEXIST ? u"“%1”已被别的文件占用，没有覆盖它。"_s.arg(shown)
                                      : QtText(WriteFailureText(
                                            {WriteOutcome::Step::Finish, error, {}}, Utf8(shown)));
        }
        return Result<>::Failure(problem);
    }
    committed_ = true;
    return Result<>::Success();
}
