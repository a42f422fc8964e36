// The wallpaper on Hyprland and on the other wlroots-style compositors:
// hyprpaper through hyprctl, swww, and a swaybg we start and later replace.
// hyprctl, swww and swaybg are stand-ins; the swaybg ones are real processes
// called swaybg, so that replacing them is tested against the kernel's view.

#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <csignal>

#include "platform/PictureFile.h"
#include "platform/desktops/HyprlandWallpaper.h"
#include "platform/desktops/SwaybgLauncher.h"
#include "tests/platform/WallpaperStandIns.h"

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;
using namespace wallpaper_test;

// Hyprland named by XDG_CURRENT_DESKTOP, with display wayland-1; RecordPath hard-codes
// swaybg-wayland-1.pid, so it matches the display name used in every Wayland set here.
const Vars kHyprland = {{u"XDG_CURRENT_DESKTOP"_s, u"Hyprland"_s},
                        {u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}};
// A wlroots-style session that is not Hyprland, so the setter can only try swww and then swaybg.
const Vars kRiver = {{u"XDG_CURRENT_DESKTOP"_s, u"river"_s},
                     {u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}};

// hyprctl as each hyprpaper generation answers it (hyprctl and hyprpaper
// sources): while hyprpaper had a socket of its own, every answer came with
// exit status 0 once it was reached; on hyprwire, hyprctl fails every
// request but "wallpaper".
const char* const kHyprpaperWithReload = "case \"$2\" in\n"
                                         "listloaded) echo /home/me/old.png ;;\n"
                                         "reload) echo ok ;;\n"
                                         "*) echo 'invalid command' ;;\n"
                                         "esac";
// "$2" is the word after "hyprctl hyprpaper". Status is 0 for every request, so only the printed
// "invalid command" shows that listloaded and reload went unanswered.
const char* const kHyprpaperFirstReleases = "case \"$2\" in\n"
                                            "preload|wallpaper) echo ok ;;\n"
                                            "*) echo 'invalid command' ;;\n"
                                            "esac";
// Only "wallpaper" succeeds, silently. Every other request exits with status 1, so the setter has
// to go by the exit status here.
const char* const kHyprpaperOnHyprwire = "[ \"$2\" = wallpaper ] && exit 0\n"
                                         "echo 'error: Unknown hyprpaper request'; exit 1";
// hyprctl cannot reach any hyprpaper socket and exits with status 3. The path in the message is
// only printed text.
const char* const kNoHyprpaper =
    "echo \"Couldn't connect to /run/user/1000/hypr/x/.hyprpaper.sock. (3)\"; exit 3";
// Only "swww query" fails, printing to stderr with status 1. Any other swww call succeeds, so the
// query is the one sign that the daemon is down.
const char* const kSwwwDaemonDown = "[ \"$1\" = query ] && { echo 'Socket file not found' >&2; "
                                    "exit 1; }\nexit 0";

// Adds cleanup of the swaybg processes the setter leaves running, and reading and planting of the
// record it keeps of the one it started.
class WaylandWallpaper : public WallpaperStandIns {
protected:
    void TearDown() override {
        for (const qint64 pid : startedHere_) {
            // Ends the processes a test let the setter start, not just the one the record still
            // names.
            EndIfSwaybg(pid);
        }
        // Ends the one the record names last, which may be a swaybg the setter started after the
        // others.
        if (const std::optional<ProcessStamp> recorded = Record()) {
            EndIfSwaybg(recorded->pid);
        }
    }

    // Sends SIGTERM only if RunningProcessNamed finds a process with that pid that is named
    // swaybg. A pid that now belongs to another program is left alone.
    static void EndIfSwaybg(qint64 pid) {
        if (RunningProcessNamed(pid, u"swaybg"_s)) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
    }

    // A copy of sleep called swaybg: what a stand-in swaybg turns into.
    QString Sleeper() const {
        const QString folder = QDir(bin_.path()).filePath(u"real"_s);
        const QString path = QDir(folder).filePath(u"swaybg"_s);
        // Copied once per fixture; later calls reuse the same file.
        if (!QFile::exists(path)) {
            QDir().mkpath(folder);
            EXPECT_TRUE(QFile::copy(u"/bin/sleep"_s, path));
        }
        return path;
    }

