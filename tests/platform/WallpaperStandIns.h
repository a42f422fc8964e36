#pragma once

// The fixture shared by the wallpaper recipe tests: each test gets a folder of
// stand-in programs, which is all its PATH holds, a folder for pictures, a
// private runtime folder, and fakes for the D-Bus services. A stand-in logs
// its name and arguments (NUL-separated, so that any file name survives),
// then does what the test told it (by default nothing, successfully).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktops/DesktopFamilies.h"

namespace wallpaper_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Vars = std::vector<std::pair<QString, QString>>;
using Call = QStringList; // program name, then its arguments

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A name no recipe may misread: a leading dash, blanks, both quotes, an
// apostrophe, Chinese, a newline, shell and URI syntax.
inline QString HostileName() {
    return u"-墙纸 \"引号\" it's\n第二行 $(reboot) %41 #;.bmp"_s;
}

// What the Plasma script prints when it set each of `desktops` desktops.
inline QString PlasmaReportOfDesktopsSet(int desktops) {
    QString printed;
    for (int id = 1; id <= desktops; ++id) {
        printed += u"orvanel-desktop %1 org.kde.image set\n"_s.arg(id);
    }
    return printed + u"orvanel-desktops %1\n"_s.arg(desktops);
}

// Stands in for the Plasma shell: keeps the script, and fails with `failure`
// or answers with `printed` (by default the report of one desktop set).
class FakePlasma final : public PlasmaScriptRunner {
public:
    explicit FakePlasma(QString* script, QString failure = {},
                        QString printed = PlasmaReportOfDesktopsSet(1))
        : script_(script), failure_(std::move(failure)), printed_(std::move(printed)) {}
    Result<PlasmaScriptOutput> EvaluateScript(const QString& script) override {
        *script_ = script;
        if (!failure_.isEmpty()) {
            return Result<PlasmaScriptOutput>::Failure(failure_);
        }
        return PlasmaScriptOutput{printed_};
    }

private:
    QString* script_;
    QString failure_;
    QString printed_;
};

// What the fake Deepin daemons answer, by version ("23", "20"), and the calls
// they received ("23 ListOutputNames", "20 SetMonitorBackground MONITOR URI").
struct DeepinScript {
    std::map<std::string, QString> listError;
    std::map<std::string, QStringList> monitors;
    std::map<std::string, QString> setError;
    std::map<std::string, QString> greeterError;
    std::vector<QStringList> calls;
};

class FakeDeepin final : public DeepinDaemons {
public:
    explicit FakeDeepin(DeepinScript* script) : script_(script) {}
    Result<QStringList> ListOutputNames(const DeepinDaemon& daemon) override {
        script_->calls.push_back({Utf8(daemon.version), u"ListOutputNames"_s});
        if (const QString& error = script_->listError[daemon.version]; !error.isEmpty()) {
            return Result<QStringList>::Failure(error);
        }
        return script_->monitors[daemon.version];
    }
    Result<> SetMonitorBackground(const DeepinDaemon& daemon, const QString& monitor,
                                  const QString& imageUri) override {
        script_->calls.push_back(
            {Utf8(daemon.version), u"SetMonitorBackground"_s, monitor, imageUri});
        if (const QString& error = script_->setError[daemon.version]; !error.isEmpty()) {
            return Result<>::Failure(error);
        }
        return Result<>::Success();
    }
    Result<> SetGreeterBackground(const DeepinDaemon& daemon, const QString& imageUri) override {
        script_->calls.push_back({Utf8(daemon.version), u"SetGreeterBackground"_s, imageUri});
        if (const QString& error = script_->greeterError[daemon.version]; !error.isEmpty()) {
            return Result<>::Failure(error);
        }
        return Result<>::Success();
    }

private:
    DeepinScript* script_;
};

// Polls condition until it holds or a generous time has passed: for what a
// detached stand-in does after we return.
inline bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

