// Turning the daily refresh on and off: the systemd units and the links that
// enable them, what systemctl is asked, the login entry of a machine without
// systemd, and that nothing is left behind. The units are checked by
// systemd-analyze itself where it can run.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

#include "platform/AutoUpdate.h"
#include "tests/refresh/CommandLineReaders.h"

using namespace Qt::StringLiterals;

// QStrings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// systemctl as the test wants it: every call recorded, each answered with an
// exit code by its first word after --user (none given: 0).
class FakeSystemctl final : public ProgramRunner {
public:
    std::map<QString, int> exitCodes;
    QList<QStringList> calls;

    ProgramResult Run(const QString& program, const QStringList& arguments,
                      std::chrono::milliseconds) override {
        calls << (QStringList{program} + arguments);
        ProgramResult result;
        result.status = ProgramResult::Status::Finished;
        const QString verb = arguments.value(1);
        result.exitCode = exitCodes.count(verb) != 0 ? exitCodes[verb] : 0;
        if (result.exitCode != 0) {
            result.standardError = "Failed to connect to bus: No medium found";
        }
        return result;
    }
    DetachedStart StartDetached(const QString&, const QStringList&) override { return {}; }
};

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file, link and folder under root, relative to it.
QStringList Tree(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(root).relativeFilePath(it.next());
    }
    entries.sort();
    return entries;
}

// Runs a program with a private runtime folder; its exit code and what it
// printed, or nullopt when it is not installed.
struct Ran {
    int exitCode = -1;
    QString output;
};
std::optional<Ran> RunTool(const QString& tool, const QStringList& arguments,
                           const QString& runtime) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return Ran{process.exitCode(), QString::fromUtf8(process.readAll())};
}

class AutoUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(home());
        QFile::copy(u"/bin/true"_s, program());
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::ExeOwner);
    }

    QString home() const { return folder.filePath(u"config"_s); }
    // A program path with everything a unit file or an Exec line could
    // misread: blanks, both quotes, "%", "$", a backslash and Chinese.
    QString program() const { return folder.filePath(u"orvanel-cli"_s); }
    RefreshCommand Command() const {
        return {program(), folder.filePath(u"设置 \"a\" 'b' %h $HOME \\x.ini"_s)};
    }
    AutoUpdate Make(bool systemd) { return AutoUpdate({home(), systemd, &systemctl}); }

    QTemporaryDir folder;
    FakeSystemctl systemctl;
};

} // namespace

TEST_F(AutoUpdateTest, WithAUserManagerTheTimerIsEnabledAndStarted) {
    AutoUpdate autoUpdate = Make(true);
    EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Off);
    const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
    ASSERT_TRUE(on.ok()) << on.error().toStdString();
    EXPECT_TRUE(on->message.startsWith(u"已开启每天自动更新墙纸。"_s)) << on->message.toStdString();
    EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::SystemdTimer);

    EXPECT_EQ(
        Tree(home()),
        (QStringList{u"systemd"_s, u"systemd/user"_s, u"systemd/user/orvanel-auto-update.service"_s,
                     u"systemd/user/orvanel-auto-update.timer"_s,
                     u"systemd/user/timers.target.wants"_s,
                     u"systemd/user/timers.target.wants/orvanel-auto-update.timer"_s}));
    // What `systemctl --user enable` makes: a link to the unit file.
    EXPECT_EQ(QFileInfo(autoUpdate.WantsLink()).symLinkTarget(), autoUpdate.TimerFile());
    EXPECT_EQ(systemctl.calls,
              (QList<QStringList>{
                  {u"systemctl"_s, u"--user"_s, u"daemon-reload"_s},
                  {u"systemctl"_s, u"--user"_s, u"start"_s, u"orvanel-auto-update.timer"_s}}));

    const QString service = Read(autoUpdate.ServiceFile());
    EXPECT_TRUE(service.contains(u"\nType=oneshot\n"_s));
    // swaybg, started by the run, must outlive it.
    EXPECT_TRUE(service.contains(u"\nKillMode=process\n"_s));
    EXPECT_TRUE(service.contains(u"\nExecStart=\""_s + program() + u"\" make --set --config \""_s))
        << service.toStdString();
    const QString timer = Read(autoUpdate.TimerFile());
    for (const QString& line : {u"OnCalendar=*-*-* 00:00:05"_s, u"Persistent=true"_s,
                                u"OnStartupSec=30s"_s, u"WantedBy=timers.target"_s}) {
        EXPECT_TRUE(timer.contains(u'\n' + line + u'\n')) << line.toStdString();
    }
    EXPECT_TRUE(autoUpdate.InstalledCommand().startsWith(u'"' + program() + u'"'));

    systemctl.calls.clear();
    const Result<AutoUpdateDone> off = autoUpdate.TurnOff();
    ASSERT_TRUE(off.ok()) << off.error().toStdString();
    EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Off);
    EXPECT_EQ(Tree(home()), QStringList{});
    EXPECT_EQ(systemctl.calls,
              (QList<QStringList>{
                  {u"systemctl"_s, u"--user"_s, u"stop"_s, u"orvanel-auto-update.timer"_s},
                  {u"systemctl"_s, u"--user"_s, u"daemon-reload"_s}}));
}

