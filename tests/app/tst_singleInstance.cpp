// One window per settings file, with a lock and socket in a place no other
// user can take over: keyed to the settings file in use, in the user's own
// runtime folder or a private folder of the user's, and never using a lock,
// socket or folder of another user's (or a link in their place).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/SingleInstance.h"
#include "platform/InstanceSocket.h"
#include "platform/ProcessLock.h"
#include "settings/SettingsLocation.h"

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path Native(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

uid_t OwnerOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Gives path to "nobody"; only root can.
bool GiveAway(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// The cases with a folder, lock or socket of another user's need root to
// give one away; they run as a test of their own ("--other-user"), which
// CTest reports as skipped, not passed, where that cannot be done.
bool otherUserCases = false;

// A copy of the program in a folder of its own: a portable copy with its own
// config.ini.
QString CopyOfTheProgram(const QTemporaryDir& folder) {
    const QString copy = folder.filePath(u"orvanel"_s);
    return QFile::copy(QString::fromUtf8(ORVANEL_PROGRAM), copy) ? copy : QString();
}

QProcess* Start(const QString& program, const QString& runtime, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, {});
    return process;
}

} // namespace

class tst_singleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placeIsKeyedToTheSettingsFile();
    void withoutARuntimeFolderAPrivateFolderOfTheUsersOwn();
    void aFolderThatIsNotTheUsersOwnIsRefused_data();
    void aFolderThatIsNotTheUsersOwnIsRefused();
    void aLockOrSocketThatIsNotTheUsersOwnIsRefused_data();
    void aLockOrSocketThatIsNotTheUsersOwnIsRefused();
    void copiesWithTheirOwnSettingsEachKeepTheirWindow();

private:
    QByteArray runtime_;
    QByteArray temp_;
};

void tst_singleInstance::init() {
    runtime_ = qgetenv("XDG_RUNTIME_DIR");
    temp_ = qgetenv("TMPDIR");
}

void tst_singleInstance::cleanup() {
    runtime_.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime_);
    temp_.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp_);
}

void tst_singleInstance::placeIsKeyedToTheSettingsFile() {
    QTemporaryDir folder_;
    const QDir root(folder_.path());
    QVERIFY(root.mkpath(u"runtime"_s) && root.mkpath(u"a"_s) && root.mkpath(u"b"_s));
    QVERIFY(QFile::link(root.filePath(u"a"_s), root.filePath(u"a-link"_s)));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(u"runtime"_s)));

    const SingleInstance::Place a = SingleInstance::PlaceFor(Native(root.filePath(u"a/config.ini"_s)));
    const SingleInstance::Place b = SingleInstance::PlaceFor(Native(root.filePath(u"b/config.ini"_s)));
    const SingleInstance::Place linked =
        SingleInstance::PlaceFor(Native(root.filePath(u"a-link/../a/./config.ini"_s)));
    QCOMPARE(a.problem, QString());
    QVERIFY(a.path.startsWith(root.filePath(u"runtime/org.example.Orvanel-"_s)));
    QVERIFY(a.path != b.path);
    QCOMPARE(linked.path, a.path);
}

void tst_singleInstance::withoutARuntimeFolderAPrivateFolderOfTheUsersOwn() {
    QTemporaryDir folder_;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(folder_.path()));
    const SingleInstance::Place place = SingleInstance::PlaceFor("/home/u/.config/orvanel/config.ini");
    const QString own = QDir(folder_.path()).filePath(u"orvanel-%1"_s.arg(::geteuid()));
    QCOMPARE(place.problem, QString());
    QVERIFY2(place.path.startsWith(own + u"/org.example.Orvanel-"_s), qPrintable(place.path));
    QVERIFY(S_ISDIR(ModeOf(own)));
    QCOMPARE(ModeOf(own) & 07777, mode_t(0700));
    QCOMPARE(OwnerOf(own), ::geteuid());

    // The rule works there: a second claim on the same file is told apart.
    SingleInstance first(place.path);
    QVERIFY(first.Claim());
    QCOMPARE(first.Problem(), QString());
    QCOMPARE(ModeOf(place.path + u".lock"_s) & 07777, mode_t(0600));
}

void tst_singleInstance::aFolderThatIsNotTheUsersOwnIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    if (otherUserCases) {
        QTest::newRow("another user's") << u"foreign"_s << u"属于另一个用户"_s;
        return;
    }
    QTest::newRow("a link to a folder") << u"link"_s << u"不是文件夹"_s;
    QTest::newRow("open to others") << u"open"_s << u"权限是 755"_s;
}

