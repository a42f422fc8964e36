#include "platform/desktops/SwaybgLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSwaybg = u"swaybg"_s;

// The fields of /proc/PID/stat that we use (proc(5)). The name sits in
// parentheses and may itself hold blanks and parentheses, so the fields
// after it are counted from the last ')'.
struct StatFields {
    QString name;
    char state = '?';
    quint64 startTime = 0;
};

std::optional<StatFields> ReadStat(qint64 pid) {
    QFile file(u"/proc/%1/stat"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open) {
        return std::nullopt;
    }
    // After the name: state (field 3) ... starttime (field 22).
    const QList<QByteArray> rest = text.mid(close + 1).simplified().split(' ');
    constexpr qsizetype kStartTimeIndex = 22 - 3;
    if (rest.size() <= kStartTimeIndex || rest[0].size() != 1) {
        return std::nullopt;
    }
    bool ok = false;
    StatFields fields;
    fields.name = QString::fromLocal8Bit(text.mid(open + 1, close - open - 1));
    fields.state = rest[0][0];
    fields.startTime = rest[kStartTimeIndex].toULongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return fields;
}

bool OwnedByUs(qint64 pid) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(u"/proc/%1"_s.arg(pid));
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

QString StartFailure(const DetachedStart& start) {
    if (start.status == DetachedStart::Status::NotFound) {
        return u"未找到程序 swaybg"_s;
    }
    return u"无法启动程序 swaybg：%1"_s.arg(start.errorText);
}

} // namespace

std::optional<ProcessStamp> RunningProcessNamed(qint64 pid, const QString& name) {
    if (pid <= 0) {
        return std::nullopt;
    }
    const std::optional<StatFields> fields = ReadStat(pid);
    // 'Z' is a process that has ended but not yet been collected by its parent.
    if (!fields || fields->state == 'Z' || fields->name != name || !OwnedByUs(pid)) {
        return std::nullopt;
    }
    return ProcessStamp{pid, fields->startTime};
}

SwaybgLauncher::SwaybgLauncher(ProgramRunner& runner, QString recordFile,
                               std::chrono::milliseconds settleTime)
    : runner_(runner), recordFile_(std::move(recordFile)), settleTime_(settleTime) {}

std::optional<ProcessStamp> SwaybgLauncher::ReadRecord() const {
    QFile file(recordFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> parts = file.read(100).trimmed().split(' ');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool pidOk = false;
    bool timeOk = false;
    const ProcessStamp stamp{parts[0].toLongLong(&pidOk), parts[1].toULongLong(&timeOk)};
    if (!pidOk || !timeOk || stamp.pid <= 0) {
        return std::nullopt;
    }
    return stamp;
}

Result<> SwaybgLauncher::Show(const QString& file) {
    // swaybg(1): -i is the picture, -m fill scales it to cover the output
    // keeping its proportions; with no -o the options apply to all outputs.
    return Start({u"-i"_s, file, u"-m"_s, u"fill"_s});
}

Result<> SwaybgLauncher::ShowEach(const std::vector<ScreenFile>& files) {
    // Each -o starts the options of one output.
    QStringList arguments;
    for (const ScreenFile& file : files) {
        arguments << u"-o"_s << file.screen << u"-i"_s << file.path << u"-m"_s << u"fill"_s;
    }
    return Start(arguments);
}

Result<> SwaybgLauncher::Start(const QStringList& arguments) {
    const std::optional<ProcessStamp> previous = ReadRecord();
    const DetachedStart start = runner_.StartDetached(kSwaybg, arguments);
    if (start.status != DetachedStart::Status::Started) {
        return Result<>::Failure(StartFailure(start));
    }
    std::optional<ProcessStamp> started;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        started = RunningProcessNamed(start.pid, kSwaybg);
        if (!started) {
            return Result<>::Failure(
                u"swaybg 启动后立即退出（无法打开图片，或当前的合成器不支持它）"_s);
        }
        if (waited.elapsed() >= settleTime_.count()) {
            break;
        }
        QThread::msleep(20);
    }

    // Every swaybg we leave running is recorded: if the record cannot be
    // written, the new one is ended again and the previous one stays.
    const QByteArray record =
        QByteArray::number(started->pid) + ' ' + QByteArray::number(started->startTime) + '\n';
    QDir().mkpath(QFileInfo(recordFile_).path());
    if (const Result<> recorded =
            Result<>::FromError(WriteFileAtomically(recordFile_, record, u".swaybg-"_s));
        !recorded) {
        ::kill(static_cast<pid_t>(started->pid), SIGTERM);
        return Result<>::Failure(u"无法记录 swaybg 进程：%1"_s.arg(recorded.error()));
    }

    if (previous && previous->pid != started->pid) {
        const std::optional<ProcessStamp> running = RunningProcessNamed(previous->pid, kSwaybg);
        if (running && running->startTime == previous->startTime) {
            ::kill(static_cast<pid_t>(previous->pid), SIGTERM);
        }
    }
    return Result<>::Success();
}
