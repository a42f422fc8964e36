#include "platform/AutoUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "base/ProgramInfo.h"
#include "platform/AtomicFile.h"
#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSystemctlTime = std::chrono::seconds(20);

const QString kAutostartName = u"orvanel-auto-update.desktop"_s;

// An ASCII control character: what neither format writes as it is.
bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// "U+000D", for a message that names a character the user cannot see.
QString CharacterName(QChar c) {
    return u"U+"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
}

// A program whose path a format cannot name as the program to run starts
// through the shell, which takes it as an argument and runs it with the
// arguments that follow ("$0" is the path). env would do the same, but takes
// an argument with "=" in it for a variable.
const QString kShell = u"/bin/sh"_s;
const QString kRunFirstArgument = u"exec \"$0\" \"$@\""_s;

// systemd refuses quotes, backslashes and control characters in the path of
// the program it runs ("Executable name contains special characters"); it
// takes them in arguments.
bool SystemdTakesAsProgram(const QString& path) {
    for (const QChar c : path) {
        if (c == u'"' || c == u'\'' || c == u'\\' || IsControl(c)) {
            return false;
        }
    }
    return true;
}

// The program, quoted for ExecStart=: its path takes no variables, only
// specifiers ("%").
QString SystemdProgram(const QString& path) {
    if (!SystemdTakesAsProgram(path)) {
        return kShell + u" -c "_s + SystemdQuoted(kRunFirstArgument) + u' ' + SystemdQuoted(path);
    }
    QString quoted = path;
    quoted.replace(u'%', u"%%"_s);
    return u'"' + quoted + u'"';
}

// The program for Exec=. GLib checks, before it expands "%%", that the
// program of an entry exists, so a program whose path holds "%" would never
// be found; the shell runs it instead.
QString DesktopExecProgram(const QString& path) {
    if (path.contains(u'%')) {
        return kShell + u" -c "_s + DesktopExecQuoted(kRunFirstArgument) + u' ' +
               DesktopExecQuoted(path);
    }
    return DesktopExecQuoted(path);
}

// The first character of text a desktop entry cannot hold: a control
// character other than line feed, tab and carriage return, which have
// escapes. Null when there is none.
QChar DesktopEntryRefuses(const QString& text) {
    for (const QChar c : text) {
        if (IsControl(c) && c != u'\n' && c != u'\t' && c != u'\r') {
            return c;
        }
    }
    return {};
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

// Whether the unit file at path masks the unit: systemd reads a link to
// /dev/null, or an empty file, as "masked", and never starts the unit.
bool MasksUnit(const QString& path) {
    const QFileInfo info(path);
    if (info.canonicalFilePath() == u"/dev/null"_s) {
        return true;
    }
    return info.isFile() && info.size() == 0;
}

// The files and folders turning the refresh on may change, as they were
// before: a failed attempt puts them back.
class InstalledFiles {
public:
    InstalledFiles(const QStringList& files, const QStringList& folders) {
        for (const QString& path : files) {
            Entry entry{path, {}, {}, {}};
            const QFileInfo info(path);
            if (info.isSymLink()) {
                entry.kind = Entry::Kind::Link;
                entry.linkTarget = info.symLinkTarget();
            } else if (info.isFile()) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly)) {
                    entry.kind = Entry::Kind::File;
                    entry.content = file.readAll();
                }
            }
            files_ << entry;
        }
        for (const QString& folder : folders) {
            if (!QFileInfo(folder).isDir()) {
                madeFolders_ << folder;
            }
        }
    }

    void Restore() const {
        for (const Entry& entry : files_) {
            switch (entry.kind) {
            case Entry::Kind::None:
                (void)RemoveFile(entry.path);
                break;
            case Entry::Kind::File:
                (void)WriteFileAtomically(entry.path, entry.content, u".orvanel-"_s);
                break;
            case Entry::Kind::Link:
                if (QFileInfo(entry.path).symLinkTarget() != entry.linkTarget) {
                    (void)RemoveFile(entry.path);
                    (void)QFile::link(entry.linkTarget, entry.path);
                }
                break;
            }
        }
        // The folders were given parents first: the deepest goes first.
        for (auto folder = madeFolders_.crbegin(); folder != madeFolders_.crend(); ++folder) {
            QDir().rmdir(*folder);
        }
    }

private:
    struct Entry {
        enum class Kind { None, File, Link };
        QString path;
        Kind kind = Kind::None;
        QByteArray content;
        QString linkTarget;
    };
    QList<Entry> files_;
    QStringList madeFolders_;
};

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
        } else if (c == u'\r') {
            // A raw one would end the line of the unit file.
            quoted += u"\\r"_s;
        } else if (c == u'\t') {
            quoted += u"\\t"_s;
        } else if (IsControl(c)) {
            quoted += u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'));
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
        } else if (c == u'\t') {
            quoted += u"\\t"_s;
        } else if (c == u'\r') {
            quoted += u"\\r"_s;
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

Result<RefreshCommand> RefreshCommandFor(const std::filesystem::path& program,
                                         const std::filesystem::path& configFile) {
    RefreshCommand command;
    for (const auto& [path, text] :
         {std::pair{&program, &command.program}, std::pair{&configFile, &command.configFile}}) {
        const std::string& bytes = path->native();
        *text = QString::fromUtf8(bytes);
        if (text->toUtf8().toStdString() == bytes) {
            continue;
        }
        // The first byte that does not read back is where the UTF-8 ends.
        const QByteArray back = text->toUtf8();
        qsizetype at = 0;
        while (at + 1 < static_cast<qsizetype>(bytes.size()) && at < back.size() &&
               back[at] == bytes[static_cast<std::size_t>(at)]) {
            ++at;
        }
        const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)]);
        return Result<RefreshCommand>::Failure(
            u"路径“%1”的名字不是 UTF-8 文字（第 %2 个字节是 0x%3），自动更新的命令里写不下它；"
            u"请换一个名字只含 UTF-8 文字的文件夹。"_s.arg(*text)
                .arg(at + 1)
                .arg(QString::number(byte, 16).rightJustified(2, u'0').toUpper()));
    }
    return command;
}

