// How each desktop family says it fits its wallpaper to a monitor, read
// through stand-in tools (gsettings, xfconf-query) and a Plasma applets file
// of the test's own; and the monitors as `orvanel-cli screens` hands them
// over.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <optional>

#include "platform/Screens.h"
#include "platform/desktops/PlasmaWallpaper.h"
#include "tests/platform/WallpaperStandIns.h"

using namespace Qt::StringLiterals;

namespace {

using namespace wallpaper_test;

std::string Name(std::optional<WallpaperFit> fit) {
    return fit ? std::string(FitName(*fit)) : std::string("(unknown)");
}

class DesktopFit : public WallpaperStandIns {
protected:
    std::optional<WallpaperFit> Fit(const Vars& vars, const QString& screen = u"HDMI-1"_s) {
        DesktopServices services;
        services.environment = Environment(vars);
        services.programs = std::make_unique<QProcessRunner>(services.environment);
        services.plasma = std::make_unique<FakePlasma>(&plasmaScript_);
        services.deepin = std::make_unique<FakeDeepin>(&deepin_);
        return CreateFamilyWallpaper(std::move(services))->DesktopFit(screen);
    }

    void Fresh() {
        QFile::remove(LogPath());
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
    }
};

TEST_F(DesktopFit, GnomesLineReadsPictureOptionsOfItsOwnSchema) {
    // 'spanned' as each desktop shows it (seen on the real ones): GNOME's
    // shell stretches the picture to the monitors' box, MATE's desktop fits
    // it inside.
    struct Family {
        const char* desktop;
        const char* schema;
        WallpaperFit spanned;
    };
    const Family families[] = {
        {"GNOME", "org.gnome.desktop.background", WallpaperFit::Span},
        {"X-Cinnamon", "org.cinnamon.desktop.background", WallpaperFit::Span},
        {"MATE", "org.mate.background", WallpaperFit::SpanContain},
    };
    struct Word {
        const char* printed; // what gsettings get prints
        std::optional<WallpaperFit> fit;
    };
    const Word words[] = {
        {"'zoom'", WallpaperFit::Cover},
        {"'scaled'", WallpaperFit::Contain},
        {"'stretched'", WallpaperFit::Stretch},
        {"'centered'", WallpaperFit::Center},
        {"'wallpaper'", WallpaperFit::Tile},
        {"'spanned'", std::nullopt}, // the family's own
        {"'none'", WallpaperFit::None},
        {"'kaleidoscope'", std::nullopt},
        {"", std::nullopt},
    };
    for (const Family& family : families) {
        for (const Word& word : words) {
            Fresh();
            StandIn(u"gsettings"_s, u"printf '%s\\n' \"%1\""_s.arg(Utf8(word.printed)));
            const Vars vars = {{u"XDG_CURRENT_DESKTOP"_s, Utf8(family.desktop)}};
            const std::optional<WallpaperFit> expected =
                std::string_view(word.printed) == "'spanned'" ? family.spanned : word.fit;
            EXPECT_EQ(Name(Fit(vars)), Name(expected)) << family.desktop << " " << word.printed;
            const std::vector<Call> calls = Calls();
            ASSERT_EQ(calls.size(), 1u) << family.desktop;
            EXPECT_EQ(calls[0],
                      (Call{u"gsettings"_s, u"get"_s, Utf8(family.schema), u"picture-options"_s}));
        }
    }
    // gsettings failing or missing tells nothing.
    Fresh();
    StandIn(u"gsettings"_s, u"echo 'No such key' >&2; exit 1"_s);
    EXPECT_EQ(Fit({{u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s}}), std::nullopt);
    Fresh();
    EXPECT_EQ(Fit({{u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s}}), std::nullopt);
}

TEST_F(DesktopFit, XfceReadsTheImageStyleOfTheMonitorsFirstWorkspace) {
    // Each property answers with a number of its own, so the answer shows
    // which one was read.
    const auto standIn = [this](const QString& styleOfHdmi0) {
        Fresh();
        StandIn(u"xfconf-query"_s,
                u"[ \"$3\" = -l ] && printf '%s\\n' "
                "/backdrop/screen0/monitoreDP-1/workspace0/image-style "
                "/backdrop/screen0/monitorHDMI-1/workspace1/image-style "
                "/backdrop/screen0/monitorHDMI-1/workspace0/last-image "
                "/backdrop/screen0/monitorHDMI-1/workspace0/image-style && exit 0\n"
                "case \"$4\" in\n"
                "*monitoreDP-1/workspace0/image-style) echo 1 ;;\n"
                "*monitorHDMI-1/workspace1/image-style) echo 3 ;;\n"
                "*monitorHDMI-1/workspace0/image-style) echo %1 ;;\n"
                "*) exit 1 ;;\n"
                "esac"_s.arg(styleOfHdmi0));
    };
    const Vars xfce = {{u"XDG_CURRENT_DESKTOP"_s, u"XFCE"_s}};
    const std::optional<WallpaperFit> styles[] = {
        WallpaperFit::None,    WallpaperFit::Center,  WallpaperFit::Tile,
        WallpaperFit::Stretch, WallpaperFit::Contain, WallpaperFit::Cover,
    };
    for (int style = 0; style < 6; ++style) {
        standIn(QString::number(style));
        EXPECT_EQ(Name(Fit(xfce, u"HDMI-1"_s)), Name(styles[style])) << style;
    }
    standIn(u"4"_s);
    EXPECT_EQ(Name(Fit(xfce, u"eDP-1"_s)), "center");
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (Call{u"xfconf-query"_s, u"-c"_s, u"xfce4-desktop"_s, u"-p"_s,
                              u"/backdrop/screen0/monitoreDP-1/workspace0/image-style"_s}));
    // A monitor Xfce keeps nothing for: the first style listed in order,
    // HDMI-1's first workspace.
    EXPECT_EQ(Name(Fit(xfce, u"DP-9"_s)), "contain");
    // A number that names no style, or none at all, tells nothing.
    standIn(u"9"_s);
    EXPECT_EQ(Fit(xfce, u"HDMI-1"_s), std::nullopt);
    Fresh();
    StandIn(u"xfconf-query"_s, u"printf '/desktop-icons/style\\n'"_s);
    EXPECT_EQ(Fit(xfce, u"HDMI-1"_s), std::nullopt);
}

