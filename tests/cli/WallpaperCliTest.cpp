// orvanel-cli render and make, run as the user would run them: what they
// write, what they print, and how they fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/cli/RunCli.h"
#include "tests/support/FeedServerProcess.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed afterwards.
struct Folder {
    fs::path path;
    Folder() {
        std::string name = (fs::temp_directory_path() / "orvanel-cli-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width, height and bits per pixel from a BMP file's header.
struct BmpHeader {
    int width = 0, height = 0, bits = 0;
};
BmpHeader ReadBmpHeader(const std::string& path) {
    const std::string data = ReadText(path);
    if (data.size() < 30 || data.compare(0, 2, "BM") != 0) {
        return {};
    }
    const auto u16 = [&](int at) {
        return int(uint8_t(data[at])) | int(uint8_t(data[at + 1])) << 8;
    };
    return {u16(18) | u16(20) << 16, std::abs(u16(22) | u16(24) << 16), u16(28)};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// A GNOME session without a display whose settings live on a keyfile in
// the test's folder: what gsettings stores can be read back.
void GnomeOnAKeyfile(const Folder& folder) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", (folder / "xdg").c_str(), 1);
}

} // namespace

TEST(CliRender, DrawsTheMonthOntoThePictureAsBmp) {
    Folder folder;
    const CliResult run = RunCli({"render", "--out", folder / "wall.bmp", "--date", "2010-05-14",
                                  "--config", folder / "config.ini"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const BmpHeader bmp = ReadBmpHeader(folder / "wall.bmp");
    EXPECT_EQ(bmp.width, 1680);
    EXPECT_EQ(bmp.height, 1050);
    EXPECT_EQ(bmp.bits, 24);
    EXPECT_FALSE(fs::exists(folder / "config.ini")); // drawing writes no settings
}

// The pixel at x, y of a 24-bit BMP file stored bottom up, as "r,g,b".
std::string BmpPixel(const std::string& path, int x, int y) {
    const std::string data = ReadText(path);
    const BmpHeader bmp = ReadBmpHeader(path);
    if (bmp.bits != 24 || x >= bmp.width || y >= bmp.height) {
        return "no pixel";
    }
    const auto u32 = [&](std::size_t at) {
        return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8 |
               uint32_t(uint8_t(data[at + 2])) << 16 | uint32_t(uint8_t(data[at + 3])) << 24;
    };
    const std::size_t row = (std::size_t(bmp.width) * 3 + 3) / 4 * 4;
    const std::size_t at = u32(10) + row * std::size_t(bmp.height - 1 - y) + std::size_t(x) * 3;
    if (at + 3 > data.size()) {
        return "no pixel";
    }
    return std::to_string(uint8_t(data[at + 2])) + "," + std::to_string(uint8_t(data[at + 1])) +
           "," + std::to_string(uint8_t(data[at]));
}

TEST(CliRender, DrawsOntoAGifOrWebpPicture) {
    Folder folder;
    // Made here by ImageMagick: an animated GIF whose first frame is the
    // picture, and a lossless WebP.
    const std::string gif = folder / "动画.gif";
    const std::string webp = folder / "photo.webp";
    ASSERT_EQ(std::system(("convert -size 900x500 xc:'rgb(200,120,30)' xc:black -loop 0 '" + gif +
                           "'").c_str()),
              0);
    ASSERT_EQ(std::system(("convert -size 900x500 xc:'rgb(200,120,30)' -define webp:lossless=true '" +
                           webp + "'").c_str()),
              0);
    for (const std::string& picture : {gif, webp}) {
        const CliResult run =
            RunCli({"render", "--out", folder / "wall.bmp", "--picture", picture, "--box",
                    "300,300,5000,2600", "--config", folder / "config.ini"});
        ASSERT_EQ(run.exitCode, 0) << picture << ": " << run.err;
        const BmpHeader bmp = ReadBmpHeader(folder / "wall.bmp");
        EXPECT_EQ(bmp.width, 900) << picture;
        EXPECT_EQ(bmp.height, 500) << picture;
        // Away from the calendar, the picture's (first frame's) colour.
        EXPECT_EQ(BmpPixel(folder / "wall.bmp", 800, 450), "200,120,30") << picture;
    }
}

TEST(CliRender, TraceListsEveryOperationInOrder) {
    Folder folder;
    // May 2010: 31 days, a six-row month; the box of a stored config.
    WriteText(folder / "config.ini", "[pos]\nx=1500\ny=300\nwidth=5000\nheight=2600\n");
    const CliResult run = RunCli({"render", "--out", folder / "wall.png", "--date", "2010-05-14",
                                  "--config", folder / "config.ini", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "font\t宋体\t12\t0");
    EXPECT_EQ(lines[1], "colour\t182\t189\t210");
    EXPECT_EQ(lines[2], "clear");
    // The first column line: x = 1500 + round((5000 - 120) / 7) = 1500 + 697.
    EXPECT_EQ(lines[3], "line\t2197\t300\t2197\t2900");

    int texts = 0, measures = 0, lineOps = 0;
    for (const std::string& line : lines) {
        const std::string op = line.substr(0, line.find('\t'));
        texts += op == "text";
        measures += op == "measure";
        lineOps += op == "line";
    }
    EXPECT_EQ(texts, 7 + 2 * 31);  // labels, then a number and a caption per day
    EXPECT_EQ(lineOps, 6 + 1 + 7); // columns, header separator, row lines 0..6
    EXPECT_GT(measures, 0);
    EXPECT_EQ(fs::file_size(folder / "wall.png") > 0, true);
    EXPECT_EQ(ReadText(folder / "wall.png").compare(1, 3, "PNG"), 0);
}

TEST(CliRender, PreviewIsTheWhiteBoxOfTheInnerSize) {
    Folder folder;
    const CliResult run =
        RunCli({"render", "--out", folder / "box.bmp", "--preview", "--box", "0,0,7000,3210",
                "--inner", "6880,3090", "--config", folder / "config.ini"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const BmpHeader bmp = ReadBmpHeader(folder / "box.bmp");
    EXPECT_EQ(bmp.width, 6880 / 15);
    EXPECT_EQ(bmp.height, 3090 / 15);
}

TEST(CliRender, BadArgumentsFailCleanly) {
    Folder folder;
    WriteText(folder / "notes.jpg", "not a picture");
    // A malformed argument is wrong use (2); a picture that is named well
    // but cannot be read is a run that failed (1), as the manual says.
    struct Case {
        std::vector<std::string> args;
        std::string named; // the bad argument, as the message must show it
        int exitCode = 2;
    } const cases[] = {
        {{"--box", "1,2,3"}, "1,2,3"},
        {{"--box", "1,2,x,4"}, "1,2,x,4"},
        {{"--inner", "100"}, "100"},
        {{"--picture", folder / "missing.jpg"}, "missing.jpg", 1},
        {{"--picture", folder / "notes.jpg"}, "notes.jpg", 1},
        {{"--date", "2010-02-30"}, "2010-02-30"},
        {{"--date", "2051-01-01"}, "2051-01-01"},
        {{"--colour", "red"}, "--colour"},
        {{"--box"}, "--box"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "--out", folder / "out.bmp", "--config",
                                         folder / "config.ini"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.named;
        EXPECT_FALSE(fs::exists(folder / "out.bmp")) << c.named;
    }

    const CliResult noOut = RunCli({"render"});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_NE(noOut.err.find("--out"), std::string::npos);

}

// A save that fails is a failed run (exit 1), not a usage error, and the
// user reads one line: Orvanel's, never an image library's own.
TEST(CliRender, AFailedSaveExitsWithOneAndOnlyOrvanelSpeaks) {
    Folder folder;
    // /dev/full takes no byte: a disk that is full, for PNG and for BMP.
    fs::create_symlink("/dev/full", folder.path / "full.png");
    fs::create_symlink("/dev/full", folder.path / "full.bmp");
    struct Case {
        std::string out;
        std::string reason;
    } const cases[] = {
        {folder / "no such folder/out.bmp", "文件夹不存在"},
        {folder / "full.png", "磁盘已满"},
        {folder / "full.bmp", "磁盘已满"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const CliResult run = RunCli({"render", "--out", c.out, "--config", folder / "config.ini"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "错误：无法写入文件“" + c.out + "”：" + c.reason + "。\n");
        EXPECT_TRUE(run.out.empty());
    }
    // Nothing left behind, and the links still stand.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_symlink(folder.path / "full.png"));
}

TEST(CliMake, MakesTheWallpaperFromTheStoredSettings) {
    Folder folder;
    fs::create_directory(folder.path / "walls");
    WriteText(folder / "walls/earlier.bmp", "old wallpaper");
    WriteText(folder / "config.ini",
              "[basic]\nsaveDir=" + folder / "walls/" +
                  "\n[pos]\nx=1500\ny=30.5\nlastsavedpic=" + folder / "walls/earlier.bmp" + "\n");
    const CliResult run = RunCli({"make", "--config", folder / "config.ini"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const std::string made = lines[0];
    EXPECT_EQ(fs::path(made).parent_path(), folder.path / "walls");
    EXPECT_EQ(ReadBmpHeader(made).bits, 24);
    // Not set as the desktop background: the desktop may still show the
    // earlier one, which therefore stays.
    EXPECT_TRUE(fs::exists(folder / "walls/earlier.bmp"));

    const std::string ini = ReadText(folder / "config.ini");
    EXPECT_NE(ini.find("x=1500\ny=30.5\nlastsavedpic=" + made + "\nwidth=7000\nheight=3210\n"),
              std::string::npos)
        << ini;
    EXPECT_EQ(ini.find("lastPic"), std::string::npos); // no picture was chosen
}

// "basic"/"format" png gives a PNG under a ".png" name, and the PNG made
// before goes as a BMP would.
TEST(CliMake, FormatPngMakesPngWallpapers) {
    Folder folder;
    fs::create_directory(folder.path / "walls");
    const std::string earlier = folder / "walls/2025111111.png";
    WriteText(earlier, std::string("\x89PNG\r\n\x1a\n", 8) + "made earlier");
    WriteText(folder / "config.ini", "[basic]\nformat=PNG\nsaveDir=" + folder / "walls/" +
                                         "\n[pos]\nlastsavedpic=" + earlier + "\nlastsetpic=\n");
    const CliResult run = RunCli({"make", "--config", folder / "config.ini"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(fs::path(lines[0]).extension(), ".png");
    EXPECT_EQ(ReadText(lines[0]).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(fs::exists(earlier));
}

TEST(CliMake, WithoutAUsableTargetItFailsInsteadOfAsking) {
    Folder folder;
    WriteText(folder / "config.ini", "[basic]\nsaveDir=" + folder / "empty/" + "\n");
    const CliResult run = RunCli({"make", "--config", folder / "config.ini"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--out"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    const CliResult out =
        RunCli({"make", "--config", folder / "config.ini", "--out", folder / "w.bmp"});
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(out.out, folder / "w.bmp" + "\n");
}

TEST(CliMake, AFreshPortableCopySavesIntoItsOwnFolder) {
    // A copy of the program in a folder of its own, never run before: no
    // config.ini, no folder chosen. make needs no --out and saves into "wp"
    // beside it, as ./run.sh relies on without a display.
    Folder folder;
    const fs::path built = fs::path(ORVANEL_CLI).parent_path();
    for (const char* file : {"orvanel-cli", "orvanel-cli-draw.so"}) {
        fs::copy_file(built / file, folder.path / file);
    }
    const CliResult run = RunProgram(folder / "orvanel-cli", {"make"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(fs::path(lines[0]).parent_path(), folder.path / "wp");
    EXPECT_EQ(ReadBmpHeader(lines[0]).bits, 24);
    EXPECT_NE(ReadText(folder / "config.ini").find("lastsavedpic=" + lines[0]), std::string::npos);
}

TEST(CliMake, APortableCopyInAFolderNamedInAnotherEncodingSaysSo) {
    // A folder named in GBK ("壁纸" as bytes) on a UTF-8 system: Qt cannot
    // name it, so no wallpaper can be saved there; the message says why, and
    // nothing is written under a garbled name beside it.
    Folder parent;
    const fs::path folder = parent.path / "\xb1\xda\xd6\xbd";
    fs::create_directory(folder);
    const fs::path built = fs::path(ORVANEL_CLI).parent_path();
    for (const char* file : {"orvanel-cli", "orvanel-cli-draw.so"}) {
        fs::copy_file(built / file, folder / file);
    }
    const char* locale = std::getenv("LC_ALL");
    const std::string saved = locale != nullptr ? locale : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    const CliResult run = RunProgram((folder / "orvanel-cli").string(), {"make"});
    locale != nullptr ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("编码"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("UTF-8"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("没有可用的保存位置"), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(folder / "wp"));
}

TEST(CliMake, SetTellsWhetherTheDesktopTookIt) {
    Folder folder;
    // A desktop we cannot serve: the file is made, and the reason given.
    setenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_DESKTOP");
    unsetenv("DESKTOP_SESSION");
    const CliResult refused =
        RunCli({"make", "--set", "--config", folder / "config.ini", "--out", folder / "a.bmp"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, folder / "a.bmp" + "\n");
    EXPECT_NE(refused.err.find("桌面"), std::string::npos) << refused.err;

    // GNOME, with gsettings on a keyfile of the test's own.
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", (folder / "xdg").c_str(), 1);
    const CliResult set =
        RunCli({"make", "--set", "--config", folder / "config.ini", "--out", folder / "b.bmp"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    const std::string keyfile = ReadText(folder / "xdg/glib-2.0/settings/keyfile");
    EXPECT_NE(keyfile.find("file://" + folder / "b.bmp"), std::string::npos) << keyfile;
    // a.bmp is a file the user named, not one of Orvanel's own wallpapers:
    // it stays, though b took its place on the desktop.
    EXPECT_TRUE(fs::exists(folder / "a.bmp"));
}

// A wallpaper for each monitor: one file per monitor of the recorded layout,
// a line each; one file and a warning where the desktop takes one picture
// for all, or no monitor is known.
TEST(CliMake, PerScreenMakesAFileForEachMonitorOrSaysWhyNot) {
    Folder folder;
    fs::create_directory(folder.path / "walls");
    WriteText(folder / "walls/keep.txt", "the folder has a file");
    GnomeOnAKeyfile(folder);
    const std::string config = folder / "config.ini";
    const std::string settings = "[basic]\nsaveDir=" + folder / "walls/" + "\nperscreen=1\n";
    const std::string layout = "[screens]\nlayout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
                               "DP-2 1920,0 1280x720 2560x1440 2 -\n";

    WriteText(config, settings + layout);
    const CliResult made = RunCli({"make", "--config", config});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string stem = made.out.substr(0, made.out.find("-HDMI-1.bmp\n"));
    EXPECT_EQ(made.out, stem + "-HDMI-1.bmp\n" + stem + "-DP-2.bmp\n");
    const BmpHeader hiDpi = ReadBmpHeader(stem + "-DP-2.bmp");
    EXPECT_EQ(hiDpi.width, 2560);
    EXPECT_EQ(hiDpi.height, 1440);

    // GNOME stretches one picture over the monitors: a file for each, and
    // one of the layout at the larger scale (3200 x 1080 logical at scale 2)
    // shown with picture-options spanned.
    const CliResult spanned = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(spanned.exitCode, 0) << spanned.err;
    const std::string spanStem = spanned.out.substr(0, spanned.out.find("-HDMI-1.bmp\n"));
    EXPECT_EQ(spanned.out, spanStem + "-HDMI-1.bmp\n" + spanStem + "-DP-2.bmp\n");
    const BmpHeader span = ReadBmpHeader(spanStem + "-span.bmp");
    EXPECT_EQ(span.width, 6400);
    EXPECT_EQ(span.height, 2160);
    const std::string keyfile = ReadText(folder / "xdg/glib-2.0/settings/keyfile");
    EXPECT_NE(keyfile.find("file://" + spanStem + "-span.bmp"), std::string::npos) << keyfile;
    EXPECT_NE(keyfile.find("picture-options='spanned'"), std::string::npos) << keyfile;
    // The next make's picture takes its place; the spanning picture goes
    // with the rest of the make before.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const CliResult next = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::string nextStem = next.out.substr(0, next.out.find("-HDMI-1.bmp\n"));
    ASSERT_NE(nextStem, spanStem);
    EXPECT_TRUE(fs::exists(nextStem + "-span.bmp"));
    EXPECT_FALSE(fs::exists(spanStem + "-span.bmp"));
    EXPECT_FALSE(fs::exists(spanStem + "-DP-2.bmp"));

    // LXQt takes one picture: one file is made, and that is said.
    setenv("XDG_CURRENT_DESKTOP", "LXQt", 1);
    const CliResult set = RunCli({"make", "--set", "--config", config});
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    EXPECT_EQ(set.out.find("-HDMI-1"), std::string::npos) << set.out;
    EXPECT_NE(set.err.find("当前桌面不能为每个显示器分别设置墙纸。已改为生成并设置一个墙纸。"),
              std::string::npos)
        << set.err;

    // No monitor recorded and no display: one file, and why.
    WriteText(config, settings);
    const CliResult alone = RunCli({"make", "--config", config});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.out.find("-HDMI-1"), std::string::npos) << alone.out;
    EXPECT_NE(alone.err.find("找不到显示器"), std::string::npos) << alone.err;
}

// GNOME's fit is the user's: set to "spanned" for a file for each monitor,
// it comes back as it was once one picture for all is set again, and the
// record of it goes.
TEST(CliMake, TheUsersFitComesBackWhenOnePictureIsSetAgain) {
    Folder folder;
    fs::create_directory(folder.path / "walls");
    WriteText(folder / "walls/keep.txt", "the folder has a file");
    GnomeOnAKeyfile(folder);
    const auto fit = [] {
        const CliResult got = RunProgram(
            "/usr/bin/gsettings", {"get", "org.gnome.desktop.background", "picture-options"});
        return got.out;
    };
    ASSERT_EQ(RunProgram("/usr/bin/gsettings",
                         {"set", "org.gnome.desktop.background", "picture-options", "scaled"})
                  .exitCode,
              0);
    const std::string config = folder / "config.ini";
    const std::string settings = "[basic]\nsaveDir=" + folder / "walls/" + "\n";
    const std::string layout = "[screens]\nlayout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
                               "DP-2 1920,0 1280x720 1280x720 1 -\n";
    WriteText(config, settings + "perscreen=1\n" + layout);
    const CliResult each = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(each.exitCode, 0) << each.err;
    EXPECT_EQ(fit(), "'spanned'\n");
    EXPECT_NE(ReadText(config).find("fitbefore=contain\n"), std::string::npos) << ReadText(config);
    // Made again for each monitor: the fit on record stays the user's.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(RunCli({"make", "--set", "--config", config}).exitCode, 0);
    EXPECT_NE(ReadText(config).find("fitbefore=contain\n"), std::string::npos) << ReadText(config);

    std::string ini = ReadText(config);
    ini.replace(ini.find("perscreen=1"), 11, "perscreen=0");
    WriteText(config, ini);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const CliResult one = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(fit(), "'scaled'\n");
    EXPECT_NE(ReadText(config).find("fitbefore=\n"), std::string::npos) << ReadText(config);
}

// Of the wallpapers on record, only those Orvanel made in its own folder
// (the chosen one, however it is spelled) under the name it gives them are
// ever deleted; exported copies and files elsewhere are the user's. The
// record is the one beside config.ini; a config.ini from before it names
// the files made and set last, which are taken on record once, by the same
// rule. A file on record that has since been replaced is the user's.
TEST(CliMake, OnlyOrvanelsOwnWallpapersAreEverDeleted) {
    Folder folder;
    for (const char* sub : {"walls", "walls/sub", "Pictures"}) {
        fs::create_directory(folder.path / sub);
    }
    WriteText(folder / "walls/keep.txt", "the folder has a file");
    fs::create_directory_symlink(folder.path / "walls", folder.path / "walls-link");
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", (folder / "xdg").c_str(), 1);
    const std::string config = folder / "config.ini";
    const std::string settings = "[basic]\nsaveDir=" + folder / "walls/" + "\n";
    const auto bmp = [&](const std::string& path) {
        const CliResult made = RunCli({"render", "--out", path, "--config", config});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    };

    // An exported copy, then the daily make: the copy stays.
    WriteText(config, settings);
    const CliResult exported = RunCli({"make", "--config", config, "--out", folder / "Pictures/for-print.bmp"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const CliResult daily = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(daily.exitCode, 0) << daily.err;
    EXPECT_TRUE(fs::exists(folder / "Pictures/for-print.bmp"));

    struct Case {
        std::string recorded; // as config.ini holds it
        std::string file;     // the file it names
        bool deleted;
    } const cases[] = {
        {folder / "walls/2024111111.bmp", folder / "walls/2024111111.bmp", true},
        {folder / "walls-link/2024111112.bmp", folder / "walls/2024111112.bmp", true},
        {folder / "walls/for-print.bmp", folder / "walls/for-print.bmp", false},
        {folder / "walls/2024111113.png.bmp", folder / "walls/2024111113.png.bmp", false},
        {folder / "walls/sub/2024111114.bmp", folder / "walls/sub/2024111114.bmp", false},
        {folder / "Pictures/2024111115.bmp", folder / "Pictures/2024111115.bmp", false},
        {folder / "walls/../Pictures/2024111116.bmp", folder / "Pictures/2024111116.bmp", false},
        {"2024111117.bmp", folder / "walls/2024111117.bmp", false}, // relative to the folder run in
    };
    const fs::path cwd = fs::current_path();
    fs::current_path(folder.path / "walls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        bmp(c.file);
        WriteText(config, settings + "[pos]\nlastsavedpic=" + c.recorded +
                              "\nlastsetpic=" + c.recorded + "\n");
        fs::remove(folder / ".config.ini.wallpapers");
        const CliResult run = RunCli({"make", "--set", "--config", config});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(!fs::exists(c.file), c.deleted);
    }
    fs::current_path(cwd);

    const CliResult shown = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::string replaced = Lines(shown.out).at(0);
    fs::remove(replaced);
    bmp(replaced);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(RunCli({"make", "--set", "--config", config}).exitCode, 0);
    EXPECT_TRUE(fs::exists(replaced));
}

// A chosen picture that cannot be used (on a drive that is not mounted,
// deleted, cut short, claiming a size beyond the limits): make --set fails
// and says which picture, the wallpaper on the desktop and its file stay,
// and status says the refresh failed and why. Never the built-in picture
// in its place.
TEST(CliMake, AChosenPictureThatCannotBeUsedStopsTheRefresh) {
    Folder folder;
    fs::create_directory(folder.path / "walls");
    WriteText(folder / "walls/keep.txt", "the folder has a file");
    GnomeOnAKeyfile(folder);
    const std::string config = folder / "config.ini";
    const std::string settings = "[basic]\nsaveDir=" + folder / "walls/" + "\n";
    const CliResult picture = RunCli({"render", "--out", folder / "photo.png"});
    ASSERT_EQ(picture.exitCode, 0) << picture.err;
    WriteText(config, settings + "[pos]\nlastPic=" + folder / "photo.png" + "\n");
    const CliResult first = RunCli({"make", "--set", "--config", config});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string shown = Lines(first.out).at(0);
    const std::string keyfile = folder / "xdg/glib-2.0/settings/keyfile";
    const std::string desktopBefore = ReadText(keyfile);
    ASSERT_NE(desktopBefore.find(shown), std::string::npos);

    WriteText(folder / "cut.png", ReadText(folder / "photo.png").substr(0, 200));
    const struct {
        const char* what;
        std::string path;
    } rows[] = {
        {"missing", folder / "gone.jpg"},
        {"on a drive not mounted", "/media/usb-not-there/holiday.jpg"},
        {"cut short", folder / "cut.png"},
        {"beyond the limits", ORVANEL_FUZZ_CORPUS "/picture/claims-huge.bmp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string ini = ReadText(config);
        ini.replace(ini.find("lastPic="), ini.find('\n', ini.find("lastPic=")) - ini.find("lastPic="),
                    "lastPic=" + row.path);
        WriteText(config, ini);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        const CliResult run = RunCli({"make", "--set", "--config", config});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(fs::path(row.path).filename().string()), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(fs::exists(shown));
        EXPECT_EQ(ReadText(keyfile), desktopBefore);
        const CliResult status = RunCli({"auto-update", "status", "--config", config});
        EXPECT_NE(status.out.find("，失败：生成失败！原因是：选定的背景图片无法使用。"),
                  std::string::npos)
            << status.out;
        EXPECT_NE(status.out.find(fs::path(row.path).filename().string()), std::string::npos)
            << status.out;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path / "walls"), fs::directory_iterator()),
              2);
}

// Two monitors as the window records them, the calendar kept on the wide
// one: 1680 x 1050 there shows rows 171 to 878 (the box's top at 2565 twips).
const std::string kRecordedScreens = "[screens]\nlayout=HDMI-1 0,0 1920x1080 1920x1080 1 primary; "
                                     "DP-2 1920,0 2560x1080 2560x1080 1 -\nwindow=DP-2\n";

// A session with no display and no desktop whose fit can be read, PATH
// holding `tools` first when given.
void NoDisplay(const std::string& tools = {}) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("XDG_SESSION_DESKTOP");
    unsetenv("DESKTOP_SESSION");
    static const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (tools.empty() ? path : tools + ":" + path).c_str(), 1);
}

TEST(CliMake, KeepsTheCalendarWhereTheRecordedMonitorShowsIt) {
    NoDisplay();
    struct Row {
        const char* what;
        std::string ini;
        const char* box;    // where it is drawn, as render --box takes it
        const char* stored; // what config.ini has after the make
    };
    const Row rows[] = {
        {"the default box, moved down into the part shown", kRecordedScreens, "3360,2565,7000,3210",
         "x=3360\ny=2565\nwidth=7000\nheight=3210\n"},
        {"a box inside it, drawn as stored", kRecordedScreens + "[pos]\nx=900\ny=3000.5\n",
         "900,3000.5,7000,3210", "x=900\ny=3000.5\n"},
        {"a desktop that shows all of the picture", kRecordedScreens + "fit=contain\n",
         "3360,0,7000,3210", "x=3360\ny=0\nwidth=7000\nheight=3210\n"},
        {"no monitor recorded", "", "3360,0,7000,3210", "x=3360\ny=0\nwidth=7000\nheight=3210\n"},
    };
    for (const Row& row : rows) {
        Folder folder;
        WriteText(folder / "config.ini", row.ini);
        const CliResult made =
            RunCli({"make", "--config", folder / "config.ini", "--out", folder / "made.bmp"});
        ASSERT_EQ(made.exitCode, 0) << row.what << ": " << made.err;
        // The very wallpaper render draws for that box.
        const CliResult drawn = RunCli({"render", "--config", folder / "config.ini", "--box",
                                        row.box, "--out", folder / "drawn.bmp"});
        ASSERT_EQ(drawn.exitCode, 0) << row.what << ": " << drawn.err;
        EXPECT_TRUE(ReadText(folder / "made.bmp") == ReadText(folder / "drawn.bmp")) << row.what;
        const std::string ini = ReadText(folder / "config.ini");
        EXPECT_NE(ini.find(row.stored), std::string::npos) << row.what << ":\n" << ini;
    }
}

TEST(CliMake, AsksTheDesktopForItsFit) {
    // GNOME's picture-options through a gsettings of the test's own.
    Folder folder;
    fs::create_directory(folder.path / "tools");
    WriteText(folder / "tools/gsettings",
              "#!/bin/sh\n[ \"$1 $3\" = 'get picture-options' ] && echo \"'scaled'\"\nexit 0\n");
    fs::permissions(folder / "tools/gsettings", fs::perms::owner_all);
    NoDisplay(folder / "tools");
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    WriteText(folder / "config.ini", kRecordedScreens);
    const CliResult made =
        RunCli({"make", "--config", folder / "config.ini", "--out", folder / "made.bmp"});
    NoDisplay();
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Scaled to fit: all of the picture shows, the box stays at the top.
    EXPECT_NE(ReadText(folder / "config.ini").find("x=3360\ny=0\n"), std::string::npos)
        << ReadText(folder / "config.ini");
}

TEST(CliScreens, ListsTheMonitorsForScripts) {
    NoDisplay();
    Folder folder;
    WriteText(folder / "config.ini", kRecordedScreens);
    const CliResult stored = RunCli({"screens", "--stored", "--config", folder / "config.ini"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out, "HDMI-1\t0,0\t1920x1080\t1920x1080\t1\tprimary\n"
                          "DP-2\t1920,0\t2560x1080\t2560x1080\t1\t-\n");

    WriteText(folder / "config.ini", "");
    const CliResult none = RunCli({"screens", "--stored", "--config", folder / "config.ini"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.empty());
    EXPECT_NE(none.err.find("没有记录显示器"), std::string::npos) << none.err;

    const CliResult noDisplay = RunCli({"screens"});
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_TRUE(noDisplay.out.empty());
    EXPECT_NE(noDisplay.err.find("没有可用的显示"), std::string::npos) << noDisplay.err;

    // A display that is named but not there: a message, not an abort.
    setenv("DISPLAY", ":9999", 1);
    const CliResult gone = RunCli({"screens"});
    NoDisplay();
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.err.find("无法连接到显示（xcb）"), std::string::npos) << gone.err;
}

TEST(CliRender, ExtrasFromTheConfigReachTheDrawing) {
    // restmarks, festivals and the observatory's calendar from config.ini,
    // and rest-days.txt beside it with a schedule of 2080 (春节 from 01-22,
    // the observatory's new year, and 国庆节): the trace shows the marks and
    // names, and --date reaches as far as the observatory's calendar does.
    Folder folder;
    WriteText(folder / "config.ini", "[basic]\nrestmarks=1\nfestivals=1\ncalendar=observatory\n");
    WriteText(folder / "rest-days.txt",
              "2080-01-22\t休\t春节\n2080-10-01\t休\t国庆节\n2080-10-09\t班\t国庆节\n");
    const CliResult run = RunCli({"render", "--out", folder / "wall.png", "--date", "2080-10-01",
                                  "--config", folder / "config.ini", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const auto has = [&lines](const std::string& ending) {
        return std::any_of(lines.begin(), lines.end(), [&ending](const std::string& line) {
            return line.starts_with("text\t") && line.ends_with(ending);
        });
    };
    EXPECT_TRUE(has("\t国庆节"));
    EXPECT_TRUE(has("\t班"));
    EXPECT_TRUE(run.err.empty()) << run.err;

    // A rest-days.txt over 1 MB is no list of days: the drawing goes on
    // with the shipped schedule alone, and says so.
    WriteText(folder / "rest-days.txt",
              "2080-10-09\t班\t国庆节\n#" + std::string(1024 * 1024, 'x') + "\n");
    const CliResult large = RunCli({"render", "--out", folder / "wall.png", "--date", "2080-10-01",
                                    "--config", folder / "config.ini", "--trace"});
    ASSERT_EQ(large.exitCode, 0) << large.err;
    EXPECT_EQ(large.err,
              "警告：节假日安排文件“" + folder / "rest-days.txt" +
                  "”超过 1 MB，不是节假日安排；程序不读取它，现在只用内置的节假日安排。\n");
    const std::vector<std::string> largeLines = Lines(large.out);
    EXPECT_FALSE(std::any_of(largeLines.begin(), largeLines.end(), [](const std::string& line) {
        return line.starts_with("text\t") && line.ends_with("\t班");
    }));
    fs::remove(folder / "rest-days.txt");

    // Without the observatory's calendar, 2080 is out of range.
    WriteText(folder / "config.ini", "[basic]\nrestmarks=1\n");
    const CliResult table = RunCli({"render", "--out", folder / "wall.png", "--date", "2080-10-01",
                                    "--config", folder / "config.ini"});
    EXPECT_EQ(table.exitCode, 2);
    EXPECT_NE(table.err.find("1900-01 至 2050-01"), std::string::npos) << table.err;
    // A month partly inside the table draws, its other days without a
    // caption: 2050-01-23 on is past the circulated table.
    const CliResult edge = RunCli({"render", "--out", folder / "wall.png", "--date", "2050-01-31",
                                   "--config", folder / "config.ini", "--trace"});
    ASSERT_EQ(edge.exitCode, 0) << edge.err;
    const std::vector<std::string> edgeLines = Lines(edge.out);
    const auto day23 = std::find_if(edgeLines.begin(), edgeLines.end(), [](const std::string& l) {
        return l.starts_with("text\t") && l.ends_with("\t 23 ");
    });
    ASSERT_NE(day23, edgeLines.end());
    ASSERT_NE(day23 + 1, edgeLines.end());
    EXPECT_TRUE((day23 + 1)->ends_with("\t")) << *(day23 + 1); // an empty caption
}

TEST(CliDrawing, ABoxTooSmallForItsTextsIsSaidAndKept) {
    // 100 x 50 px holds no month at the default size: make and render draw
    // it as stored (the file matches the stored place) and say so; a box
    // given large enough, or a stored one that is, draws without a word.
    Folder folder;
    WriteText(folder / "config.ini", "[pos]\nwidth=1500\nheight=750\n");
    const std::string warning = "警告：日历框（100 x 50 像素）小于文字所需的 ";
    const CliResult render = RunCli({"render", "--out", folder / "wall.bmp", "--config",
                                     folder / "config.ini"});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    EXPECT_TRUE(render.err.starts_with(warning)) << render.err;
    EXPECT_EQ(Lines(render.err).size(), 1u) << render.err;
    const CliResult make = RunCli({"make", "--out", folder / "made.bmp", "--config",
                                   folder / "config.ini"});
    ASSERT_EQ(make.exitCode, 0) << make.err;
    EXPECT_TRUE(make.err.starts_with(warning)) << make.err;
    EXPECT_NE(ReadText(folder / "config.ini").find("width=1500\nheight=750\n"),
              std::string::npos);

    const CliResult given = RunCli({"render", "--out", folder / "wall.bmp", "--box",
                                    "0,0,7000,3210", "--config", folder / "config.ini"});
    ASSERT_EQ(given.exitCode, 0) << given.err;
    EXPECT_TRUE(given.err.empty()) << given.err;
    WriteText(folder / "config.ini", "[pos]\nwidth=7000\nheight=3210\n");
    const CliResult stored = RunCli({"make", "--out", folder / "made.bmp", "--config",
                                     folder / "config.ini"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_TRUE(stored.err.empty()) << stored.err;
}

namespace {

// The 休 and 班 marks render draws in February 2027, by day: the day
// number, its caption, then the day's mark if it has one.
std::map<int, std::string> February2027Marks(const Folder& folder) {
    const CliResult run = RunCli({"render", "--out", folder / "wall.png", "--date", "2027-02-01",
                                  "--config", folder / "config.ini", "--trace"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<int, std::string> found;
    int day = 0;
    for (const std::string& line : Lines(run.out)) {
        if (!line.starts_with("text\t")) {
            continue;
        }
        const std::string text = line.substr(line.rfind('\t') + 1);
        if (text == "休" || text == "班") {
            found[day] = text;
        } else if (text == (day + 1 == 1 ? "1" : " " + std::to_string(day + 1) + " ")) {
            ++day;
        }
    }
    EXPECT_EQ(day, 28);
    return found;
}

// What the 2027 schedule of tests/engine/data marks in February: 休 on the
// 6th to the 13th and 班 on the 20th.
std::map<int, std::string> February2027Schedule() {
    std::map<int, std::string> expected;
    for (int d = 6; d <= 13; ++d) {
        expected[d] = "休";
    }
    expected[20] = "班";
    return expected;
}

} // namespace

TEST(CliRender, AnImportedScheduleMarksItsDays) {
    // Before the import, 2027 is a year without a known schedule: no marks.
    // After it, February 2027 has its marks, and no others.
    Folder folder;
    WriteText(folder / "config.ini", "[basic]\nrestmarks=1\n");
    EXPECT_TRUE(February2027Marks(folder).empty());
    const CliResult import = RunCli({"rest-days", "import", ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics",
                                     "--config", folder / "config.ini"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(February2027Marks(folder), February2027Schedule());
}

TEST(CliRestDays, AFeedOnThisMachineBringsNextYearsSchedule) {
    // A feed served on 127.0.0.1 with the 2027 schedule: after `rest-days
    // update`, day prints 休 for 2027-02-10 and the drawing marks the month;
    // a feed that then fails keeps what came before and says why.
    Folder folder;
    const feedtest::FeedServerProcess server(ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics");
    const std::string config = folder / "config.ini";
    const auto subscribe = [&](const std::string& path) {
        WriteText(config, "[basic]\nrestmarks=1\n[restdays]\nfeed=" + server.Url(path) + "\n");
    };
    subscribe("/feed");
    const auto dayText = [&] {
        const CliResult run = RunCli({"day", "2027-02-10", "--config", config});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    EXPECT_NE(dayText().find("放假安排：未收录该年的放假安排"), std::string::npos);

    const CliResult update = RunCli({"rest-days", "update", "--config", config});
    ASSERT_EQ(update.exitCode, 0) << update.err;
    EXPECT_EQ(update.out, "已更新节假日安排：2027 年\n");
    EXPECT_NE(dayText().find("放假安排：休（春节）"), std::string::npos) << dayText();
    EXPECT_EQ(February2027Marks(folder), February2027Schedule());
    EXPECT_TRUE(fs::exists(folder / "rest-days-feed.txt"));
    EXPECT_FALSE(fs::exists(folder / "rest-days.txt")) << "the user's file is the user's";

    const CliResult status = RunCli({"auto-update", "status", "--config", config});
    EXPECT_NE(status.out.find("节假日安排订阅：" + server.Url("/feed") + "\n"), std::string::npos)
        << status.out;
    EXPECT_NE(status.out.find("已更新节假日安排：2027 年"), std::string::npos) << status.out;

    subscribe("/missing");
    const CliResult failed = RunCli({"rest-days", "--config", config, "update"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "错误：更新节假日安排失败：服务器回答 HTTP 404 Not Found；原有的安排保持不变\n");
    EXPECT_NE(dayText().find("放假安排：休（春节）"), std::string::npos);
    EXPECT_NE(RunCli({"auto-update", "status", "--config", config}).out.find("HTTP 404"),
              std::string::npos);
}

TEST(CliCommandLine, DrawingCommandsTakeConfigBeforeOrAfterThemselves) {
    Folder folder;
    WriteText(folder / "config.ini", "[basic]\nfontsize=15\n[pos]\nx=1500\ny=300\n");
    const std::string config = folder / "config.ini";
    // The trace shows the stored font size and box, so each line read
    // this config.ini.
    const std::vector<std::vector<std::string>> renders = {
        {"render", "--out", folder / "a.png", "--date", "2010-05-14", "--trace", "--config",
         config},
        {"--config", config, "render", "--out", folder / "b.png", "--date", "2010-05-14",
         "--trace"},
        {"render", "--trace", "--config", config, "--date", "2010-05-14", "--out",
         folder / "c.png"},
    };
    const CliResult first = RunCli(renders.front());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("\t15\t"), std::string::npos) << first.out;
    for (const auto& line : renders) {
        const CliResult run = RunCli(line);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, first.out);
    }
    EXPECT_EQ(ReadText(folder / "a.png"), ReadText(folder / "c.png"));

    const CliResult made = RunCli({"--config", config, "make", "--out", folder / "w.bmp"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, folder / "w.bmp" + "\n");
    EXPECT_NE(ReadText(config).find("lastsavedpic=" + folder / "w.bmp"), std::string::npos);

    const CliResult status = RunCli({"auto-update", "status", "--config", config});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    for (const auto& line :
         std::vector<std::vector<std::string>>{{"--config", config, "auto-update", "status"},
                                               {"auto-update", "--config", config, "status"}}) {
        const CliResult run = RunCli(line);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status.out);
    }
}

TEST(CliCommandLine, DrawingCommandsRefuseWhatTheyDoNotTake) {
    Folder folder;
    const std::string out = folder / "out.bmp";
    const std::string config = folder / "config.ini";
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } const cases[] = {
        // They draw with the table config.ini chooses.
        {{"render", "--out", out, "--calendar", "observatory"}, "选项“--calendar”无法识别"},
        {{"--calendar", "observatory", "make", "--out", out}, "选项“--calendar”无法识别"},
        {{"auto-update", "status", "--calendar", "table"}, "选项“--calendar”无法识别"},
        {{"--out", out, "render"}, "选项“--out”不是全局选项，须放在子命令之后"},
        {{"--set", "make"}, "选项“--set”不是全局选项，须放在子命令之后"},
        {{"render", "--out", out, "--out", folder / "again.bmp"}, "选项“--out”只能给出一次"},
        {{"--config", config, "make", "--out", out, "--config", config},
         "选项“--config”只能给出一次"},
        {{"make", "--set", "--set", "--out", out}, "选项“--set”只能给出一次"},
        {{"make", "today", "--out", out}, "多余的参数“today”"},
        {{"render", "--out", out, "--extra"}, "选项“--extra”无法识别"},
        {{"auto-update", "status", "on", "--config", config}, "多余的参数“on”"},
        {{"auto-update", "--config", config}, "auto-update 需要一个参数"},
    };
    for (const Case& c : cases) {
        const CliResult run = RunCli(c.args);
        SCOPED_TRACE(c.error);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(run.err.rfind(std::string("错误：") + c.error, 0), 0U) << run.err;
    }
    // Refused before anything was made or written.
    EXPECT_TRUE(fs::is_empty(folder.path));
}

// The session's variables for one run, restored afterwards.
class SessionVariables {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~SessionVariables() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name,
                            value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Drawing needs no display: a QT_QPA_PLATFORM that names one which is not
// there (a Wayland without its compositor, X without DISPLAY) still draws,
// the same picture as offscreen. The desktop's tools that make --set starts
// see the session's variables untouched.
TEST(CliDrawing, AForeignQtPlatformNeitherStopsTheDrawingNorReachesTheDesktopTools) {
    Folder folder;
    const std::string config = folder / "config.ini";
    const auto render = [&](const std::string& out) {
        return RunCli({"render", "--out", out, "--date", "2010-05-14", "--config", config});
    };
    std::string offscreen;
    {
        SessionVariables session;
        session.Set("QT_QPA_PLATFORM", "offscreen");
        ASSERT_EQ(render(folder / "offscreen.bmp").exitCode, 0);
        offscreen = ReadText(folder / "offscreen.bmp");
        ASSERT_FALSE(offscreen.empty());
    }
    struct Case {
        const char* platform;
        const char* display;
        const char* waylandDisplay;
    } const cases[] = {
        {"wayland", nullptr, "no-such-compositor"},
        {"xcb", nullptr, nullptr},
        {"xcb", ":4711", nullptr}, // a display nobody serves
        {"wayland;xcb", nullptr, "no-such-compositor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        SessionVariables session;
        session.Set("QT_QPA_PLATFORM", c.platform);
        session.Set("DISPLAY", c.display);
        session.Set("WAYLAND_DISPLAY", c.waylandDisplay);
        session.Set("XDG_RUNTIME_DIR", folder.path.c_str());
        const std::string out = folder / "foreign.bmp";
        const CliResult run = render(out);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(ReadText(out) == offscreen) << "another picture than offscreen draws";
        fs::remove(out);
    }

    // make --set on sway: swaymsg, a stand-in, writes down the variables it
    // was started with.
    fs::create_directory(folder.path / "bin");
    const std::string seen = folder / "seen.txt";
    WriteText(folder / "bin/swaymsg",
              "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"${QT_QPA_PLATFORM-unset}\" "
              "\"${WAYLAND_DISPLAY-unset}\" \"${DISPLAY-unset}\" \"${XDG_RUNTIME_DIR-unset}\" > '" +
                  seen + "'\n");
    fs::permissions(folder / "bin/swaymsg", fs::perms::owner_all);
    SessionVariables session;
    session.Set("PATH", (folder / "bin:/usr/bin:/bin").c_str());
    session.Set("XDG_CURRENT_DESKTOP", "sway");
    session.Set("QT_QPA_PLATFORM", "wayland");
    session.Set("WAYLAND_DISPLAY", "wayland-7");
    session.Set("DISPLAY", ":7");
    session.Set("XDG_RUNTIME_DIR", folder.path.c_str());
    const CliResult set =
        RunCli({"make", "--set", "--config", config, "--out", folder / "set.bmp"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(ReadText(seen), "wayland|wayland-7|:7|" + folder.path.string() + "\n");
}

namespace {

// A 24-bit BMP of one colour.
void WriteFlatBmp(const std::string& path, int width, int height, int r, int g, int b) {
    const int row = (width * 3 + 3) / 4 * 4;
    std::string data(54 + static_cast<std::size_t>(row) * height, '\0');
    const auto put = [&data](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            data[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    data[0] = 'B';
    data[1] = 'M';
    put(2, static_cast<std::uint32_t>(data.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y) * row + x * 3;
            data[at] = static_cast<char>(b);
            data[at + 1] = static_cast<char>(g);
            data[at + 2] = static_cast<char>(r);
        }
    }
    WriteText(path, data);
}

// WCAG 2's luminance of "R,G,B", worked out here.
double LuminanceOf(const std::string& rgb) {
    const std::vector<std::string> parts = Split(rgb, ',');
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
        const double c = std::stoi(parts[i]) / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

} // namespace

// On a black picture the default blue days are too dark (2.4:1) and the
// red Sundays and grey lines fine; the proposal's text colours reach 4.5:1
// against black and its line colour 3:1, the config's box deciding where.
// A box off the picture and a missing picture fail in Chinese.
TEST(CliContrast, MeasuresEachColourAndProposesReadableOnes) {
    Folder folder;
    WriteFlatBmp(folder / "black.bmp", 600, 300, 0, 0, 0);
    WriteText(folder / "config.ini", "[pos]\nx=900\ny=600\n");
    const CliResult run = RunCli({"contrast", "--picture", folder / "black.bmp", "--config",
                                  folder / "config.ini", "--date", "2027-01-13"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "sundaycolor 255,0,0 5.2");
    EXPECT_EQ(lines[1], "othercolor 0,0,255 2.4");
    EXPECT_EQ(lines[2], "linecolor 182,189,210 11.1");
    const std::vector<std::string> proposal = Split(lines[3], ' ');
    ASSERT_EQ(proposal.size(), 4u) << lines[3];
    EXPECT_EQ(proposal[0], "proposal");
    const char* keys[] = {"sundaycolor=", "othercolor=", "linecolor="};
    const double targets[] = {4.5, 4.5, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(proposal[i + 1].starts_with(keys[i])) << lines[3];
        const double ratio =
            (LuminanceOf(proposal[i + 1].substr(std::string(keys[i]).size())) + 0.05) / 0.05;
        EXPECT_GE(ratio, targets[i]) << proposal[i + 1];
    }

    WriteText(folder / "config.ini", "[pos]\nx=90000\ny=600\n");
    const CliResult off = RunCli({"contrast", "--picture", folder / "black.bmp", "--config",
                                  folder / "config.ini"});
    EXPECT_EQ(off.exitCode, 1);
    EXPECT_NE(off.err.find("完全在背景图片（600 × 300 像素）之外"), std::string::npos) << off.err;
    EXPECT_TRUE(off.out.empty());
    const CliResult missing = RunCli({"contrast", "--picture", folder / "none.bmp", "--config",
                                      folder / "config.ini"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("不存在"), std::string::npos) << missing.err;
}