QString ServiceUnitText(const RefreshCommand& command) {
    return u"# Made by Orvanel (\"每天自动更新墙纸\"); `orvanel-cli auto-update off` removes it.\n"
           u"[Unit]\n"
           u"Description=Orvanel: today's calendar wallpaper\n"
           u"Documentation=man:orvanel-cli(1)\n"
           u"\n"
           u"[Service]\n"
           u"Type=oneshot\n"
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
           DesktopExecProgram(command.program) + Arguments(command, DesktopExecQuoted) +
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
    if (MasksUnit(TimerFile()) || MasksUnit(ServiceFile())) {
        return AutoUpdateMode::Masked;
    }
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
    case AutoUpdateMode::Masked:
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
    const QString timer = QString::fromLatin1(kRefreshTimer);
    if (Mode() == AutoUpdateMode::Masked) {
        return failed(u"定时器 %1 已被屏蔽（systemctl --user mask），不会运行；"
                      u"如要开启，请先运行 systemctl --user unmask %1 %2"_s.arg(
                          timer, QString::fromLatin1(kRefreshService)));
    }
    if (!system_.systemd) {
        for (const QString& path : {command.program, command.configFile}) {
            if (const QChar c = DesktopEntryRefuses(path); !c.isNull()) {
                return failed(
                    u"路径“%1”中有控制字符 %2，登录项（desktop 文件）写不下它；"
                    u"请换一个名字里没有控制字符的文件夹。"_s.arg(path, CharacterName(c)));
            }
        }
    }

    // Whatever goes wrong from here on, the files are put back as they were.
    const QDir home(system_.configHome);
    const InstalledFiles before({WantsLink(), TimerFile(), ServiceFile(), AutostartFile()},
                                {home.filePath(u"systemd"_s), UnitFolder(),
                                 QFileInfo(WantsLink()).path(), QFileInfo(AutostartFile()).path()});
    bool reloaded = false;
    const auto undone = [&](const QString& why) {
        before.Restore();
        if (reloaded) {
            (void)Systemctl({u"daemon-reload"_s});
        }
        return failed(why);
    };

    if (!system_.systemd) {
        // Units from a time with systemd (a disk moved to another machine).
        for (const QString& path : {WantsLink(), TimerFile(), ServiceFile()}) {
            if (const QString error = RemoveFile(path); !error.isEmpty()) {
                return undone(error);
            }
        }
        if (const QString error = WriteFile(AutostartFile(), AutostartEntryText(command));
            !error.isEmpty()) {
            return undone(error);
        }
        return AutoUpdateDone{
            u"本系统没有 systemd，已改为每次登录时更新墙纸（%1）。"
            u"因此只有在登录时和 Orvanel 窗口开着时，墙纸才会换到新的一天。"_s.arg(
                AutostartFile())};
    }

    // A login entry left from a time without systemd would run it twice.
    if (const QString error = RemoveFile(AutostartFile()); !error.isEmpty()) {
        return undone(error);
    }
    if (QString error = WriteFile(ServiceFile(), ServiceUnitText(command)); !error.isEmpty()) {
        return undone(error);
    }
    if (QString error = WriteFile(TimerFile(), TimerUnitText()); !error.isEmpty()) {
        return undone(error);
    }
    // Enabled the way `systemctl --user enable` does it, which works without
    // a running user manager too: a link in the wants folder of timers.target.
    const QString link = WantsLink();
    if (QFileInfo(link).symLinkTarget() != TimerFile()) {
        QDir().mkpath(QFileInfo(link).path());
        if (const QString error = RemoveFile(link); !error.isEmpty()) {
            return undone(error);
        }
        if (!QFile::link(TimerFile(), link)) {
            return undone(u"无法创建链接“%1”"_s.arg(link));
        }
    }

    const QString schedule =
        u"每天零点过后、登录后不久以及从睡眠中唤醒后（若已过零点），"
        u"systemd 用户定时器 %1 会运行：\n%2"_s.arg(timer, ShownCommand(command));
    const ProgramResult reload = Systemctl({u"daemon-reload"_s});
    if (!reload.succeeded()) {
        // No user manager to talk to now (a session without one, or a remote
        // shell): the link takes effect when the manager starts at login.
        return AutoUpdateDone{u"已开启每天自动更新墙纸，下次登录后生效。"_s + schedule};
    }
    reloaded = true;
    const ProgramResult start = Systemctl({u"start"_s, timer});
    if (!start.succeeded()) {
        return undone(u"systemctl --user start %1 失败：%2"_s.arg(timer, SystemctlFailure(start)));
    }
    return AutoUpdateDone{u"已开启每天自动更新墙纸。"_s + schedule};
}

Result<AutoUpdateDone> AutoUpdate::TurnOff() {
    if (QFileInfo::exists(TimerFile())) {
        // A manager that does not answer has nothing running to stop.
        (void)Systemctl({u"stop"_s, QString::fromLatin1(kRefreshTimer)});
    }
    for (const QString& path : {WantsLink(), TimerFile(), ServiceFile(), AutostartFile()}) {
        if ((path == TimerFile() || path == ServiceFile()) && MasksUnit(path)) {
            continue;
        }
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