TEST(PlasmaFillMode, TheFirstPictureDesktopsModeOrTheDefault) {
    struct Row {
        const char* what;
        const char* applets;
        std::optional<WallpaperFit> fit;
    };
    const Row rows[] = {
        {"the default is left out of the file",
         "[Containments][1]\nlastScreen=0\nwallpaperplugin=org.kde.image\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nImage=file:///a.bmp\n",
         WallpaperFit::Cover},
        {"Scaled, Keep Proportions",
         "[Containments][1]\nwallpaperplugin=org.kde.image\nlastScreen=0\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=1\n",
         WallpaperFit::Contain},
        {"Scaled (stretched)",
         "[Containments][4][Wallpaper][org.kde.image][General]\nFillMode=0\n"
         "[Containments][4]\nwallpaperplugin=org.kde.image\n",
         WallpaperFit::Stretch},
        {"Centered (Pad)",
         "[Containments][1]\nwallpaperplugin=org.kde.image\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=6\n",
         WallpaperFit::Center},
        {"Tiled",
         "[Containments][1]\nwallpaperplugin=org.kde.image\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=3\n",
         WallpaperFit::Center},
        {"the desktop of the first screen speaks",
         "[Containments][7]\nlastScreen=1\nwallpaperplugin=org.kde.image\n"
         "[Containments][7][Wallpaper][org.kde.image][General]\nFillMode=0\n"
         "[Containments][2]\nlastScreen=0\nwallpaperplugin=org.kde.image\n"
         "[Containments][2][Wallpaper][org.kde.image][General]\nFillMode=1\n"
         "[Containments][3]\nlastScreen=-1\nformfactor=2\nplugin=org.kde.panel\n",
         WallpaperFit::Contain},
        {"a slideshow or a colour is not a picture we set",
         "[Containments][1]\nwallpaperplugin=org.kde.slideshow\n"
         "[Containments][1][Wallpaper][org.kde.slideshow][General]\nFillMode=1\n",
         std::nullopt},
        {"no desktops", "[General]\nFillMode=1\n", std::nullopt},
        {"a mode with no fit of ours",
         "[Containments][1]\nwallpaperplugin=org.kde.image\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=5\n",
         std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Name(PlasmaFillMode(row.applets)), Name(row.fit)) << row.what;
    }
}

TEST_F(DesktopFit, PlasmaReadsTheAppletsFileOfTheUsersConfiguration) {
    const QString config = QDir(files_.path()).filePath(u"config"_s);
    ASSERT_TRUE(QDir().mkpath(config));
    QFile applets(QDir(config).filePath(u"plasma-org.kde.plasma.desktop-appletsrc"_s));
    ASSERT_TRUE(applets.open(QIODevice::WriteOnly));
    applets.write("[Containments][1]\nwallpaperplugin=org.kde.image\n"
                  "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=1\n");
    applets.close();
    EXPECT_EQ(Name(Fit({{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}, {u"XDG_CONFIG_HOME"_s, config}})),
              "contain");
    // Without XDG_CONFIG_HOME: ~/.config.
    ASSERT_TRUE(QDir(files_.path()).rename(u"config"_s, u".config"_s));
    EXPECT_EQ(Name(Fit({{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}, {u"HOME"_s, files_.path()}})),
              "contain");
    EXPECT_EQ(Fit({{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}, {u"HOME"_s, bin_.path()}}), std::nullopt);
}