class WallpaperStandIns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin_.isValid() && files_.isValid() && runtime_.isValid());
        picture_ = MakeFile(u"墙纸 图片's.bmp"_s);
    }

    QString MakeFile(const QString& name) const {
        const QString path = QDir(files_.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        return path;
    }

    void StandIn(const QString& name, const QString& behaviour = {}) const {
        const QString path = QDir(bin_.path()).filePath(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString text = u"#!/bin/sh\n"
                             "{\n"
                             "    printf 'CALL\\000%s\\000' '%1'\n"
                             "    for a in \"$@\"; do printf 'ARG\\000%s\\000' \"$a\"; done\n"
                             "} >> '%2'\n"_s.arg(name, LogPath()) +
                             behaviour + u'\n';
        script.write(text.toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The environment of a session with these variables: PATH holds only the
    // stand-ins, XDG_RUNTIME_DIR is private to the test.
    QProcessEnvironment Environment(const Vars& vars) const {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, bin_.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime_.path());
        for (const auto& [name, value] : vars) {
            if (value.isNull()) {
                environment.remove(name);
            } else {
                environment.insert(name, value);
            }
        }
        return environment;
    }

    // The setter of the session these variables describe.
    std::unique_ptr<DesktopWallpaper> Desktop(const Vars& vars,
                                              std::unique_ptr<PlasmaScriptRunner> plasma = nullptr,
                                              std::chrono::milliseconds timeLimit = 10s) {
        DesktopServices services;
        services.environment = Environment(vars);
        services.programs = std::make_unique<QProcessRunner>(services.environment);
        services.plasma = plasma ? std::move(plasma) : std::make_unique<FakePlasma>(&plasmaScript_);
        services.deepin = std::make_unique<FakeDeepin>(&deepin_);
        services.timeLimit = timeLimit;
        services.swaybgSettleTime = swaybgSettleTime_;
        return CreateFamilyWallpaper(std::move(services));
    }

    Result<> Set(const Vars& vars, const QString& path,
                 std::unique_ptr<PlasmaScriptRunner> plasma = nullptr,
                 std::chrono::milliseconds timeLimit = 10s) {
        return Desktop(vars, std::move(plasma), timeLimit)->SetDesktopWallpaper(path);
    }

    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        QFile log(LogPath());
        if (!log.open(QIODevice::ReadOnly)) {
            return calls;
        }
        const QList<QByteArray> fields = log.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            const QString value = QString::fromUtf8(fields[i + 1]);
            if (fields[i] == "CALL") {
                calls.push_back({value});
            } else if (fields[i] == "ARG" && !calls.empty()) {
                calls.back().append(value);
            }
        }
        return calls;
    }

    QString LogPath() const { return QDir(bin_.path()).filePath(u"calls.log"_s); }

    // A folder holding LXQt's profile, pcmanfm-qt/lxqt/settings.conf, with
    // the desktop's wallpaper mode (none: no such line).
    QString LxqtProfile(const QString& mode) const {
        const QString folder = QDir(files_.path()).filePath(u"lxqt-"_s + mode);
        QDir().mkpath(folder + u"/pcmanfm-qt/lxqt"_s);
        QFile file(folder + u"/pcmanfm-qt/lxqt/settings.conf"_s);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[System]\nWallpaperMode=zoom\n\n[Desktop]\nWallpaper=/old.png\n");
        if (!mode.isNull()) {
            file.write((u"WallpaperMode="_s + mode + u'\n').toUtf8());
        }
        return folder;
    }

    QTemporaryDir bin_;
    QTemporaryDir files_;
    QTemporaryDir runtime_;
    QString picture_;
    QString plasmaScript_;
    DeepinScript deepin_;
    std::chrono::milliseconds swaybgSettleTime_ = 100ms;
};

// A gsettings value argument that is a quoted file URI naming path: plain
// ASCII, blanks and the like percent-encoded, nothing that ends the quote.
inline void ExpectQuotedFileUri(const QString& argument, const QString& path) {
    ASSERT_TRUE(argument.startsWith(u"'file:///"_s) && argument.endsWith(u'\''))
        << argument.toStdString();
    const QString uri = argument.mid(1, argument.size() - 2);
    for (const QChar c : uri) {
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'\'' && c != u'\\')
            << "raw character in " << uri.toStdString();
    }
    EXPECT_EQ(QUrl(uri).toLocalFile(), path);
}

} // namespace wallpaper_test