    // A swaybg that logs its arguments, then keeps running under its name.
    void SwaybgStandIn() const { StandIn(u"swaybg"_s, u"exec '%1' 60"_s.arg(Sleeper())); }

    // The record is per Wayland display and lives under the test's private XDG_RUNTIME_DIR.
    QString RecordPath() const {
        return QDir(runtime_.path()).filePath(u"orvanel/swaybg-wayland-1.pid"_s);
    }

    // Parses "PID STARTTIME" from one line: "4242 987654" gives {4242, 987654}. A missing file, or
    // anything that does not split into exactly two fields, gives nullopt.
    std::optional<ProcessStamp> Record() const {
        QFile file(RecordPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const QList<QByteArray> parts = file.readAll().trimmed().split(' ');
        if (parts.size() != 2) {
            return std::nullopt;
        }
        return ProcessStamp{parts[0].toLongLong(), parts[1].toULongLong()};
    }

    // Writes the same format Record parses, so a test can plant a record. The folder is made first
    // because the setter may not have created it yet.
    void WriteRecord(const ProcessStamp& stamp) const {
        QDir().mkpath(QFileInfo(RecordPath()).path());
        QFile file(RecordPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(stamp.pid) + ' ' + QByteArray::number(stamp.startTime));
    }

    // Filters the whole log by the program name in each call's first field. The log is not cleared
    // here, so counts include earlier Set calls.
    std::vector<Call> CallsOf(const QString& program) const {
        std::vector<Call> calls;
        for (const Call& call : Calls()) {
            if (call.constFirst() == program) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    // Pids of swaybg processes a test has the setter start and does not end itself; TearDown ends
    // them.
    std::vector<qint64> startedHere_;
};

// Each row pairs a hyprctl that behaves like one hyprpaper generation with the exact sequence of
// requests the setter should send before it succeeds.
TEST_F(WaylandWallpaper, EveryHyprpaperGenerationGetsItsOwnRequests) {
    struct Row {
        const char* what;
        Vars vars;
        const char* hyprctl;
        // The words after "hyprctl hyprpaper"; "," stands for ",FILE".
        std::vector<std::vector<const char*>> requests;
    };
    // No XDG_CURRENT_DESKTOP at all: the row expects Hyprland to be recognised from
    // HYPRLAND_INSTANCE_SIGNATURE alone.
    const Vars bySignature = {{u"HYPRLAND_INSTANCE_SIGNATURE"_s, u"v0.45_1_2"_s},
                              {u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}};
    // The setter is expected to ask listloaded, try reload, and fall back to preload and then
    // wallpaper only when the earlier answers show no success.
    const Row rows[] = {
        {"with reload", kHyprland, kHyprpaperWithReload, {{"listloaded"}, {"reload", ","}}},
        {"first releases: preload, then wallpaper",
         bySignature,
         kHyprpaperFirstReleases,
         {{"listloaded"}, {"reload", ","}, {"preload", "FILE"}, {"wallpaper", ","}}},
        {"on hyprwire: wallpaper alone",
         kHyprland,
         kHyprpaperOnHyprwire,
         {{"listloaded"}, {"wallpaper", ","}}},
    };
    // Everything but what hyprpaper's request syntax cannot carry.
    const QString picture = MakeFile(u"-墙纸 \"引号\" it's (1).bmp"_s);
    // The log is removed and hyprctl is rewritten for each row, so Calls() holds only this row's
    // calls.
    for (const Row& row : rows) {
        QFile::remove(LogPath());
        StandIn(u"hyprctl"_s, Utf8(row.hyprctl));
        const Result<> result = Set(row.vars, picture);
        EXPECT_TRUE(result.ok()) << row.what << ": " << result.error().toStdString();

        std::vector<Call> expected;
        for (const std::vector<const char*>& request : row.requests) {
            Call call{u"hyprctl"_s, u"hyprpaper"_s};
            for (const char* word : request) {
                // Expands the placeholders: {"reload", ","} becomes hyprctl hyprpaper reload
                // ",<picture>", with an empty monitor name before the comma; "FILE" becomes the
                // bare path.
                const QString text = Utf8(word);
                call.append(text == u","_s ? u","_s + picture
                                           : (text == u"FILE"_s ? picture : text));
            }
            expected.push_back(call);
        }
        // Compares the whole log, not only hyprctl's calls, so no swww or swaybg call may appear
        // either.
        EXPECT_EQ(Calls(), expected) << row.what;
    }
}

// Three stages that share one fixture: hyprpaper refuses, hyprpaper is absent, and then swww's
// daemon is down too.
TEST_F(WaylandWallpaper, HyprpaperAnswersAreReadAndSwwwIsTheFallback) {
    // hyprpaper is reached but refuses: its answer is the reason.
    StandIn(u"hyprctl"_s, u"[ \"$2\" = listloaded ] && exit 0\n"
                          "echo 'wallpaper failed (no such file)'"_s);
    const Result<> refused = Set(kHyprland, picture_);
    EXPECT_FALSE(refused.ok());
    for (const QString& part :
         {u"Hyprland"_s, u"wallpaper failed (no such file)"_s, u"swww"_s, u"未找到程序 swww"_s}) {
        EXPECT_TRUE(refused.error().contains(part)) << refused.error().toStdString();
    }

    // No hyprpaper at all: swww's daemon takes the picture.
    QFile::remove(LogPath());
    // Now hyprctl cannot connect and swww succeeds at everything, so swww takes the picture.
    StandIn(u"hyprctl"_s, Utf8(kNoHyprpaper));
    StandIn(u"swww"_s);
    const QString picture = MakeFile(HostileName());
    const Result<> viaSwww = Set(kHyprland, picture);
    ASSERT_TRUE(viaSwww.ok()) << viaSwww.error().toStdString();
    // The hostile name reaches swww img unchanged, as one argument, after a query.
    EXPECT_EQ(CallsOf(u"swww"_s),
              (std::vector<Call>{{u"swww"_s, u"query"_s}, {u"swww"_s, u"img"_s, picture}}));

    // Neither: the reason names both and what each said.
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    // hyprctl still cannot connect and swww's query now fails, so neither works. The reason must
    // quote both programs' own output.
    const Result<> nothing = Set(kHyprland, picture_);
    EXPECT_FALSE(nothing.ok());
    for (const QString& part :
         {u"hyprpaper"_s, u"Couldn't connect"_s, u"swww"_s, u"Socket file not found"_s}) {
        EXPECT_TRUE(nothing.error().contains(part)) << nothing.error().toStdString();
    }
}

// Names that hyprpaper's request syntax cannot carry. hyprctl must not be called at all for them,
// not even listloaded, so the name is judged before hyprpaper is asked.
TEST_F(WaylandWallpaper, NamesHyprpaperWouldMisreadGoToSwwwInstead) {
    // Made so that MakeFile can create instances/x.bmp inside it.
    QDir(files_.path()).mkpath(u"instances"_s);
    const QString names[] = {
        u"a,b.bmp"_s,
        u"第#1.bmp"_s,
        u"$HOME.bmp"_s,
        u"trailing blank.bmp "_s,
        u"two\nlines.bmp"_s,
        u"instances/x.bmp"_s,
        QString(1100, u'x') + u".bmp"_s,
    };
    StandIn(u"hyprctl"_s, Utf8(kHyprpaperWithReload));
    StandIn(u"swww"_s);
    for (const QString& name : names) {
        QFile::remove(LogPath());
        // A name too long for one folder entry goes into nested folders.
        QString relative = name;
        // Inserts '/' after every 200 characters. For the 1104-character name the slashes land at
        // 200, 401, 602, 803 and 1004, which leaves five 200-character folders and a last part of
        // 104.
        for (qsizetype at = 200; at < relative.size(); at += 201) {
            relative.insert(at, u'/');
        }
        // Creates the parent folders; for a plain name this path is "." and nothing is made.
        QDir(files_.path()).mkpath(QFileInfo(relative).path());
        const QString picture = MakeFile(relative);
        const Result<> result = Set(kHyprland, picture);
        EXPECT_TRUE(result.ok()) << result.error().toStdString();
        // The first 40 characters are enough to tell which row failed without printing the
        // 1100-character name.
        EXPECT_TRUE(CallsOf(u"hyprctl"_s).empty()) << name.left(40).toStdString();
        // Only the last swww call is checked, since the query comes before the img call.
        EXPECT_EQ(CallsOf(u"swww"_s).back(), (Call{u"swww"_s, u"img"_s, picture}));
    }
    // Leading dash, quotes, apostrophe, Chinese and parentheses are not what makes a name unusable
    // for hyprpaper.
    EXPECT_TRUE(HyprpaperCanTake(u"/home/me/-墙纸 \"引号\" it's (1).bmp"_s).ok());
}

// hyprpaper reads a 24-bit BMP only when its pixel data is exactly width x
// height x 3 bytes: rows without the padding to 4 bytes that the format
// (and Qt's writer) gives them. So what Orvanel writes passes for widths
// whose rows need no padding and is refused for the others, and those get a
// PNG copy instead.
TEST_F(WaylandWallpaper, HyprpaperGetsAFileItsBmpLoaderReads) {
    // A width and whether hyprpaper's loader is expected to read Orvanel's 24-bit BMP of that
    // width.
    struct Row {
        int width;
        bool loaderReadsBmp;
    } const rows[] = {
        {1920, true}, {1368, true}, {4, true}, // rows of a multiple of 4 bytes
        {1366, false}, {1350, false}, {1017, false}, {1, false},
    };
    StandIn(u"hyprctl"_s, Utf8(kHyprpaperWithReload));
    for (const Row& row : rows) {
        const QString bmp = QDir(files_.path()).filePath(u"w%1.bmp"_s.arg(row.width));
        // Three rows high, with one distinct corner pixel, so the PNG copy can be checked for size
        // and pixels.
        QImage image(row.width, 3, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.setPixel(0, 0, qRgb(200, 10, 30));
        ASSERT_TRUE(SaveBmp(image, bmp).ok());
        // HyprpaperLoadsBmp is the rule itself, checked here against the padding arithmetic before
        // Set uses it.
        EXPECT_EQ(HyprpaperLoadsBmp(bmp), row.loaderReadsBmp) << row.width;

        QFile::remove(LogPath());
        const Result<> result = Set(kHyprland, bmp);
        ASSERT_TRUE(result.ok()) << row.width << ": " << result.error().toStdString();
        // The path hyprpaper is expected to receive: the BMP itself, or its PNG companion when the
        // loader would refuse the BMP.
        const QString handed = row.loaderReadsBmp ? bmp : CompanionPngPath(bmp);
        EXPECT_EQ(CallsOf(u"hyprctl"_s).back(),
                  (Call{u"hyprctl"_s, u"hyprpaper"_s, u"reload"_s, u","_s + handed}))
            << row.width;
        // The companion exists exactly when it was needed, so widths without padding never get a
        // stray PNG.
        EXPECT_EQ(QFile::exists(CompanionPngPath(bmp)), !row.loaderReadsBmp) << row.width;
        if (!row.loaderReadsBmp) {
            // The copy is a PNG, under its own name, with the wallpaper's pixels.
            EXPECT_TRUE(IsWallpaperPicture(handed)) << row.width;
            const Result<QImage> copy = LoadPicture(handed);
            ASSERT_TRUE(copy.ok()) << row.width;
            EXPECT_EQ(copy->size(), image.size()) << row.width;
            EXPECT_EQ(copy->pixel(0, 0), qRgb(200, 10, 30)) << row.width;
            // And goes with the wallpaper.
            EXPECT_TRUE(DeleteWallpaperFile(bmp, {}));
            EXPECT_FALSE(QFile::exists(handed)) << row.width;
        }
    }
}

// The loader's rule on headers written by hand: what it checks besides the
// row size.
TEST_F(WaylandWallpaper, HyprpaperBmpRuleReadsTheHeaderFields) {
    // A 4 x 2 picture, 24 bits: 24 bytes of pixels after 54 bytes of headers.
    const auto header = [](quint32 fileSize, quint16 bits, qint32 height, quint32 imageSize) {
        // Standard BMP offsets: file size at 2, pixel offset at 10, info header size at 14, width
        // at 18, height at 22, planes at 26, bits at 28, image size at 34.
        QByteArray bytes(54, '\0');
        auto* data = reinterpret_cast<uchar*>(bytes.data());
        data[0] = 'B';
        data[1] = 'M';
        qToLittleEndian<quint32>(fileSize, data + 2);
        qToLittleEndian<quint32>(54, data + 10);
        qToLittleEndian<quint32>(40, data + 14);
        qToLittleEndian<quint32>(4, data + 18);
        qToLittleEndian<qint32>(height, data + 22);
        qToLittleEndian<quint16>(1, data + 26);
        qToLittleEndian<quint16>(bits, data + 28);
        qToLittleEndian<quint32>(imageSize, data + 34);
        // Four pixels of 3 bytes make a 12-byte row, so no padding: 2 rows give 24 bytes and 54 +
        // 24 = 78, the correct file size.
        return bytes + QByteArray(24, '\x7f');
    };
    struct Row {
        const char* what;
        QByteArray bytes;
        bool reads;
    } const rows[] = {
        {"as Orvanel writes it", header(78, 24, 2, 24), true},
        {"no image size: the bytes after the data", header(78, 24, 2, 0), true},
        {"a file size that is not the file's", header(80, 24, 2, 24), false},
        {"rows counted downwards", header(78, 24, -2, 24), false},
        {"an image size with padding", header(78, 24, 2, 28), false},
        {"16 bits per pixel", header(78, 16, 2, 24), false},
    };
    // Each row overwrites the same file; Truncate keeps an earlier, longer content from being left
    // at its end.
    for (const Row& row : rows) {
        const QString path = QDir(files_.path()).filePath(u"hand.bmp"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();
        EXPECT_EQ(HyprpaperLoadsBmp(path), row.reads) << row.what;
    }
}

TEST_F(WaylandWallpaper, OtherCompositorsUseSwwwWhenItsDaemonRuns) {
    const Vars sessions[] = {
        {{u"XDG_CURRENT_DESKTOP"_s, u"niri"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"labwc:wlroots"_s}},
        {{u"WAYLAND_DISPLAY"_s, u"wayland-0"_s}}, // a compositor we do not know
    };
    StandIn(u"swww"_s);
    SwaybgStandIn();
    const QString picture = MakeFile(HostileName());
    for (const Vars& session : sessions) {
        QFile::remove(LogPath());
        const Result<> result = Set(session, picture);
        ASSERT_TRUE(result.ok()) << result.error().toStdString();
        EXPECT_EQ(Calls(),
                  (std::vector<Call>{{u"swww"_s, u"query"_s}, {u"swww"_s, u"img"_s, picture}}));
    }
    // No record means the setter never started swaybg for any of these sessions.
    EXPECT_FALSE(Record());
}

TEST_F(WaylandWallpaper, SwaybgIsLeftRunningAndReplacedByTheNextPicture) {
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    SwaybgStandIn();
    const QString first = MakeFile(HostileName());
    // swww's daemon is down, so the setter starts swaybg and records it.
    const Result<> shown = Set(kRiver, first);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    const std::optional<ProcessStamp> one = Record();
    ASSERT_TRUE(one);
    EXPECT_TRUE(RunningProcessNamed(one->pid, u"swaybg"_s));
    ASSERT_TRUE(WaitFor([&] { return CallsOf(u"swaybg"_s).size() == 1; }));
    EXPECT_EQ(CallsOf(u"swaybg"_s)[0], (Call{u"swaybg"_s, u"-i"_s, first, u"-m"_s, u"fill"_s}));

    const Result<> replaced = Set(kRiver, picture_);
    ASSERT_TRUE(replaced.ok()) << replaced.error().toStdString();
    const std::optional<ProcessStamp> two = Record();
    ASSERT_TRUE(two);
    // A second Set starts a new swaybg rather than reusing the one already shown.
    EXPECT_NE(two->pid, one->pid);
    EXPECT_TRUE(RunningProcessNamed(two->pid, u"swaybg"_s));
    // The old swaybg may end some time after Set returns, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return !RunningProcessNamed(one->pid, u"swaybg"_s); }));
    // The record is replaced whole; no temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(RecordPath()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"swaybg-wayland-1.pid"_s});
}

// Plants records that name a running process which is not the swaybg the record was made for, and
// expects that process to survive Set.
TEST_F(WaylandWallpaper, OnlyTheSwaybgWeRecordedIsEverEnded) {
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    SwaybgStandIn();
    struct Row {
        const char* what;
        QString program;
        quint64 startTimeShift; // how far the record is off the real start time
    };
    // The first row runs the real sleep through the test's own PATH. The second runs a genuine
    // "swaybg" but records a start time one tick off, as for a reused pid.
    const Row rows[] = {
        {"a program of another name", u"sleep"_s, 0},
        {"a swaybg started at another time (a reused process id)", Sleeper(), 1},
    };
    for (const Row& row : rows) {
        QProcess other;
        other.start(row.program, {u"30"_s});
        ASSERT_TRUE(other.waitForStarted()) << row.what;
        const QString name = QFileInfo(row.program).fileName();
        std::optional<ProcessStamp> stamp;
        // Polls until the kernel reports the process under its name; the stamp holds the real pid
        // and start time.
        ASSERT_TRUE(WaitFor(
            [&] { return (stamp = RunningProcessNamed(other.processId(), name)).has_value(); }));
        WriteRecord({stamp->pid, stamp->startTime + row.startTimeShift});

        // The setter starts its own swaybg, which is then in the record and handed to TearDown
        // through startedHere_.
        const Result<> result = Set(kRiver, picture_);
        ASSERT_TRUE(result.ok()) << row.what << ": " << result.error().toStdString();
        startedHere_.push_back(Record()->pid);
        // Gives the setter's ending of the recorded process time to take effect before checking
        // that it did not happen.
        QThread::msleep(100);
        EXPECT_TRUE(RunningProcessNamed(stamp->pid, name)) << row.what;
        other.kill();
        other.waitForFinished();
    }
    // A record that names nothing is no obstacle either.
    QFile::remove(RecordPath());
    // Pid 0 with start time 0 names no process; Set must still succeed.
    WriteRecord({0, 0});
    EXPECT_TRUE(Set(kRiver, picture_).ok());
}

TEST_F(WaylandWallpaper, ASwaybgThatQuitsAtOnceLeavesThePreviousOneShowing) {
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    SwaybgStandIn();
    ASSERT_TRUE(Set(kRiver, picture_).ok());
    const std::optional<ProcessStamp> showing = Record();
    ASSERT_TRUE(showing);

    // Long enough that a slow machine still sees it quit; the wait ends as
    // soon as it has.
    swaybgSettleTime_ = 5s;
    StandIn(u"swaybg"_s, u"exit 1"_s);
    const Result<> failed = Set(kRiver, picture_);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(u"swaybg 启动后立即退出"_s)) << failed.error().toStdString();
    // A failed start leaves the earlier swaybg running and its record untouched.
    EXPECT_TRUE(RunningProcessNamed(showing->pid, u"swaybg"_s));
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->pid, showing->pid);
}

TEST_F(WaylandWallpaper, FailuresNameEveryProgramTried) {
    enum class Swaybg { Missing, StandIn, NotAProgram };
    struct Row {
        const char* what;
        Vars vars;
        Swaybg swaybg;
        std::vector<QString> reasonHas;
    };
    // Environment removes variables given a null value, so this session has no XDG_RUNTIME_DIR.
    Vars noRuntime = kRiver;
    noRuntime.push_back({u"XDG_RUNTIME_DIR"_s, QString()});
    const Row rows[] = {
        {"nothing installed",
         kRiver,
         Swaybg::Missing,
         {u"Wayland"_s, u"未找到程序 swww"_s, u"未找到程序 swaybg"_s}},
        {"a swaybg that cannot be executed",
         kRiver,
         Swaybg::NotAProgram,
         {u"未找到程序 swww"_s, u"无法启动程序 swaybg"_s}},
        {"no runtime folder to keep the record in",
         noRuntime,
         Swaybg::StandIn,
         {u"swww"_s, u"XDG_RUNTIME_DIR"_s}},
    };
    for (const Row& row : rows) {
        QFile::remove(LogPath());
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
        if (row.swaybg == Swaybg::StandIn) {
            SwaybgStandIn();
        } else if (row.swaybg == Swaybg::NotAProgram) {
            QFile broken(QDir(bin_.path()).filePath(u"swaybg"_s));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            // Executable by permission, but neither a binary nor a #! script, so it cannot be
            // started.
            broken.write("\x7fnot a program\n");
            broken.close();
            ASSERT_TRUE(
                broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const Result<> result = Set(row.vars, picture_);
        EXPECT_FALSE(result.ok()) << row.what;
        for (const QString& part : row.reasonHas) {
            EXPECT_TRUE(result.error().contains(part))
                << row.what << ": " << result.error().toStdString();
        }
        EXPECT_TRUE(CallsOf(u"swaybg"_s).empty()) << row.what;
        EXPECT_FALSE(Record()) << row.what;
    }
}

// Two monitors' files, each for its own output.
std::vector<ScreenFile> TwoScreens(const QString& first, const QString& second) {
    // Pairs each output name with its own file, in the order the expected calls list them.
    return {{u"HDMI-A-1"_s, first}, {u"DP-2"_s, second}};
}

TEST_F(WaylandWallpaper, EachOutputGetsItsOwnPictureFromSwwwOrOneSwaybg) {
    const QString left = MakeFile(u"left.bmp"_s);
    const QString right = MakeFile(u"right.bmp"_s);
    // swww's daemon runs: one img per output.
    StandIn(u"swww"_s);
    // river is expected to report that it can set each screen separately.
    std::unique_ptr<DesktopWallpaper> river = Desktop(kRiver);
    EXPECT_TRUE(river->SetsEachScreen());
    Result<> shown = river->SetScreenWallpapers(TwoScreens(left, right));
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    EXPECT_EQ(CallsOf(u"swww"_s),
              (std::vector<Call>{{u"swww"_s, u"query"_s},
                                 {u"swww"_s, u"img"_s, u"-o"_s, u"HDMI-A-1"_s, left},
                                 {u"swww"_s, u"img"_s, u"-o"_s, u"DP-2"_s, right}}));

    // Without it: one swaybg with the options of each output.
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    SwaybgStandIn();
    // With swww's daemon down, a single swaybg gets a -o, -i, -m group for each output, in the
    // order given.
    shown = Desktop(kRiver)->SetScreenWallpapers(TwoScreens(left, right));
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    ASSERT_TRUE(WaitFor([&] { return CallsOf(u"swaybg"_s).size() == 1; }));
    EXPECT_EQ(CallsOf(u"swaybg"_s)[0],
              (Call{u"swaybg"_s, u"-o"_s, u"HDMI-A-1"_s, u"-i"_s, left, u"-m"_s, u"fill"_s,
                    u"-o"_s, u"DP-2"_s, u"-i"_s, right, u"-m"_s, u"fill"_s}));
    EXPECT_TRUE(Record());
}

TEST_F(WaylandWallpaper, HyprpaperGetsEachMonitorHyprlandLists) {
    const QString left = MakeFile(u"left.png"_s);
    const QString right = MakeFile(u"right.png"_s);
    StandIn(u"hyprctl"_s,
            u"[ \"$1\" = monitors ] && { echo '[{\"id\":0,\"name\":\"HDMI-A-1\"},"
            u"{\"id\":1,\"name\":\"DP-2\"}]'; exit 0; }\n"_s +
                Utf8(kHyprpaperWithReload));
    StandIn(u"swww"_s, Utf8(kSwwwDaemonDown));
    // hyprctl answers "monitors" with a JSON list of two outputs, then acts as the hyprpaper that
    // supports reload.
    const Result<> shown = Desktop(kHyprland)->SetScreenWallpapers(TwoScreens(left, right));
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    const std::vector<Call> calls = CallsOf(u"hyprctl"_s);
    // Five calls: the monitors query, then two per monitor. Only the reload calls at 2 and 4 are
    // checked.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], (Call{u"hyprctl"_s, u"monitors"_s, u"-j"_s}));
    // The monitor name before the comma makes each reload apply to that output alone.
    EXPECT_EQ(calls[2], (Call{u"hyprctl"_s, u"hyprpaper"_s, u"reload"_s, u"HDMI-A-1,"_s + left}));
    EXPECT_EQ(calls[4], (Call{u"hyprctl"_s, u"hyprpaper"_s, u"reload"_s, u"DP-2,"_s + right}));

    // A monitor Hyprland does not have: nothing is set, and the name is said.
    const Result<> unknown = Desktop(kHyprland)->SetScreenWallpapers(
        {{u"HDMI-A-1"_s, left}, {u"VGA-9"_s, right}});
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error().contains(u"VGA-9"_s)) << unknown.error().toStdString();
    // The log is not cleared, so 6 means only one new call, the monitors query, was made: nothing
    // was set even for the known HDMI-A-1.
    EXPECT_EQ(CallsOf(u"hyprctl"_s).size(), 6u);
}

} // namespace
