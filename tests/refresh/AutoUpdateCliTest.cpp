// orvanel-cli auto-update and the record `make --set` keeps, run as the
// user runs them, with a home of the test's own. systemctl is a stand-in
// that finds no user manager, so nothing reaches the real one; whether the
// timer or the login entry is installed follows this machine (systemd or
// not), as it does for the user.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/RunCli.h"
#include "tests/support/TempFolder.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every entry under root, relative to it.
std::vector<std::string> Tree(const fs::path& root) {
    std::vector<std::string> entries;
    if (fs::exists(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            entries.push_back(fs::relative(entry.path(), root).string());
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

class AutoUpdateCli : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "bin");
        WriteBytes(folder / "bin/systemctl",
                   "#!/bin/sh\necho \"$*\" >>\"" + (folder / "systemctl.log").string() +
                       "\"\necho 'Failed to connect to bus: No medium found' >&2\nexit 1\n");
        ::chmod((folder / "bin/systemctl").c_str(), 0755);
        setenv("PATH", ((folder / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
        setenv("HOME", (folder / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "home/data").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // A desktop the refresh can set; turning it on asks for one.
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    }

    fs::path configHome() const { return folder / "home/config"; }
    std::string ini() const { return (folder / "config.ini").string(); }

    TempFolder folder;
};

} // namespace

TEST_F(AutoUpdateCli, OnStatusOffRoundTrip) {
    const bool systemd = fs::is_directory("/run/systemd/system");

    CliResult status = RunCli({"auto-update", "status", "--config", ini()});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(status.out,
              "每天自动更新墙纸：已关闭\n上次更新：尚未运行过\n节假日安排订阅：未订阅\n");

    const CliResult on = RunCli({"auto-update", "on", "--config", ini()});
    ASSERT_EQ(on.exitCode, 0) << on.err;
    status = RunCli({"auto-update", "status", "--config", ini()});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    // The command runs this very orvanel-cli with the settings file given.
    std::string command = "\"";
    command += fs::canonical(ORVANEL_CLI).string();
    command += "\" make --set --config \"";
    command += ini();
    command += '"';
    EXPECT_TRUE(Contains(status.out, "运行的命令：" + command + "\n")) << status.out;
    if (systemd) {
        EXPECT_TRUE(Contains(on.out, "下次登录后生效")) << on.out;
        EXPECT_TRUE(Contains(status.out, "已开启（systemd 用户定时器")) << status.out;
        EXPECT_TRUE(fs::is_symlink(configHome() / "systemd/user/timers.target.wants/"
                                                  "orvanel-auto-update.timer"));
    } else {
        EXPECT_TRUE(Contains(on.out, "本系统没有 systemd")) << on.out;
        EXPECT_TRUE(Contains(status.out, "本系统没有 systemd")) << status.out;
        EXPECT_EQ(Tree(configHome()),
                  (std::vector<std::string>{"autostart", "autostart/orvanel-auto-update.desktop"}));
    }

    const CliResult off = RunCli({"auto-update", "off", "--config", ini()});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(off.out, "已关闭每天自动更新墙纸。\n");
    EXPECT_EQ(Tree(configHome()), std::vector<std::string>{});
    status = RunCli({"auto-update", "status", "--config", ini()});
    EXPECT_TRUE(Contains(status.out, "已关闭")) << status.out;
}

// `make --set` records every run, so that status can tell how the last
// refresh went, with systemd or without.
TEST_F(AutoUpdateCli, StatusShowsHowTheLastRefreshWent) {
    setenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_DESKTOP");
    unsetenv("DESKTOP_SESSION");
    const std::string out = (folder / "wall.bmp").string();
    const CliResult refused = RunCli({"make", "--set", "--config", ini(), "--out", out});
    ASSERT_EQ(refused.exitCode, 1);
    CliResult status = RunCli({"auto-update", "status", "--config", ini()});
    EXPECT_TRUE(Contains(status.out, "，失败：墙纸已生成，但未能将其设置为桌面背景")) << status.out;

    // A run that cannot even make the file is recorded too: the folder
    // chosen for the wallpapers is gone.
    WriteBytes(ini(), "[basic]\nsaveDir=" + (folder / "gone/").string() + "\n");
    const CliResult nowhere = RunCli({"make", "--set", "--config", ini()});
    ASSERT_EQ(nowhere.exitCode, 1);
    status = RunCli({"auto-update", "status", "--config", ini()});
    EXPECT_TRUE(Contains(status.out, "，失败：没有可用的保存位置")) << status.out;

    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    const CliResult set = RunCli({"make", "--set", "--config", ini(), "--out", out});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    status = RunCli({"auto-update", "status", "--config", ini()});
    EXPECT_TRUE(Contains(status.out, "，成功\n")) << status.out;
    const std::string config = ReadBytes(ini());
    EXPECT_TRUE(Contains(config, "lastsetpic=" + out + "\n")) << config;

    // A make without --set is no refresh and leaves the record alone.
    const std::string before = ReadBytes(ini()).substr(ReadBytes(ini()).find("[autoupdate]"));
    ASSERT_EQ(RunCli({"make", "--config", ini(), "--out", out}).exitCode, 0);
    EXPECT_EQ(ReadBytes(ini()).substr(ReadBytes(ini()).find("[autoupdate]")), before);
    unsetenv("GSETTINGS_BACKEND");
    unsetenv("XDG_CURRENT_DESKTOP");
}

// on checks first that make --set could do its work in this session, and
// says what to do first when it could not; nothing is installed then.
TEST_F(AutoUpdateCli, OnIsRefusedWhenTheRefreshCouldNotWork) {
    struct Case {
        const char* what;
        std::string ini;     // config.ini's text
        const char* desktop; // XDG_CURRENT_DESKTOP; nullptr: unset
        std::string said;
    } const cases[] = {
        {"a chosen folder that is gone", "[basic]\nsaveDir=" + (folder / "gone/").string() + "\n",
         "GNOME", "已不存在或是空的"},
        {"no desktop session", "", nullptr, "不认识当前的桌面（XDG_CURRENT_DESKTOP：未设置）"},
        {"a desktop nobody knows, without a display", "", "NoSuchDesktop",
         "不认识当前的桌面（XDG_CURRENT_DESKTOP：“NoSuchDesktop”）"},
        // The desktop's own tool: missing, or there but not reaching it.
        {"KDE without plasmashell", "", "KDE", "KDE Plasma 桌面的墙纸要用 plasmashell 设置，但找不到它"},
        {"sway with a swaymsg that reaches no sway", "", "sway", "swaymsg 无法连接 sway"},
        {"a bare X session without feh", "", "", "X11 桌面的墙纸要用 feh 设置，但找不到它"},
    };
    // Only the stand-ins on PATH: no desktop's tools of this machine.
    setenv("PATH", (folder / "bin").c_str(), 1);
    WriteBytes(folder / "bin/swaymsg", "#!/bin/sh\necho 'Unable to connect to sway' >&2\nexit 1\n");
    ::chmod((folder / "bin/swaymsg").c_str(), 0755);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_DESKTOP");
    unsetenv("DESKTOP_SESSION");
    unsetenv("XDG_SESSION_TYPE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(ini(), c.ini);
        if (c.desktop != nullptr && *c.desktop != '\0') {
            setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
        } else {
            unsetenv("XDG_CURRENT_DESKTOP");
        }
        // "": an X display and no desktop's name.
        if (c.desktop != nullptr && *c.desktop == '\0') {
            setenv("DISPLAY", ":99", 1);
        } else {
            unsetenv("DISPLAY");
        }
        const CliResult on = RunCli({"auto-update", "on", "--config", ini()});
        EXPECT_EQ(on.exitCode, 1);
        EXPECT_TRUE(on.out.empty()) << on.out;
        EXPECT_TRUE(Contains(on.err, "无法开启每天自动更新墙纸：")) << on.err;
        EXPECT_TRUE(Contains(on.err, c.said)) << on.err;
        EXPECT_EQ(Tree(configHome()), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(folder / "systemctl.log"));
    }
}

// A timer the user masked is reported as masked, not as on.
TEST_F(AutoUpdateCli, StatusReportsAMaskedTimer) {
    fs::create_directories(configHome() / "systemd/user");
    fs::create_symlink("/dev/null", configHome() / "systemd/user/orvanel-auto-update.timer");
    const CliResult status = RunCli({"auto-update", "status", "--config", ini()});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_TRUE(status.out.starts_with("每天自动更新墙纸：定时器已被屏蔽")) << status.out;
    const CliResult on = RunCli({"auto-update", "on", "--config", ini()});
    EXPECT_EQ(on.exitCode, 1);
    EXPECT_TRUE(Contains(on.err, "systemctl --user unmask")) << on.err;
    EXPECT_TRUE(fs::is_symlink(configHome() / "systemd/user/orvanel-auto-update.timer"));
}

TEST_F(AutoUpdateCli, BadUseIsRefused) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"auto-update"},
                                                 {"auto-update", "maybe"},
                                                 {"auto-update", "on", "--frobnicate"},
                                                 {"auto-update", "on", "--config"}}) {
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(Tree(configHome()), std::vector<std::string>{});
}