TEST_F(AutoUpdateTest, WithoutAUserManagerTheLinkWaitsForTheNextLogin) {
    systemctl.exitCodes[u"daemon-reload"_s] = 1;
    systemctl.exitCodes[u"stop"_s] = 1;
    AutoUpdate autoUpdate = Make(true);
    const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
    ASSERT_TRUE(on.ok()) << on.error().toStdString();
    EXPECT_TRUE(on->message.contains(u"下次登录后生效"_s)) << on->message.toStdString();
    EXPECT_EQ(QFileInfo(autoUpdate.WantsLink()).symLinkTarget(), autoUpdate.TimerFile());
    EXPECT_EQ(systemctl.calls.size(), 1) << "no start without a manager";

    // Turned on again (the program moved): rewritten, still one link.
    const RefreshCommand moved{folder.filePath(u"moved/orvanel-cli"_s), Command().configFile};
    ASSERT_TRUE(autoUpdate.TurnOn(moved).ok());
    EXPECT_TRUE(Read(autoUpdate.ServiceFile()).contains(moved.program));
    EXPECT_EQ(QFileInfo(autoUpdate.WantsLink()).symLinkTarget(), autoUpdate.TimerFile());

    ASSERT_TRUE(autoUpdate.TurnOff().ok());
    EXPECT_EQ(Tree(home()), QStringList{});
}

// A failed attempt leaves the files as they were: none on a fresh account,
// the earlier refresh where one was on. The manager is told again.
TEST_F(AutoUpdateTest, AStartThatFailsIsReportedAndUndone) {
    systemctl.exitCodes[u"start"_s] = 5;
    AutoUpdate autoUpdate = Make(true);
    const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
    ASSERT_FALSE(on.ok());
    EXPECT_TRUE(on.error().contains(u"systemctl --user start orvanel-auto-update.timer"_s))
        << on.error().toStdString();
    EXPECT_EQ(Tree(home()), QStringList{});
    EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Off);
    EXPECT_EQ(systemctl.calls,
              (QList<QStringList>{
                  {u"systemctl"_s, u"--user"_s, u"daemon-reload"_s},
                  {u"systemctl"_s, u"--user"_s, u"start"_s, u"orvanel-auto-update.timer"_s},
                  {u"systemctl"_s, u"--user"_s, u"daemon-reload"_s}}));

    systemctl.exitCodes.clear();
    ASSERT_TRUE(autoUpdate.TurnOn(Command()).ok());
    const QString service = Read(autoUpdate.ServiceFile());
    const QStringList tree = Tree(home());
    systemctl.exitCodes[u"start"_s] = 5;
    const RefreshCommand moved{folder.filePath(u"moved/orvanel-cli"_s), Command().configFile};
    ASSERT_FALSE(autoUpdate.TurnOn(moved).ok());
    EXPECT_EQ(Read(autoUpdate.ServiceFile()), service);
    EXPECT_EQ(Tree(home()), tree);
    EXPECT_EQ(QFileInfo(autoUpdate.WantsLink()).symLinkTarget(), autoUpdate.TimerFile());
}

