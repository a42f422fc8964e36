#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "wallpaper/WallpaperManifest.h"

// The files of one make come into being together: each is written first
// under a staging name out of sight (StagingPath), and only when all are
// written are they given their names. A make that fails midway (a full
// disk) takes back what it wrote; one that is killed leaves only staging
// files, which the next write in the folder sweeps away.

// Every name a make of fileName may give a file: fileName itself, or with
// `tags` (one file for each monitor) ScreenFileName(fileName, tag) for each
// tag and for "span" (the picture spanning the monitors); for a BMP each
// with its companion PNG (CompanionPngPath).
QStringList MakeFileNames(const QString& fileName, const std::vector<std::string>& tags);

// fileName when no name of its make (MakeFileNames) is taken in folder; else
// the first of fileName with "_2", "_3", ... before its extension
// (201265214736_2.bmp) whose names are all free. "" when none of the first
// hundred is.
QString FreeMakeFileName(const QDir& folder, const QString& fileName,
                         const std::vector<std::string>& tags);

// What a make stages: the file's name, where it waits, and its identity.
struct StagedFile {
    QString path;
    QString staging;
    FileIdentity identity;
};

class StagedMake {
public:
    // replace: whether a file already at a final name is replaced (a name
    // the user gave) or the make fails instead (a name the program chose).
    explicit StagedMake(bool replace) : replace_(replace) {}
    StagedMake(const StagedMake&) = delete;
    StagedMake& operator=(const StagedMake&) = delete;
    // Whatever is still staged (the make failed before Commit) goes.
    ~StagedMake();

    // Writes image as the wallpaper picture for path (SaveWallpaperPicture)
    // under its staging name. With replace, a folder, FIFO, device or socket
    // at path is refused and left alone, as SaveBmp refuses it.
    Result<> Stage(const QImage& image, const QString& path);

    // Gives every staged file its name, in one step each. When one cannot
    // take its name, those that took theirs are taken back and the make
    // fails, naming the file and why.
    Result<> Commit();

    const std::vector<StagedFile>& files() const { return files_; }

private:
    bool replace_;
    bool committed_ = false;
    std::vector<StagedFile> files_;
};
