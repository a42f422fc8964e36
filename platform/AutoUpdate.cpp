#include "platform/AutoUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/ProgramInfo.h"
#include "platform/AtomicFile.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSystemctlTime = std::chrono::seconds(20);

const QString kAutostartName = u"orvanel-auto-update.desktop"_s;

// The characters systemd refuses in the path of the program it runs (it
// takes them in arguments).
bool SystemdRefusesAsProgram(const QString& path) {
    for (const QChar c : path) {
        if (c == u'"' || c == u'\'' || c == u'\\' || c.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

// The program, quoted for ExecStart=: its path takes no variables, only
// specifiers ("%"). A path systemd would refuse goes to env as an argument.
QString SystemdProgram(const QString& path) {
    if (SystemdRefusesAsProgram(path)) {
        return u"/usr/bin/env "_s + SystemdQuoted(path);
    }
    QString quoted = path;
    quoted.replace(u'%', u"%%"_s);
    return u'"' + quoted + u'"';
}

QString Arguments(const RefreshCommand& command, QString (*quote)(const QString&)) {
    return u" make --set --config "_s + quote(command.configFile);
}

// How the command reads in a message: the paths as they are.
QString ShownCommand(const RefreshCommand& command) {
    return command.program + u" make --set --config "_s + command.configFile;
}

QString WriteFile(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return u"无法创建文件夹“%1”"_s.arg(QFileInfo(path).path());
    }
    return WriteFileAtomically(path, text.toUtf8(), u".orvanel-"_s);
}

// Removes a file or link; "" when it is gone (or never was), else why not.
QString RemoveFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return {};
    }
    QFile file(path);
    return file.remove() ? QString() : u"无法删除“%1”：%2"_s.arg(path, file.errorString());
}

// The value of the first line "key=..." of a file of ours.
QString ValueInFile(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString prefix = key + u'=';
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size());
        }
    }
    return {};
}

// What a failed systemctl said, for a message.
QString SystemctlFailure(const ProgramResult& result) {
    switch (result.status) {
    case ProgramResult::Status::NotFound:
        return u"找不到 systemctl"_s;
    case ProgramResult::Status::TimedOut:
        return u"systemctl 没有在限定时间内结束"_s;
    case ProgramResult::Status::FailedToStart:
        return result.errorText;
    default:
        break;
    }
    const QString said = QString::fromUtf8(result.standardError).trimmed();
    return said.isEmpty() ? u"退出码 %1"_s.arg(result.exitCode) : said;
}

} // namespace

bool SystemdIsRunning() {
    // The test sd_booted() makes.
    return QFileInfo(u"/run/systemd/system"_s).isDir();
}