void tst_singleInstance::aFolderThatIsNotTheUsersOwnIsRefused() {
    QTemporaryDir folder_;
    QFETCH(QString, kind);
    QFETCH(QString, said);
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(folder_.path()));
    const QDir root(folder_.path());
    const QString own = root.filePath(u"orvanel-%1"_s.arg(::geteuid()));
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    QVERIFY(root.mkpath(u"elsewhere"_s));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);
    if (kind == u"link"_s) {
        // Planted by someone who guessed the name, pointing where they like.
        QVERIFY(QFile::link(elsewhere, own));
    } else {
        QCOMPARE(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
        ::chmod(QFile::encodeName(own).constData(), kind == u"open"_s ? 0755 : 0700);
        if (kind == u"foreign"_s) {
            QVERIFY2(GiveAway(own), "cannot give the folder to nobody");
        }
    }
    const SingleInstance::Place place = SingleInstance::PlaceFor("/home/u/config.ini");
    QCOMPARE(place.path, QString());
    QVERIFY2(place.problem.contains(said), qPrintable(place.problem));
    QVERIFY(place.problem.contains(own));
    // Nothing made in it, or where the link leads.
    QVERIFY(QDir(elsewhere).isEmpty());
    // Without a place, no rule: the window opens.
    SingleInstance instance(place.path);
    QVERIFY(instance.Claim());
    QVERIFY(QDir(elsewhere).isEmpty());
}

void tst_singleInstance::aLockOrSocketThatIsNotTheUsersOwnIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    if (!otherUserCases) {
        QTest::newRow("a link as the lock") << u"lock-link"_s << u"锁文件"_s;
        return;
    }
    QTest::newRow("another user's lock") << u"lock-foreign"_s << u"锁文件"_s;
    QTest::newRow("another user's socket") << u"socket-foreign"_s << u"套接字"_s;
    QTest::newRow("another user's socket, the lock held")
        << u"socket-foreign-held"_s << u"套接字"_s;
}

void tst_singleInstance::aLockOrSocketThatIsNotTheUsersOwnIsRefused() {
    QTemporaryDir folder_;
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QDir root(folder_.path());
    const QString path = root.filePath(u"org.example.Orvanel-0123456789abcdef"_s);
    const QString lock = path + u".lock"_s;
    const QString target = root.filePath(u"target"_s);
    ProcessLock held(lock);
    InstanceSocket listener(path);
    if (kind == u"lock-link"_s) {
        QVERIFY(QFile::link(target, lock));
    } else if (kind == u"lock-foreign"_s) {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY2(GiveAway(lock), "cannot give the lock to nobody");
    } else {
        // A socket that listens, and would answer a knock.
        QVERIFY(listener.Listen());
        QVERIFY2(GiveAway(path), "cannot give the socket to nobody");
        if (kind == u"socket-foreign-held"_s) {
            QCOMPARE(held.TryLock(), ProcessLock::Outcome::Taken);
        }
    }
    const mode_t before = ModeOf(path);
    SingleInstance instance(path);
    QSignalSpy knocked(&listener, &InstanceSocket::knocked);
    QVERIFY(instance.Claim()); // the window opens all the same
    QVERIFY2(instance.Problem().contains(said), qPrintable(instance.Problem()));
    QVERIFY(!QFileInfo::exists(target)); // a link was not followed
    QCOMPARE(ModeOf(path), before);      // another's socket stays as it is
    QTest::qWait(100);
    QCOMPARE(knocked.size(), 0); // and is never asked
}

void tst_singleInstance::copiesWithTheirOwnSettingsEachKeepTheirWindow() {
    // The installed program and a portable copy, or two copies: each with its
    // own config.ini, each with its own window.
    QTemporaryDir runtime, first, second;
    const QString a = CopyOfTheProgram(first);
    const QString b = CopyOfTheProgram(second);
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString socketA =
        SingleInstance::PlaceFor(Native(first.filePath(u"config.ini"_s))).path;
    const QString socketB =
        SingleInstance::PlaceFor(Native(second.filePath(u"config.ini"_s))).path;

    QProcess* one = Start(a, runtime.path(), this);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketA), 20000);
    QProcess* other = Start(b, runtime.path(), this);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketB), 20000);
    QCOMPARE(other->state(), QProcess::Running);
    QCOMPARE(one->state(), QProcess::Running);

    // The first copy again: it hands over to its own window and ends.
    QProcess* again = Start(a, runtime.path(), this);
    QVERIFY(again->waitForFinished(20000));
    QCOMPARE(again->exitCode(), 0);
    QCOMPARE(other->state(), QProcess::Running);
    for (QProcess* process : {one, other}) {
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    tst_singleInstance test;
    if (argc > 1 && qstrcmp(argv[1], "--other-user") == 0) {
        if (::geteuid() != 0) {
            std::puts("skipped: only root can give a folder, lock or socket to another user");
            return 77;
        }
        otherUserCases = true;
        return QTest::qExec(&test, {QString::fromLocal8Bit(argv[0]),
                                    u"aFolderThatIsNotTheUsersOwnIsRefused"_s,
                                    u"aLockOrSocketThatIsNotTheUsersOwnIsRefused"_s});
    }
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleInstance.moc"
