// The window's side of staying current: the menu item that turns the daily
// refresh on and off, and one window per settings file (a second start
// raises the first, also between real processes).
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <thread>

#include "app/AutoUpdateAction.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "platform/InstanceSocket.h"
#include "settings/SettingsLocation.h"
#include "tests/app/AppFakes.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// Starts the built orvanel with a runtime folder of the test's own.
QProcess* StartOrvanel(const QString& runtime, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QString::fromUtf8(ORVANEL_PROGRAM), {});
    return process;
}

// Where the built orvanel keeps its lock and socket with runtime as its
// runtime folder: the place of its own settings file.
QString ProgramPlace(const QString& runtime) {
    SettingsEnvironment environment = ProcessSettingsEnvironment();
    environment.programFolder =
        std::filesystem::canonical(std::filesystem::path(ORVANEL_PROGRAM)).parent_path();
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString path = SingleInstance::PlaceFor(LocateSettings(environment).configFile).path;
    saved.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", saved);
    return path;
}

// A desktop session the refresh can set the wallpaper of.
// A session of the desktop named (GNOME, with gsettings on its PATH; sway,
// whose PATH holds no swaymsg), or none for "".
QProcessEnvironment Session(const QString& desktop = u"GNOME"_s) {
    QProcessEnvironment session;
    if (desktop.isEmpty()) {
        return session;
    }
    session.insert(u"XDG_CURRENT_DESKTOP"_s, desktop);
    session.insert(u"WAYLAND_DISPLAY"_s, u"wayland-0"_s);
    session.insert(u"PATH"_s, desktop == u"GNOME"_s ? qEnvironmentVariable("PATH") : u"/nonexistent"_s);
    return session;
}

// A portable copy in folder, with its config.ini and "wp".
SettingsLocation PortableIn(const QTemporaryDir& folder) {
    return PortableSettings(folder.path().toStdString());
}

} // namespace

class tst_window_refresh : public QObject {
    Q_OBJECT
private slots:
    void menuItemTurnsTheRefreshOnAndOff();
    void menuItemWithoutTheCommandLineToolSaysSo();
    void menuItemTurnsOnOnlyWhatCanRun_data();
    void menuItemTurnsOnOnlyWhatCanRun();
    void menuItemShowsAMaskedTimerAsOff();
    void secondStartRaisesTheFirstWindow();
    void secondProgramEndsAndTheFirstStays();
    void leftoversOfACrashDoNotBlock();
};

void tst_window_refresh::menuItemTurnsTheRefreshOnAndOff() {
    QTemporaryDir folder;
    const QString home = folder.filePath(u"config"_s);
    FakePrompter prompter;
    QMenu menu;
    auto* item = new AutoUpdateAction(
        RefreshCommand{u"/bin/true"_s, folder.filePath(u"config.ini"_s)}, {home, false, nullptr},
        PortableIn(folder), Session(), prompter, &menu);
    menu.addAction(item);
    QVERIFY(item->isCheckable());
    QCOMPARE(item->text(), u"每天自动更新墙纸(&U)"_s);
    QCOMPARE(item->objectName(), u"mnuAutoUpdate"_s);
    QVERIFY(!item->isChecked());

    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(QFile::exists(home + u"/autostart/orvanel-auto-update.desktop"_s));
    QCOMPARE(prompter.said.size(), 1);
    QVERIFY(prompter.said[0].startsWith(u"inform: 本系统没有 systemd"_s));

    // Turned off elsewhere (orvanel-cli auto-update off): the menu shows it
    // when it opens.
    QFile::remove(home + u"/autostart/orvanel-auto-update.desktop"_s);
    emit menu.aboutToShow();
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(item->isChecked());

    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(prompter.said.last(), u"inform: 已关闭每天自动更新墙纸。"_s);
    QVERIFY(QDir(home).isEmpty());
}

void tst_window_refresh::menuItemWithoutTheCommandLineToolSaysSo() {
    QTemporaryDir folder;
    const QString home = folder.filePath(u"config"_s);
    FakePrompter prompter;
    QMenu menu;
    auto* item = new AutoUpdateAction(
        RefreshCommand{folder.filePath(u"gone/orvanel-cli"_s), u"/x.ini"_s}, {home, false, nullptr},
        PortableIn(folder), Session(), prompter, &menu);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(prompter.said.size(), 1);
    QVERIFY(prompter.said[0].startsWith(u"warn: 无法开启每天自动更新墙纸：找不到 orvanel-cli"_s));
    QVERIFY(!QDir(home).exists());
}

// The refresh is turned on only when make --set could do its work: a
// folder to save into, a desktop it can set and that desktop's own tool.
// Otherwise the user hears what to do first, and nothing is installed.
void tst_window_refresh::menuItemTurnsOnOnlyWhatCanRun_data() {
    QTest::addColumn<QByteArray>("ini");      // saveDir=... for a folder "F" in the test's own
    QTest::addColumn<QString>("folderState"); // "", "missing", "empty"
    QTest::addColumn<QString>("desktop");     // the session's desktop; "": none
    QTest::addColumn<QString>("said");        // in the warning; empty: turned on

    const QString gnome = u"GNOME"_s;
    QTest::newRow("fresh portable copy") << QByteArray() << QString() << gnome << QString();
    QTest::newRow("chosen folder with a wallpaper")
        << QByteArray("F") << QString() << gnome << QString();
    QTest::newRow("chosen folder gone")
        << QByteArray("F") << u"missing"_s << gnome << u"已不存在或是空的"_s;
    QTest::newRow("chosen folder emptied")
        << QByteArray("F") << u"empty"_s << gnome << u"已不存在或是空的"_s;
    QTest::newRow("no desktop") << QByteArray() << QString() << QString() << u"不认识当前的桌面"_s;
    QTest::newRow("sway without swaymsg")
        << QByteArray() << QString() << u"sway"_s << u"要用 swaymsg 设置，但找不到它"_s;
}