TEST_F(DesktopFit, OtherDesktopsTellNothingAndRunNothing) {
    StandIn(u"gsettings"_s, u"echo \"'scaled'\""_s);
    StandIn(u"swaymsg"_s);
    for (const char* desktop : {"sway", "Hyprland", "niri", "Deepin", "COSMIC", "LXQt", ""}) {
        EXPECT_EQ(Fit({{u"XDG_CURRENT_DESKTOP"_s, Utf8(desktop)}}), std::nullopt) << desktop;
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DesktopFit, ScreensOfTheProgramAreReadLineByLine) {
    const QProcessEnvironment environment = Environment({});
    QProcessRunner programs(environment);
    StandIn(u"orvanel-cli"_s, u"printf 'HEADLESS-1\\t0,0\\t1920x1080\\t1920x1080\\t1\\tprimary\\n"
                              "HEADLESS-2\\t1920,0\\t1280x720\\t2560x1440\\t2\\t-\\n'"_s);
    const Result<ScreenLayout> found = ScreensOfProgram(programs, u"orvanel-cli"_s, 10s);
    ASSERT_TRUE(found.ok()) << found.error().toStdString();
    EXPECT_EQ(*found, (ScreenLayout{{"HEADLESS-1", 0, 0, 1920, 1080, 1, 1920, 1080, true},
                                    {"HEADLESS-2", 1920, 0, 1280, 720, 2, 2560, 1440, false}}));
    EXPECT_EQ(Calls().back(), (Call{u"orvanel-cli"_s, u"screens"_s}));

    struct Row {
        const char* what;
        const char* behaviour;
        const char* reasonHas;
    };
    const Row rows[] = {
        {"no display", "echo '错误：没有可用的显示' >&2; exit 1", "没有可用的显示"},
        {"a line that is none", "echo 'HEADLESS-1 0,0'", "无法识别"},
        {"nothing listed", "exit 0", "没有列出显示器"},
    };
    for (const Row& row : rows) {
        StandIn(u"orvanel-cli"_s, Utf8(row.behaviour));
        const Result<ScreenLayout> failed = ScreensOfProgram(programs, u"orvanel-cli"_s, 10s);
        ASSERT_FALSE(failed.ok()) << row.what;
        EXPECT_TRUE(failed.error().contains(Utf8(row.reasonHas)))
            << row.what << ": " << failed.error().toStdString();
    }
}

TEST(Screens, TheOffscreenPlatformsScreenIsNoMonitor) {
    ASSERT_EQ(QGuiApplication::platformName(), u"offscreen"_s);
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    EXPECT_TRUE(QtScreens().empty());
}

TEST(Screens, TheDisplayTheEnvironmentNames) {
    struct Row {
        Vars vars;
        QStringList platforms;
    };
    const Row rows[] = {
        {{}, {}},
        {{{u"DISPLAY"_s, u":0"_s}}, {u"xcb"_s}},
        {{{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}}, {u"wayland"_s}},
        {{{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}, {u"DISPLAY"_s, u":1"_s}},
         {u"wayland"_s, u"xcb"_s}},
        {{{u"DISPLAY"_s, u""_s}}, {}},
    };
    for (const Row& row : rows) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : row.vars) {
            environment.insert(name, value);
        }
        EXPECT_EQ(DisplayPlatforms(environment), row.platforms)
            << row.platforms.join(u',').toStdString();
    }
}

// A platform asked for that cannot start (Wayland without a compositor)
// gives way to the display there is; one that shows nothing stays alone.
TEST(Screens, AskedPlatformsGiveWayToTheDisplayThereIs) {
    QProcessEnvironment x;
    x.insert(u"DISPLAY"_s, u":0"_s);
    QProcessEnvironment both = x;
    both.insert(u"WAYLAND_DISPLAY"_s, u"wayland-0"_s);
    const struct {
        QString asked;
        QProcessEnvironment environment;
        QString tried;
    } rows[] = {
        {u"wayland"_s, x, u"wayland;xcb"_s},
        {u"wayland:nodecorations"_s, x, u"wayland:nodecorations;xcb"_s},
        {u"xcb"_s, both, u"xcb;wayland"_s},
        {u"wayland;xcb"_s, both, u"wayland;xcb"_s},
        {u"eglfs"_s, {}, u"eglfs"_s},
        {u"offscreen"_s, both, u"offscreen"_s},
        {u"minimal"_s, x, u"minimal"_s},
        {QString(), both, QString()},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PlatformsToTry(row.asked, row.environment), row.tried) << row.asked.toStdString();
    }
}

} // namespace