// What stands in the way of a file or a link: the write fails, and what was
// written before it is taken back.
TEST_F(AutoUpdateTest, AWriteThatFailsLeavesNothingBehind) {
    struct Case {
        const char* what;
        bool systemd;
        QString blocked; // made a plain file, so nothing can go inside it
    } const cases[] = {
        {"the wants folder", true, u"systemd/user/timers.target.wants"_s},
        {"the autostart folder", false, u"autostart"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home()).removeRecursively();
        const QString blocked = QDir(home()).filePath(c.blocked);
        QDir().mkpath(QFileInfo(blocked).path());
        QFile block(blocked);
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
        block.close();
        const QStringList before = Tree(home());

        AutoUpdate autoUpdate = Make(c.systemd);
        const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
        ASSERT_FALSE(on.ok());
        EXPECT_TRUE(on.error().startsWith(u"无法开启每天自动更新墙纸："_s));
        EXPECT_EQ(Tree(home()), before);
        EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Off);
    }
}

// `systemctl --user mask` links the timer's name to /dev/null (an empty file
// masks too): the timer never runs, which status must not call "on".
// Turning on leaves the user's mask alone and says how to lift it; turning
// off removes the link that enabled the timer (it reaches /dev/null through
// the mask) but keeps the mask.
TEST_F(AutoUpdateTest, AMaskedTimerIsReportedAsMaskedAndKept) {
    struct Case {
        const char* what;
        bool link;
        bool service; // the service masked instead of the timer
        bool enabled; // the link of an earlier "on" is still in timers.target.wants
    } const cases[] = {
        {"timer linked to /dev/null", true, false, false},
        {"empty timer file", false, false, false},
        {"service linked to /dev/null", true, true, false},
        {"timer masked while it was on", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home()).removeRecursively();
        AutoUpdate autoUpdate = Make(true);
        QDir().mkpath(autoUpdate.UnitFolder());
        const QString mask = c.service ? autoUpdate.ServiceFile() : autoUpdate.TimerFile();
        if (c.link) {
            ASSERT_TRUE(QFile::link(u"/dev/null"_s, mask));
        } else {
            QFile empty(mask);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        const QStringList maskOnly = Tree(home());
        if (c.enabled) {
            QDir().mkpath(QFileInfo(autoUpdate.WantsLink()).path());
            ASSERT_TRUE(QFile::link(autoUpdate.TimerFile(), autoUpdate.WantsLink()));
        }
        const QStringList masked = Tree(home());

        EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Masked);
        EXPECT_EQ(autoUpdate.InstalledCommand(), QString());
        const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
        ASSERT_FALSE(on.ok());
        EXPECT_TRUE(on.error().contains(u"systemctl --user unmask"_s)) << on.error().toStdString();
        EXPECT_EQ(Tree(home()), masked);
        ASSERT_TRUE(autoUpdate.TurnOff().ok());
        EXPECT_EQ(Tree(home()), maskOnly);
        EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Masked);
    }
}

TEST_F(AutoUpdateTest, WithoutSystemdALoginEntryRunsTheRefresh) {
    AutoUpdate autoUpdate = Make(false);
    const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
    ASSERT_TRUE(on.ok()) << on.error().toStdString();
    EXPECT_EQ(autoUpdate.Mode(), AutoUpdateMode::Autostart);
    // The user is told the refresh happens only at login and with the window.
    EXPECT_TRUE(on->message.contains(u"没有 systemd"_s));
    EXPECT_TRUE(on->message.contains(u"只有在登录时和 Orvanel 窗口开着时"_s));
    EXPECT_TRUE(systemctl.calls.isEmpty());
    EXPECT_EQ(Tree(home()),
              (QStringList{u"autostart"_s, u"autostart/orvanel-auto-update.desktop"_s}));

    const QString entry = autoUpdate.AutostartFile();
    if (const auto checked = RunTool(u"desktop-file-validate"_s, {entry}, folder.path())) {
        EXPECT_EQ(checked->exitCode, 0) << checked->output.toStdString();
        EXPECT_EQ(checked->output, QString()) << checked->output.toStdString();
    }
    // The Exec line, quoted by the desktop entry rules: "$", '"' and "\" take a
    // backslash inside the quotes, every backslash is doubled again, "%" is
    // written "%%".
    EXPECT_TRUE(Read(entry).contains(u"\nExec=\""_s + program() + u"\" make --set --config \""_s +
                                     folder.path() +
                                     u"/设置 \\\\\"a\\\\\" 'b' %%h \\\\$HOME \\\\\\\\x.ini\"\n"_s))
        << Read(entry).toStdString();

    // Turning it on where systemd runs replaces the login entry.
    AutoUpdate withSystemd = Make(true);
    ASSERT_TRUE(withSystemd.TurnOn(Command()).ok());
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_EQ(withSystemd.Mode(), AutoUpdateMode::SystemdTimer);

    ASSERT_TRUE(autoUpdate.TurnOff().ok());
    EXPECT_EQ(Tree(home()), QStringList{});
}

