#pragma once

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "app/Prompter.h"
#include "app/frmMain.h"
#include "platform/DesktopWallpaper.h"
#include "platform/UrlOpener.h"

// The tests are their own programs: the literal suffix is used throughout.
using namespace Qt::StringLiterals;

// Stand-ins for everything the main window would otherwise show or start,
// each recording what it was asked, so the tests can run offscreen without
// a modal box or a browser ever appearing.

struct FakePrompter : Prompter {
    QStringList said; // "ask: ...", "inform: ...", "warn: ...", "fail: ..."
    bool answerYes = true;
    bool AskYesNo(const QString& text) override {
        said << u"ask: "_s + text;
        return answerYes;
    }
    void Inform(const QString& text) override { said << u"inform: "_s + text; }
    void Warn(const QString& text) override { said << u"warn: "_s + text; }
    void Fail(const QString& text) override { said << u"fail: "_s + text; }
};

struct FakeDesktop : DesktopWallpaper {
    QStringList set;
    Result<> answer = Result<>::Success();
    // What DesktopFit answers (asked on the window's thread of its own: set
    // it before the window is built).
    std::optional<WallpaperFit> fit;
    Result<> SetDesktopWallpaper(const QString& path) override {
        set << path;
        return answer;
    }
    std::optional<WallpaperFit> DesktopFit(const QString&) override { return fit; }

    // A picture for each monitor: whether the desktop takes them, and the
    // lists it was given.
    bool eachScreen = false;
    QList<std::vector<ScreenFile>> screenSets;
    bool SetsEachScreen() override { return eachScreen; }
    Result<> SetScreenWallpapers(const std::vector<ScreenFile>& files) override {
        screenSets << files;
        return answer;
    }

    // The lock screen: whether there is one, the files it was given, and
    // what it answers.
    bool hasLockScreen = true;
    QStringList locked;
    Result<> lockAnswer = Result<>::Success();
    bool HasLockScreenSetting() override { return hasLockScreen; }
    Result<> SetLockScreen(const QString& path) override {
        locked << path;
        return lockAnswer;
    }
};

struct FakeUrlOpener : UrlOpener {
    QStringList opened;
    bool answer = true;
    bool OpenUrl(const QString& url) override {
        opened << url;
        return answer;
    }
};

// What the file dialog saw when it was shown.
struct DialogSeen {
    QString title, initDir, fileName;
    QList<OpenFile::FilterEntry> filter;
    OpenFile::Mode mode = OpenFile::Mode::Open;
};

// A program folder of its own, config.ini in it, and a window built on it
// with every service faked. The file dialog answers from `dialogAnswers`
// (nullopt: the user cancels).
struct WindowHarness {
    QTemporaryDir folder;
    FakePrompter prompter;
    FakeDesktop desktop;
    FakeUrlOpener browser;
    std::deque<std::optional<QString>> dialogAnswers;
    QList<DialogSeen> dialogsSeen;
    LocalDateTime now{std::chrono::year{2010} / 5 / 14, 21, 47, 36};
    QStringList dialogMessages;
    // The monitors the window sees; nothing: Qt's (none offscreen).
    std::optional<SeenScreens> screens;

    QString ini() const { return folder.filePath(u"config.ini"_s); }

    // A portable copy in the folder: config.ini and "wp" there.
    SettingsLocation Location() const { return PortableSettings(folder.path().toStdString()); }

    void WriteIni(const QByteArray& text) const {
        QFile file(ini());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
        }
    }

    QByteArray ReadIni() const {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A picture of one colour in the program folder, for the dialog to pick.
    QString WritePicture(const QString& name, QSize size, const QColor& colour = {10, 120, 30}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.filePath(name);
        picture.save(path);
        return path;
    }

    frmMain::Services Services() {
        frmMain::Services services;
        services.prompter = &prompter;
        services.desktop = &desktop;
        services.urlOpener = &browser;
        services.now = [this] { return now; };
        services.fileDialog = [this](const OpenFile& state) -> std::optional<QString> {
            dialogsSeen.append({state.DialogTitle, state.DialogInitDir, state.DialogFileName,
                                state.DialogFilter, state.DialogMode});
            if (dialogAnswers.empty()) {
                return std::nullopt;
            }
            const bool cancelled = !dialogAnswers.front().has_value();
            const QString answer = dialogAnswers.front().value_or(QString());
            dialogAnswers.pop_front();
            return cancelled ? std::nullopt : std::optional<QString>(answer);
        };
        services.settingsDialogMessage = [this](QWidget*, QMessageBox::Icon, const QString& text) {
            dialogMessages << text;
        };
        if (screens) {
            services.screens = [this] { return *screens; };
        }
        return services;
    }
};