void tst_window_refresh::menuItemTurnsOnOnlyWhatCanRun() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, folderState);
    QFETCH(QString, desktop);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QString home = folder.filePath(u"config"_s);
    const QString chosen = folder.filePath(u"walls"_s);
    if (!ini.isEmpty()) {
        QFile config(folder.filePath(u"config.ini"_s));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[basic]\nsaveDir=" + chosen.toUtf8() + "/\n");
        config.close();
        if (folderState != u"missing"_s) {
            QVERIFY(QDir().mkpath(chosen));
        }
        if (folderState.isEmpty()) {
            QFile wallpaper(chosen + u"/orvanel-2024-02-10.bmp"_s);
            QVERIFY(wallpaper.open(QIODevice::WriteOnly));
        }
    }
    FakePrompter prompter;
    QMenu menu;
    auto* item = new AutoUpdateAction(
        RefreshCommand{u"/bin/true"_s, folder.filePath(u"config.ini"_s)}, {home, false, nullptr},
        PortableIn(folder), Session(desktop), prompter, &menu);
    item->trigger();
    QCOMPARE(prompter.said.size(), 1);
    if (said.isEmpty()) {
        QVERIFY2(prompter.said[0].startsWith(u"inform: "_s), qPrintable(prompter.said[0]));
        QVERIFY(item->isChecked());
        return;
    }
    QVERIFY2(prompter.said[0].startsWith(u"warn: 无法开启每天自动更新墙纸："_s) &&
                 prompter.said[0].contains(said),
             qPrintable(prompter.said[0]));
    QVERIFY(!item->isChecked());
    QVERIFY(!QDir(home).exists());
}

void tst_window_refresh::menuItemShowsAMaskedTimerAsOff() {
    QTemporaryDir folder;
    const QString home = folder.filePath(u"config"_s);
    QVERIFY(QDir().mkpath(home + u"/systemd/user"_s));
    QVERIFY(QFile::link(u"/dev/null"_s, home + u"/systemd/user/orvanel-auto-update.timer"_s));
    FakePrompter prompter;
    QMenu menu;
    auto* item = new AutoUpdateAction(
        RefreshCommand{u"/bin/true"_s, folder.filePath(u"config.ini"_s)}, {home, true, nullptr},
        PortableIn(folder), Session(), prompter, &menu);
    emit menu.aboutToShow();
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(prompter.said.size(), 1);
    QVERIFY2(prompter.said[0].contains(u"systemctl --user unmask"_s), qPrintable(prompter.said[0]));
    QCOMPARE(QFileInfo(home + u"/systemd/user/orvanel-auto-update.timer"_s).symLinkTarget(),
             u"/dev/null"_s);
}

void tst_window_refresh::secondStartRaisesTheFirstWindow() {
    QTemporaryDir runtime;
    const QString path = ProgramPlace(runtime.path());
    QVERIFY(path.startsWith(runtime.path()));
    SingleInstance first(path);
    QVERIFY(first.Claim());
    QWidget window;
    window.showMinimized();
    first.RaiseOnRequest(&window);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    // The real program, started a second time: it hands over and ends.
    QProcess* second = StartOrvanel(runtime.path(), this);
    QSignalSpy finished(second, &QProcess::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QTRY_COMPARE(raised.size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
}

void tst_window_refresh::secondProgramEndsAndTheFirstStays() {
    QTemporaryDir runtime;
    QProcess* first = StartOrvanel(runtime.path(), this);
    // Up once it listens.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ProgramPlace(runtime.path())), 20000);

    QProcess* second = StartOrvanel(runtime.path(), this);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(10000));
}

void tst_window_refresh::leftoversOfACrashDoNotBlock() {
    QTemporaryDir runtime;
    const QString path = runtime.filePath(u"org.example.Orvanel"_s);
    // The lock file and the socket of an Orvanel that crashed.
    {
        QFile lock(path + u".lock"_s);
        QVERIFY(lock.open(QIODevice::WriteOnly));
    }
    {
        QFile socket(path);
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(path);
    QVERIFY(instance.Claim());
    QSignalSpy raised(&instance, &SingleInstance::raiseRequested);
    // A later start knocks (from another thread: this one must answer).
    std::atomic<int> heard = -1;
    std::thread later([&] { heard = InstanceSocket::Knock(path, std::chrono::seconds(10)); });
    QTRY_VERIFY(heard != -1);
    later.join();
    QCOMPARE(heard.load(), 1);
    QCOMPARE(raised.size(), 1);
}

ORVANEL_WIDGET_TEST_MAIN(tst_window_refresh)
#include "tst_window_refresh.moc"