TEST_F(AutoUpdateTest, TurningOffKeepsWhatOthersPutThere) {
    QDir().mkpath(home() + u"/systemd/user/timers.target.wants"_s);
    QDir().mkpath(home() + u"/autostart"_s);
    QFile other(home() + u"/autostart/other.desktop"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    AutoUpdate autoUpdate = Make(true);
    ASSERT_TRUE(autoUpdate.TurnOn(Command()).ok());
    ASSERT_TRUE(autoUpdate.TurnOff().ok());
    EXPECT_EQ(Tree(home()), (QStringList{u"autostart"_s, u"autostart/other.desktop"_s}));
}

namespace {

// A stand-in for orvanel-cli at program that writes the arguments it gets,
// each ended by a NUL, into log.
void MakeRecorder(const QString& program, const QString& log) {
    QDir().mkpath(QFileInfo(program).path());
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\000' \"$a\"; done > '" + log.toUtf8() +
                 "'\n");
    script.close();
    ASSERT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList Recorded(const QString& log) {
    QStringList arguments;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) {
        return {u"<nothing recorded>"_s};
    }
    QList<QByteArray> fields = file.readAll().split('\0');
    fields.removeLast(); // after the last NUL
    for (const QByteArray& field : fields) {
        arguments << QString::fromUtf8(field);
    }
    return arguments;
}

// Runs a command line read back from a file, as its reader would start it.
QStringList RunRecorded(const command_lines::Argv& argv, const QString& log) {
    QFile::remove(log);
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        arguments << QString::fromStdString(argv[i]);
    }
    QProcess process;
    process.start(QString::fromStdString(argv[0]), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {u"<did not run: "_s + process.errorString() + u'>'};
    }
    return Recorded(log);
}

// The value of the first "key=" line of a file.
std::string LineValue(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key + '=')) {
            return line.mid(key.size() + 1).toStdString();
        }
    }
    return {};
}

// GLib's own reading and launching of a desktop entry (GIO's
// GDesktopAppInfo, as GNOME and others start autostart entries), reached
// through the shared library that Qt already brings: its error, or "" once
// the entry was loaded and launched.
class Gio {
public:
    Gio() {
        library_ = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library_ != nullptr) {
            fromFile_ = reinterpret_cast<void* (*)(const char*)>(
                dlsym(library_, "g_desktop_app_info_new_from_filename"));
            launch_ = reinterpret_cast<int (*)(void*, void*, void*, GError**)>(
                dlsym(library_, "g_app_info_launch"));
            unref_ = reinterpret_cast<void (*)(void*)>(dlsym(library_, "g_object_unref"));
            freeError_ = reinterpret_cast<void (*)(GError*)>(dlsym(library_, "g_error_free"));
        }
    }
    ~Gio() {
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    bool Loaded() const {
        return fromFile_ != nullptr && launch_ != nullptr && unref_ != nullptr &&
               freeError_ != nullptr;
    }
    QString Launch(const QString& entry) const {
        void* info = fromFile_(QFile::encodeName(entry).constData());
        if (info == nullptr) {
            return u"GLib does not load the entry"_s;
        }
        GError* error = nullptr;
        const bool launched = launch_(info, nullptr, nullptr, &error) != 0;
        unref_(info);
        if (!launched) {
            const QString message = error != nullptr ? QString::fromUtf8(error->message)
                                                     : u"GLib does not launch the entry"_s;
            if (error != nullptr) {
                freeError_(error);
            }
            return message;
        }
        return {};
    }

private:
    // GLib's GError, as its header lays it out.
    struct GError {
        std::uint32_t domain;
        int code;
        char* message;
    };
    void* library_ = nullptr;
    void* (*fromFile_)(const char*) = nullptr;
    int (*launch_)(void*, void*, void*, GError**) = nullptr;
    void (*unref_)(void*) = nullptr;
    void (*freeError_)(GError*) = nullptr;
};

