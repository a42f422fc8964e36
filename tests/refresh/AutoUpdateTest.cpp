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
#include <gtest/gtest.h>
#include <map>

#include "platform/AutoUpdate.h"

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

TEST_F(AutoUpdateTest, AStartThatFailsIsReported) {
    systemctl.exitCodes[u"start"_s] = 5;
    AutoUpdate autoUpdate = Make(true);
    const Result<AutoUpdateDone> on = autoUpdate.TurnOn(Command());
    ASSERT_FALSE(on.ok());
    EXPECT_TRUE(on.error().contains(u"systemctl --user start orvanel-auto-update.timer"_s))
        << on.error().toStdString();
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
    // quotes and backslashes in the program's own path, which then goes to
    // env as an argument.
    for (const QString& where :
         {folder.filePath(u"程序 目录 %h $HOME"_s), folder.filePath(u"引号 \"a\" it's \\x"_s)}) {
        SCOPED_TRACE(where.toStdString());
        const QString tool = installAt(where);
        AutoUpdate autoUpdate = Make(true);
        ASSERT_TRUE(autoUpdate.TurnOn({tool, Command().configFile}).ok());
        const auto verified = verify({autoUpdate.TimerFile(), autoUpdate.ServiceFile()});
        if (!verified) {
            GTEST_SKIP() << "systemd-analyze is not installed";
        }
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
