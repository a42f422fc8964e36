// The window's daily refresh, driven by a clock the test moves: past
// midnight, through a sleep, across clock and time-zone changes. The real
// refresh runs on a settings folder of the test's own; only the desktop is a
// stand-in.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "settings/SettingsStore.h"
#include "platform/DesktopWallpaper.h"
#include "platform/MeasuringFont.h"
#include "platform/ResumeNotifier.h"
#include "wallpaper/RefreshScheduler.h"
#include "wallpaper/StoredWallpaper.h"
#include "wallpaper/WallClock.h"

using namespace Qt::StringLiterals;

// QStrings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Local wall time as a time point, to the millisecond.
using WallTime = sys_time<milliseconds>;

WallTime At(year_month_day date, int hour, int minute, int second) {
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

// A clock that moves only when told. Pass() lets time go by (wall and
// running time together, ringing the alarm when it is due); SetWall() moves
// the wall clock alone, as setting the clock, a new time zone or a sleep do.
class FakeClock final : public WallClock {
public:
    explicit FakeClock(WallTime start) : wall_(start) {}

    LocalDateTime Now() override {
        const sys_days day = floor<days>(wall_);
        const hh_mm_ss<seconds> time(floor<seconds>(wall_ - day));
        return {year_month_day(day), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
    }
    void SetAlarm(milliseconds after) override { alarm_ = running_ + after; }

    void Pass(milliseconds span) {
        const milliseconds end = running_ + span;
        while (alarm_ && *alarm_ <= end) {
            wall_ += *alarm_ - running_;
            running_ = *alarm_;
            alarm_.reset();
            emit alarm();
        }
        wall_ += end - running_;
        running_ = end;
    }
    void SetWall(WallTime wall) { wall_ = wall; }
    bool AlarmSet() const { return alarm_.has_value(); }

private:
    WallTime wall_;
    milliseconds running_{0};
    std::optional<milliseconds> alarm_;
};

struct FakeResume final : ResumeNotifier {
    void Wake() { emit resumed(); }
};

struct FakeDesktop final : DesktopWallpaper {
    QStringList set;
    Result<> answer = Result<>::Success();
    Result<> SetDesktopWallpaper(const QString& path) override {
        set << path;
        return answer;
    }
};

constexpr year_month_day kJan31{year{2024}, January, day{31}};
// The name Orvanel gave the wallpaper it made at 2024-01-31 20:00:00.
const QString kOldName = u"2024131200000.bmp"_s;
constexpr year_month_day kFeb1{year{2024}, February, day{1}};

class RefreshSchedulerTest : public ::testing::Test {
protected:
    // A portable copy that has set a wallpaper of the evening before on the
    // desktop.
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"walls"_s));
        walls = folder.filePath(u"walls/"_s);
        old = walls + kOldName;
        // A real bitmap: only files that are wallpapers by their content are
        // ever deleted.
        QImage earlier(4, 4, QImage::Format_RGB32);
        earlier.fill(Qt::gray);
        ASSERT_TRUE(earlier.save(old, "BMP"));
        WriteIni("[basic]\nsaveDir=" + walls.toUtf8() + "\n[pos]\nlastsavedpic=" + old.toUtf8() +
                 "\nlastsetpic=" + old.toUtf8() + "\n");
    }

    void WriteIni(const QByteArray& text) {
        QFile file(folder.filePath(u"config.ini"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::string Setting(const SettingKey& key) const { return settings.Read().Value(key); }

    // Starts the scheduler at `start` with the real refresh.
    void StartAt(WallTime start) {
        clock.emplace(start);
        scheduler.emplace(*clock, &resume, [this](const LocalDateTime& now) {
            RefreshLastSetWallpaper(settings, location, desktop, now);
        });
        QObject::connect(&*scheduler, &RefreshScheduler::dayChanged, [this] { ++daysChanged; });
        scheduler->Start();
    }

    // The wallpaper the stored settings give for a day, drawn apart.
    QImage Expected(year_month_day date) {
        const MeasuringFont measurer;
        const QString path = folder.filePath(u"expected.bmp"_s);
        QFile::remove(path);
        const SettingsStore scratch(folder.filePath(u"scratch.ini"_s).toStdString());
        QFile::remove(folder.filePath(u"scratch.ini"_s));
        QFile::copy(folder.filePath(u"config.ini"_s), folder.filePath(u"scratch.ini"_s));
        EXPECT_TRUE(MakeStoredWallpaper(scratch, location, measurer, path, {date, 0, 0, 0},
                                        ReadStoredView(scratch.Read()))
                        .ok());
        return QImage(path);
    }

    QTemporaryDir folder;
    QString walls, old;
    SettingsLocation location = PortableSettings(folder.path().toStdString());
    SettingsStore settings{location.configFile};
    FakeDesktop desktop;
    FakeResume resume;
    std::optional<FakeClock> clock;
    std::optional<RefreshScheduler> scheduler;
    int daysChanged = 0;
};

} // namespace

TEST_F(RefreshSchedulerTest, MidnightSetsTheWallpaperOfTheNewMonth) {
    StartAt(At(kJan31, 23, 59, 0));
    clock->Pass(59s);
    EXPECT_TRUE(desktop.set.isEmpty()) << "23:59:59 is still the old day";
    EXPECT_EQ(daysChanged, 0);

    clock->Pass(1s);
    ASSERT_EQ(desktop.set.size(), 1);
    const QString made = desktop.set[0];
    EXPECT_EQ(made, walls + u"202421000.bmp"_s) << "named for 2024-02-01 00:00:00";
    const QImage wallpaper(made);
    EXPECT_EQ(wallpaper, Expected(kFeb1));
    EXPECT_NE(wallpaper, Expected(kJan31));

    EXPECT_EQ(Setting(settings::kLastSet), made.toStdString());
    EXPECT_EQ(Setting(settings::kLastRun), "2024-02-01 00:00:00");
    EXPECT_EQ(Setting(settings::kLastResult), "");
    EXPECT_FALSE(QFile::exists(old)) << "the desktop shows the new one";
    EXPECT_EQ(daysChanged, 1);

    // The rest of the day brings nothing more, the next midnight the next one.
    clock->Pass(hours(23) + minutes(59));
    EXPECT_EQ(desktop.set.size(), 1);
    clock->Pass(1min);
    EXPECT_EQ(desktop.set.size(), 2);
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_TRUE(clock->AlarmSet());
}

// Running time stands still during sleep and when the clock is set, so only
// a new look at the wall clock notices the new date: at once on waking,
// within a minute otherwise. Backwards counts too: the wallpaper follows the
// date the clock shows.
TEST_F(RefreshSchedulerTest, WallClockMovesWithoutRunningTime) {
    struct Move {
        const char* what;
        WallTime from, to;
        bool wake;        // logind says the machine woke up
        const char* file; // the wallpaper made, "" for none
    };
    const Move moves[] = {
        {"asleep over midnight, woken", At(kJan31, 22, 0, 0), At(kFeb1, 7, 30, 0), true,
         "2024217300.bmp"},
        {"asleep within the day", At(kFeb1, 1, 0, 0), At(kFeb1, 7, 0, 0), true, ""},
        {"clock set forward past midnight", At(kJan31, 23, 0, 0), At(kFeb1, 0, 30, 0), false,
         "20242103"},
        {"time zone moved back across midnight", At(kFeb1, 0, 30, 0), At(kJan31, 23, 30, 0), false,
         "202413123"},
        {"clock set within the day", At(kJan31, 10, 0, 0), At(kJan31, 18, 0, 0), false, ""},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        SetUp();
        desktop.set.clear();
        daysChanged = 0;
        StartAt(move.from);
        clock->SetWall(move.to);
        if (move.wake) {
            resume.Wake(); // no time passes: the refresh comes from the signal
        } else {
            clock->Pass(RefreshScheduler::kLookInterval);
        }
        const bool expected = *move.file != '\0';
        ASSERT_EQ(desktop.set.size(), expected ? 1 : 0);
        EXPECT_EQ(daysChanged, expected ? 1 : 0);
        if (expected) {
            EXPECT_TRUE(desktop.set[0].startsWith(walls + QString::fromLatin1(move.file)))
                << desktop.set[0].toStdString();
        }
    }
}

TEST_F(RefreshSchedulerTest, WithoutAChosenFolderTheRefreshSavesIntoTheCopysOwn) {
    // The wallpaper on the desktop was a file the user named elsewhere
    // (make --set --out): the refresh keeps to the copy's own "wp", and the
    // user's file stays.
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"Pictures"_s));
    const QString exported = folder.filePath(u"Pictures/for-print.bmp"_s);
    ASSERT_TRUE(QFile::copy(old, exported));
    WriteIni("[pos]\nlastsavedpic=" + exported.toUtf8() + "\nlastsetpic=" + exported.toUtf8() +
             "\n");
    StartAt(At(kJan31, 23, 59, 30));
    clock->Pass(1min);
    ASSERT_EQ(desktop.set.size(), 1);
    EXPECT_EQ(desktop.set[0], folder.filePath(u"wp/202421000.bmp"_s));
    EXPECT_EQ(Setting(settings::kLastResult), "");
    EXPECT_TRUE(QFile::exists(exported));
    EXPECT_EQ(QDir(folder.filePath(u"Pictures"_s)).entryList(QDir::Files),
              QStringList{u"for-print.bmp"_s});
}