bool WaitForFile(const QString& path) {
    for (int i = 0; i < 1000 && !QFileInfo::exists(path); ++i) {
        QThread::msleep(10);
    }
    return QFileInfo::exists(path);
}

// Folder names an installation may have: each character a unit file or a
// desktop entry could misread, in the program's folder and in the settings
// file's. Control characters other than tab, line feed and carriage return
// have no place in a desktop entry and are refused there.
struct UnusualFolder {
    const char* what;
    QString name;
    bool desktopEntryRefuses = false;
};
const UnusualFolder kUnusualFolders[] = {
    {"blanks and Chinese", u"程序 目录  两个空格"_s},
    {"percent", u"百分号 %h %% %"_s},
    {"dollar", u"钱 $HOME ${HOME} $$ $0"_s},
    {"equals and quotes", u"a=b \"引号\" it's"_s},
    {"backslashes", u"反斜杠 \\x \\\\ \\n end\\"_s},
    {"shell syntax", u"`id` ; # ~ < > | & * ? ( )"_s},
    {"tab", u"制表\tx"_s},
    {"carriage return", u"回车\rx"_s},
    {"line feed", u"换行\nx"_s},
    {"escape and delete", u"控制 \x1b \x7f"_s, true},
    {"start of heading", u"控制\x01"_s, true},
};

} // namespace