QString SystemdQuoted(const QString& argument) {
    QString quoted = u"\""_s;
    for (const QChar c : argument) {
        if (c == u'\\' || c == u'"') {
            quoted += u'\\';
            quoted += c;
        } else if (c == u'\n') {
            quoted += u"\\n"_s;
        } else if (c == u'%' || c == u'$') {
            // Specifiers (%h) and variables ($HOME) are doubled to stay text.
            quoted += c;
            quoted += c;
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

QString DesktopExecQuoted(const QString& argument) {
    // Inside the quotes '"', '`', '$' and '\' take a backslash; then the
    // value as a whole doubles every backslash, and field codes take "%%".
    QString quoted = u"\""_s;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$') {
            quoted += u"\\\\"_s;
            quoted += c;
        } else if (c == u'\\') {
            quoted += u"\\\\\\\\"_s;
        } else if (c == u'%') {
            quoted += u"%%"_s;
        } else if (c == u'\n') {
            quoted += u"\\n"_s;
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

QString ServiceUnitText(const RefreshCommand& command) {
    return u"# Made by Orvanel (\"每天自动更新墙纸\"); `orvanel-cli auto-update off` removes it.\n"
           u"[Unit]\n"
           u"Description=Orvanel: today's calendar wallpaper\n"
           u"Documentation=man:orvanel-cli(1)\n"
           u"\n"
           u"[Service]\n"
           u"Type=oneshot\n"
           u"# Drawing needs no display; the desktop is reached through its own tools.\n"
           u"Environment=QT_QPA_PLATFORM=offscreen\n"
           u"ExecStart="_s +
           SystemdProgram(command.program) + Arguments(command, SystemdQuoted) +
           u"\n"
           u"# On wlroots compositors the wallpaper is a swaybg process that the run\n"
           u"# starts and leaves running; it must outlive the run.\n"
           u"KillMode=process\n"
           u"TimeoutStartSec=2min\n"_s;
}

QString TimerUnitText() {
    return u"# Made by Orvanel (\"每天自动更新墙纸\"); `orvanel-cli auto-update off` removes it.\n"
           u"[Unit]\n"
           u"Description=Orvanel: refresh the calendar wallpaper daily and after login\n"
           u"Documentation=man:orvanel-cli(1)\n"
           u"\n"
           u"[Timer]\n"
           u"# Just after local midnight. A midnight passed during sleep counts at\n"
           u"# waking, one passed while the machine was off at the next start.\n"
           u"OnCalendar=*-*-* 00:00:05\n"
           u"AccuracySec=1s\n"
           u"Persistent=true\n"
           u"# Shortly after login, once the desktop is up.\n"
           u"OnStartupSec=30s\n"
           u"\n"
           u"[Install]\n"
           u"WantedBy=timers.target\n"_s;
}

QString AutostartEntryText(const RefreshCommand& command) {
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=Orvanel wallpaper refresh\n"
           u"Name[zh_CN]=Orvanel 自动更新墙纸\n"
           u"Comment=Makes today's calendar wallpaper and sets it\n"
           u"Comment[zh_CN]=生成今天的日历墙纸并设为桌面背景\n"
           u"Icon="_s +
           QtText(program::kAppId) +
           u"\n"
           u"Exec="_s +
           DesktopExecQuoted(command.program) + Arguments(command, DesktopExecQuoted) +
           u"\n"
           u"Terminal=false\n"
           u"NoDisplay=true\n"_s;
}

AutoUpdate::AutoUpdate(AutoUpdateSystem system) : system_(std::move(system)) {}

QString AutoUpdate::UnitFolder() const {
    return QDir(system_.configHome).filePath(u"systemd/user"_s);
}

QString AutoUpdate::TimerFile() const {
    return QDir(UnitFolder()).filePath(QString::fromLatin1(kRefreshTimer));
}

QString AutoUpdate::ServiceFile() const {
    return QDir(UnitFolder()).filePath(QString::fromLatin1(kRefreshService));
}

QString AutoUpdate::WantsLink() const {
    return QDir(UnitFolder())
        .filePath(u"timers.target.wants/"_s + QString::fromLatin1(kRefreshTimer));
}

QString AutoUpdate::AutostartFile() const {
    return QDir(system_.configHome).filePath(u"autostart/"_s + kAutostartName);
}

AutoUpdateMode AutoUpdate::Mode() const {
    if (QFileInfo::exists(TimerFile())) {
        return AutoUpdateMode::SystemdTimer;
    }
    if (QFileInfo::exists(AutostartFile())) {
        return AutoUpdateMode::Autostart;
    }
    return AutoUpdateMode::Off;
}

QString AutoUpdate::InstalledCommand() const {
    switch (Mode()) {
    case AutoUpdateMode::SystemdTimer:
        return ValueInFile(ServiceFile(), u"ExecStart"_s);
    case AutoUpdateMode::Autostart:
        return ValueInFile(AutostartFile(), u"Exec"_s);
    case AutoUpdateMode::Off:
        break;
    }
    return {};
}

ProgramResult AutoUpdate::Systemctl(const QStringList& arguments) const {
    if (system_.runner == nullptr) {
        return {};
    }
    return system_.runner->Run(u"systemctl"_s, QStringList{u"--user"_s} + arguments,
                               kSystemctlTime);
}

Result<AutoUpdateDone> AutoUpdate::TurnOn(const RefreshCommand& command) {
    const auto failed = [](const QString& why) {
        return Result<AutoUpdateDone>::Failure(u"无法开启每天自动更新墙纸："_s + why);
    };
    if (!system_.systemd) {
        // Units from a time with systemd (a disk moved to another machine).
        for (const QString& path : {WantsLink(), TimerFile(), ServiceFile()}) {
            if (const QString error = RemoveFile(path); !error.isEmpty()) {
                return failed(error);
            }
        }
        if (const QString error = WriteFile(AutostartFile(), AutostartEntryText(command));
            !error.isEmpty()) {
            return failed(error);
        }
        return AutoUpdateDone{
            u"本系统没有 systemd，已改为每次登录时更新墙纸（%1）。"
            u"因此只有在登录时和 Orvanel 窗口开着时，墙纸才会换到新的一天。"_s.arg(
                AutostartFile())};
    }

    // A login entry left from a time without systemd would run it twice.
    if (const QString error = RemoveFile(AutostartFile()); !error.isEmpty()) {
        return failed(error);
    }
    if (QString error = WriteFile(ServiceFile(), ServiceUnitText(command)); !error.isEmpty()) {
        return failed(error);
    }
    if (QString error = WriteFile(TimerFile(), TimerUnitText()); !error.isEmpty()) {
        return failed(error);
    }
    // Enabled the way `systemctl --user enable` does it, which works without
    // a running user manager too: a link in the wants folder of timers.target.
    const QString link = WantsLink();
    if (QFileInfo(link).symLinkTarget() != TimerFile()) {
        QDir().mkpath(QFileInfo(link).path());
        if (const QString error = RemoveFile(link); !error.isEmpty()) {
            return failed(error);
        }
        if (!QFile::link(TimerFile(), link)) {
            return failed(u"无法创建链接“%1”"_s.arg(link));
        }
    }

    const QString schedule = u"每天零点过后、登录后不久以及从睡眠中唤醒后（若已过零点），"
                             u"systemd 用户定时器 %1 会运行：\n%2"_s.arg(
                                 QString::fromLatin1(kRefreshTimer), ShownCommand(command));
    const ProgramResult reload = Systemctl({u"daemon-reload"_s});
    if (!reload.succeeded()) {
        // No user manager to talk to now (a session without one, or a remote
        // shell): the link takes effect when the manager starts at login.
        return AutoUpdateDone{u"已开启每天自动更新墙纸，下次登录后生效。"_s + schedule};
    }
    const ProgramResult start = Systemctl({u"start"_s, QString::fromLatin1(kRefreshTimer)});
    if (!start.succeeded()) {
        return failed(u"定时器已安装，但 systemctl --user start %1 失败：%2"_s.arg(
            QString::fromLatin1(kRefreshTimer), SystemctlFailure(start)));
    }
    return AutoUpdateDone{u"已开启每天自动更新墙纸。"_s + schedule};
}

Result<AutoUpdateDone> AutoUpdate::TurnOff() {
    if (QFileInfo::exists(TimerFile())) {
        // A manager that does not answer has nothing running to stop.
        (void)Systemctl({u"stop"_s, QString::fromLatin1(kRefreshTimer)});
    }
    for (const QString& path : {WantsLink(), TimerFile(), ServiceFile(), AutostartFile()}) {
        if (const QString error = RemoveFile(path); !error.isEmpty()) {
            return Result<AutoUpdateDone>::Failure(u"无法关闭每天自动更新墙纸："_s + error);
        }
    }
    // The folders turning it on may have made, deepest first; rmdir leaves
    // any that hold something else.
    const QDir home(system_.configHome);
    for (const QString& folder :
         {u"systemd/user/timers.target.wants"_s, u"systemd/user"_s, u"systemd"_s, u"autostart"_s}) {
        home.rmdir(folder);
    }
    if (system_.systemd) {
        (void)Systemctl({u"daemon-reload"_s});
    }
    return AutoUpdateDone{u"已关闭每天自动更新墙纸。"_s};
}