TEST_F(RefreshSchedulerTest, NothingHappensWhenNoWallpaperWasEverSet) {
    const QByteArray ini = "[basic]\nsaveDir=" + walls.toUtf8() + "\n";
    WriteIni(ini);
    StartAt(At(kJan31, 23, 59, 30));
    clock->Pass(1min);
    resume.Wake();
    EXPECT_TRUE(desktop.set.isEmpty());
    EXPECT_EQ(QDir(walls).entryList(QDir::Files), QStringList{kOldName});
    QFile file(folder.filePath(u"config.ini"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ini) << "not even the run is recorded";
    // The window's box shows the new month all the same.
    EXPECT_EQ(daysChanged, 1);
}

TEST_F(RefreshSchedulerTest, RefusedRefreshKeepsTheShownWallpaperAndSaysWhy) {
    desktop.answer = Result<>::Failure(u"无法识别当前的桌面环境"_s);
    StartAt(At(kJan31, 23, 59, 30));
    clock->Pass(1min);
    ASSERT_EQ(desktop.set.size(), 1);
    const QString refused = desktop.set[0];
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_EQ(Setting(settings::kLastSet), old.toStdString());
    EXPECT_EQ(Setting(settings::kLastRun), "2024-02-01 00:00:00");
    EXPECT_NE(Setting(settings::kLastResult).find("无法识别当前的桌面环境"), std::string::npos);

    // Another refused day: the file refused before stays too, as a desktop
    // that refused may show it on some monitors; so does the shown one.
    clock->Pass(hours(24));
    ASSERT_EQ(desktop.set.size(), 2);
    EXPECT_TRUE(QFile::exists(refused));
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(desktop.set[1]));

    // Taken at last: only the new file is left.
    desktop.answer = Result<>::Success();
    clock->Pass(hours(24));
    ASSERT_EQ(desktop.set.size(), 3);
    EXPECT_EQ(QDir(walls).entryList(QDir::Files),
              QStringList{QFileInfo(desktop.set[2]).fileName()});
    EXPECT_EQ(Setting(settings::kLastResult), "");
}
