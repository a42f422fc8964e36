// orvanel-cli render and make, run as the user would run them: what they
// write, what they print, and how they fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/RunCli.h"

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
    struct Case {
        std::vector<std::string> args;
        std::string named; // the bad argument, as the message must show it
    } const cases[] = {
        {{"--box", "1,2,3"}, "1,2,3"},
        {{"--box", "1,2,x,4"}, "1,2,x,4"},
        {{"--inner", "100"}, "100"},
        {{"--picture", folder / "missing.jpg"}, "missing.jpg"},
        {{"--picture", folder / "notes.jpg"}, "notes.jpg"},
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
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.named;
        EXPECT_FALSE(fs::exists(folder / "out.bmp")) << c.named;
    }

    const CliResult noOut = RunCli({"render"});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_NE(noOut.err.find("--out"), std::string::npos);

    // An output that cannot be written leaves nothing behind.
    const CliResult unwritable = RunCli(
        {"render", "--out", folder / "no such folder/out.bmp", "--config", folder / "config.ini"});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("out.bmp"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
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
    EXPECT_FALSE(fs::exists(folder / "a.bmp")); // b is on the desktop: a can go
}

TEST(CliRender, ExtrasFromTheConfigReachTheDrawing) {
    // restmarks, festivals and the observatory's calendar from config.ini,
    // and rest-days.txt beside it: the trace shows the marks and names, and
    // --date reaches as far as the observatory's calendar does.
    Folder folder;
    WriteText(folder / "config.ini", "[basic]\nrestmarks=1\nfestivals=1\ncalendar=observatory\n");
    WriteText(folder / "rest-days.txt", "2080-10-09\t班\t国庆节\n");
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
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("不存在"), std::string::npos) << missing.err;
}