// Every unusual folder, for the program and for the settings file: systemd
// reads back from ExecStart= exactly the program and the arguments meant,
// and so do the desktop entry rules and GLib from Exec=, each starting the
// program with them; or the folder is refused, naming the character, and
// nothing is written.
TEST_F(AutoUpdateTest, UnusualFoldersRunTheRefreshWithTheSameArguments) {
    const QString log = folder.filePath(u"arguments"_s);
    const Gio gio;
    if (!gio.Loaded()) {
        std::cout << "GLib's GIO library is not there: entries are read by the rules alone\n";
    }
    // GLib would look for a session bus to announce the launch on.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvanel-test-bus", 1);
    for (const UnusualFolder& unusual : kUnusualFolders) {
        SCOPED_TRACE(unusual.what);
        const QString where = folder.filePath(unusual.name);
        const RefreshCommand command{where + u"/orvanel-cli"_s, where + u"/config.ini"_s};
        MakeRecorder(command.program, log);
        const QStringList expected = {u"make"_s, u"--set"_s, u"--config"_s, command.configFile};

        QDir(home()).removeRecursively();
        AutoUpdate timer = Make(true);
        ASSERT_TRUE(timer.TurnOn(command).ok());
        const std::optional<command_lines::Argv> execStart =
            command_lines::ReadSystemdExecStart(LineValue(timer.ServiceFile(), "ExecStart"));
        ASSERT_TRUE(execStart) << Read(timer.ServiceFile()).toStdString();
        EXPECT_EQ(RunRecorded(*execStart, log), expected)
            << Read(timer.ServiceFile()).toStdString();
        ASSERT_TRUE(timer.TurnOff().ok());

        AutoUpdate login = Make(false);
        const Result<AutoUpdateDone> on = login.TurnOn(command);
        if (unusual.desktopEntryRefuses) {
            ASSERT_FALSE(on.ok());
            EXPECT_TRUE(on.error().contains(u"控制字符 U+00"_s)) << on.error().toStdString();
            EXPECT_EQ(Tree(home()), QStringList{});
            continue;
        }
        ASSERT_TRUE(on.ok()) << on.error().toStdString();
        const QString entry = login.AutostartFile();
        const std::optional<command_lines::Argv> exec =
            command_lines::ReadDesktopExec(LineValue(entry, "Exec"));
        ASSERT_TRUE(exec) << Read(entry).toStdString();
        EXPECT_EQ(RunRecorded(*exec, log), expected) << Read(entry).toStdString();
        if (gio.Loaded()) {
            QFile::remove(log);
            const QString launched = gio.Launch(entry);
            EXPECT_EQ(launched, QString()) << Read(entry).toStdString();
            if (launched.isEmpty()) {
                EXPECT_TRUE(WaitForFile(log));
                // The recorder writes its log in one go; a moment for it to end.
                QThread::msleep(100);
                EXPECT_EQ(Recorded(log), expected) << Read(entry).toStdString();
            }
        }
        ASSERT_TRUE(login.TurnOff().ok());
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// A name that is not UTF-8 cannot be written so that the refresh names the
// same file; the message says which path and which byte.
TEST(RefreshCommandFor, NamesThatAreNotUtf8AreRefusedWithTheByte) {
    struct Case {
        const char* what;
        std::string program;
        std::string config;
        QString said; // in the failure; empty for success
    } const cases[] = {
        {"UTF-8", "/opt/程序/orvanel-cli", "/home/u/设置/config.ini", {}},
        {"a GBK program folder", "/opt/\xB3\xCC\xD0\xF2/orvanel-cli", "/home/u/config.ini",
         u"第 6 个字节是 0xB3"_s},
        {"a Latin-1 settings folder", "/opt/orvanel-cli", "/home/u/caf\xE9/config.ini",
         u"第 12 个字节是 0xE9"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<RefreshCommand> command = RefreshCommandFor(c.program, c.config);
        if (c.said.isEmpty()) {
            ASSERT_TRUE(command.ok()) << command.error().toStdString();
            EXPECT_EQ(command->program.toStdString(), c.program);
            EXPECT_EQ(command->configFile.toStdString(), c.config);
        } else {
            ASSERT_FALSE(command.ok());
            EXPECT_TRUE(command.error().contains(c.said)) << command.error().toStdString();
            EXPECT_TRUE(command.error().contains(u"UTF-8"_s));
        }
    }
}

// systemd's own reading of the units: it unquotes ExecStart and checks that
// the program is there and executable, so a quoting fault shows. The manual
// page the units name is not installed where tests run.
TEST_F(AutoUpdateTest, SystemdAcceptsTheUnits) {
    const QString runtime = folder.filePath(u"runtime"_s);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto verify = [&](const QStringList& files) {
        return RunTool(u"systemd-analyze"_s,
                       QStringList{u"verify"_s, u"--user"_s, u"--man=no"_s} + files, runtime);
    };
    const auto installAt = [&](const QString& where) {
        QDir().mkpath(where);
        const QString tool = where + u"/orvanel-cli"_s;
        QFile::copy(program(), tool);
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
        return tool;
    };

    // Program paths with what a unit file could misread; systemd refuses
    // quotes, backslashes and control characters in the program's own path,
    // which then goes to the shell as an argument.
    for (const UnusualFolder& unusual : kUnusualFolders) {
        SCOPED_TRACE(unusual.what);
        const QString tool = installAt(folder.filePath(unusual.name));
        AutoUpdate autoUpdate = Make(true);
        ASSERT_TRUE(autoUpdate.TurnOn({tool, tool + u".ini"_s}).ok());
        const auto verified = verify({autoUpdate.TimerFile(), autoUpdate.ServiceFile()});
        ASSERT_TRUE(verified) << "systemd-analyze is not installed (scripts/deps.sh)";
        if (verified->output.contains(u"Failed to initialize manager"_s)) {
            GTEST_SKIP() << "systemd-analyze cannot run here: " << verified->output.toStdString();
        }
        EXPECT_EQ(verified->exitCode, 0) << verified->output.toStdString();
        EXPECT_EQ(verified->output, QString());
    }

    // The same check fails when the program is not where the unit says.
    const QString tool = folder.filePath(u"程序 目录 %h $HOME/orvanel-cli"_s);
    AutoUpdate autoUpdate = Make(true);
    ASSERT_TRUE(autoUpdate.TurnOn({tool, Command().configFile}).ok());
    QFile::remove(tool);
    const auto missing = verify({autoUpdate.ServiceFile()});
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->exitCode, 0);
    EXPECT_TRUE(missing->output.contains(tool)) << missing->output.toStdString();
}
