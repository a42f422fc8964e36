#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/desktops/DesktopPortal.h"
#include "tests/platform/WallpaperStandIns.h"

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;

// A private session bus (dbus-daemon) with the stand-in portal on it
// (PortalStandIn.cpp), answering as the test says.
class DesktopPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QProcess daemon;
        daemon.start(u"dbus-daemon"_s,
                     {u"--session"_s, u"--fork"_s, u"--print-address=1"_s, u"--print-pid=1"_s});
        ASSERT_TRUE(daemon.waitForFinished(10000)) << "dbus-daemon did not start";
        const QStringList lines =
            QString::fromUtf8(daemon.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << daemon.readAllStandardError().toStdString();
        address_ = lines[0].trimmed();
        daemonPid_ = lines[1].trimmed().toLongLong();
        ASSERT_GT(daemonPid_, 0);
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, u"portal-test"_s));
        ASSERT_TRUE(bus_->isConnected());
        picture_ = QDir(folder_.path()).filePath(u"墙纸 's.bmp"_s);
        QFile file(picture_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BMpicture");
    }

    void TearDown() override {
        if (portal_.state() != QProcess::NotRunning) {
            portal_.kill();
            portal_.waitForFinished();
        }
        bus_.reset();
        QDBusConnection::disconnectFromBus(u"portal-test"_s);
        if (daemonPid_ > 0) {
            ::kill(static_cast<pid_t>(daemonPid_), SIGTERM);
        }
    }

    // Starts the stand-in portal answering `answer` and waits for its name.
    void StartPortal(const QString& answer) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address_);
        portal_.setProcessEnvironment(environment);
        portal_.start(QStringLiteral(ORVANEL_PORTAL_STAND_IN), {answer, LogPath()});
        ASSERT_TRUE(portal_.waitForStarted());
        ASSERT_TRUE(wallpaper_test::WaitFor([&] {
            return bus_->interface()
                ->isServiceRegistered(u"org.freedesktop.portal.Desktop"_s)
                .value();
        })) << "the stand-in portal did not take its name";
    }

    std::unique_ptr<DesktopPortal> Portal(std::chrono::milliseconds timeLimit = 10s) const {
        return std::make_unique<DesktopPortal>(*bus_, timeLimit);
    }

    QString LogPath() const { return QDir(folder_.path()).filePath(u"portal.log"_s); }
    QStringList Logged() const {
        QFile log(LogPath());
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder_;
    QString address_;
    qint64 daemonPid_ = 0;
    std::unique_ptr<QDBusConnection> bus_;
    QProcess portal_;
    QString picture_;
};

// A desktop recipe that always answers the same.
class Recipe final : public DesktopWallpaper {
public:
    explicit Recipe(Result<> answer, int* calls) : answer_(std::move(answer)), calls_(calls) {}
    Result<> SetDesktopWallpaper(const QString&) override {
        ++*calls_;
        return answer_;
    }

private:
    Result<> answer_;
    int* calls_;
};

const QString kPictureHex = QString::fromLatin1(QByteArray("BMpicture").toHex());

TEST_F(DesktopPortalTest, ThePortalsAnswerIsReportedTruthfully) {
    struct Row {
        const char* answer;
        bool ok;
        const char* reasonHas;
    };
    const Row rows[] = {
        {"0", true, ""},
        {"1", false, "取消"},
        {"2", false, "拒绝"},
        {"never", false, "没有答复"},
    };
    for (const Row& row : rows) {
        StartPortal(QString::fromLatin1(row.answer));
        ASSERT_TRUE(Portal()->Answers());
        const Result<> result = Portal(300ms)->SetWallpaperFile(picture_, u"background"_s);
        EXPECT_EQ(result.ok(), row.ok) << row.answer << ": " << result.error().toStdString();
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(row.reasonHas)))
            << row.answer << ": " << result.error().toStdString();
        portal_.kill();
        portal_.waitForFinished();
        ASSERT_TRUE(wallpaper_test::WaitFor([&] {
            return !bus_->interface()
                        ->isServiceRegistered(u"org.freedesktop.portal.Desktop"_s)
                        .value();
        }));
    }
    // Every call handed over the picture itself, for the background, without
    // the portal's preview.
    const QStringList logged = Logged();
    ASSERT_EQ(logged.size(), 4);
    for (const QString& line : logged) {
        EXPECT_EQ(line, u"background no-preview "_s + kPictureHex);
    }
}

TEST_F(DesktopPortalTest, ThePortalIsTheRouteOutOfASandboxAndWhereNoRecipeWorks) {
    StartPortal(u"0"_s);
    const QString sandboxSign = QDir(folder_.path()).filePath(u".flatpak-info"_s);
    int recipeCalls = 0;

    // Outside a sandbox a working recipe is all there is.
    PortalRoute working(std::make_unique<Recipe>(Result<>::Success(), &recipeCalls), Portal(),
                        sandboxSign);
    ASSERT_TRUE(working.SetDesktopWallpaper(picture_).ok());
    EXPECT_EQ(recipeCalls, 1);
    EXPECT_TRUE(Logged().isEmpty());

    // A recipe that fails hands over to the portal.
    PortalRoute failing(
        std::make_unique<Recipe>(Result<>::Failure(u"未找到程序 gsettings"_s), &recipeCalls),
        Portal(), sandboxSign);
    const Result<> rescued = failing.SetDesktopWallpaper(picture_);
    EXPECT_TRUE(rescued.ok()) << rescued.error().toStdString();
    EXPECT_EQ(recipeCalls, 2);
    ASSERT_EQ(Logged().size(), 1);

    // In a sandbox only the portal, for the lock screen too.
    QFile sign(sandboxSign);
    ASSERT_TRUE(sign.open(QIODevice::WriteOnly));
    sign.close();
    EXPECT_TRUE(working.HasLockScreenSetting());
    ASSERT_TRUE(working.SetDesktopWallpaper(picture_).ok());
    ASSERT_TRUE(working.SetLockScreen(picture_).ok());
    EXPECT_EQ(recipeCalls, 2);
    EXPECT_EQ(Logged().mid(1), (QStringList{u"background no-preview "_s + kPictureHex,
                                            u"lockscreen no-preview "_s + kPictureHex}));
}

TEST_F(DesktopPortalTest, WithoutAPortalTheRecipesReasonStands) {
    int recipeCalls = 0;
    PortalRoute route(
        std::make_unique<Recipe>(Result<>::Failure(u"未找到程序 gsettings"_s), &recipeCalls),
        Portal(), QDir(folder_.path()).filePath(u".flatpak-info"_s));
    const Result<> result = route.SetDesktopWallpaper(picture_);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), u"未找到程序 gsettings"_s);
}

// A failure of the recipe and of the portal gives both reasons.
TEST_F(DesktopPortalTest, ARefusalAfterAFailedRecipeGivesBothReasons) {
    StartPortal(u"2"_s);
    int recipeCalls = 0;
    PortalRoute route(
        std::make_unique<Recipe>(Result<>::Failure(u"未找到程序 gsettings"_s), &recipeCalls),
        Portal(), QDir(folder_.path()).filePath(u".flatpak-info"_s));
    const Result<> result = route.SetDesktopWallpaper(picture_);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(u"未找到程序 gsettings"_s)) << result.error().toStdString();
    EXPECT_TRUE(result.error().contains(u"桌面门户拒绝"_s)) << result.error().toStdString();
}

} // namespace
