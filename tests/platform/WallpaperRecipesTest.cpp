#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/desktops/CosmicBackground.h"
#include "platform/desktops/DesktopTools.h"
#include "platform/desktops/PcmanfmWallpaper.h"
#include "platform/desktops/PlasmaShell.h"
#include "platform/desktops/SpanningPicture.h"
#include "platform/PictureFile.h"
#include "tests/platform/WallpaperStandIns.h"

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;
using namespace wallpaper_test;

class WallpaperRecipes : public WallpaperStandIns {};

const Vars kGnome = {{u"XDG_CURRENT_DESKTOP"_s, u"ubuntu:GNOME"_s}};
const Vars kXfce = {{u"XDG_CURRENT_DESKTOP"_s, u"XFCE"_s}};

TEST_F(WallpaperRecipes, GnomeSetsTheLightAndTheDarkPicture) {
    StandIn(u"gsettings"_s,
            u"[ \"$1\" = list-keys ] && printf '%s\\n' color-shading-type picture-uri "
            "picture-uri-dark picture-options\nexit 0"_s);
    const Result<> result = Set(kGnome, picture_);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();

    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    const QString schema = u"org.gnome.desktop.background"_s;
    EXPECT_EQ(calls[0].mid(0, 4), (Call{u"gsettings"_s, u"set"_s, schema, u"picture-uri"_s}));
    ASSERT_EQ(calls[0].size(), 5);
    ExpectQuotedFileUri(calls[0][4], picture_);
    EXPECT_EQ(calls[1], (Call{u"gsettings"_s, u"list-keys"_s, schema}));
    EXPECT_EQ(calls[2],
              (Call{u"gsettings"_s, u"set"_s, schema, u"picture-uri-dark"_s, calls[0][4]}));
}

TEST_F(WallpaperRecipes, GnomeWithoutADarkPictureKeySetsTheOneItHas) {
    StandIn(u"gsettings"_s,
            u"[ \"$1\" = list-keys ] && printf '%s\\n' picture-uri picture-options\n"
            "exit 0"_s);
    const Result<> result = Set(kGnome, picture_);
    EXPECT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(WallpaperRecipes, OtherDesktopsGetTheirOwnCommand) {
    struct Row {
        const char* desktop; // XDG_CURRENT_DESKTOP, or "" for a bare X display
        const char* program;
        std::vector<const char*> leadingArguments; // the file comes after them
        const char* trailingArgument;
        bool quotedUri; // the file as a quoted file URI instead of its path
    };
    const Row rows[] = {
        {"X-Cinnamon",
         "gsettings",
         {"set", "org.cinnamon.desktop.background", "picture-uri"},
         nullptr,
         true},
        {"MATE", "gsettings", {"set", "org.mate.background", "picture-filename"}, nullptr, false},
        {"LXQt", "pcmanfm-qt", {"--set-wallpaper"}, nullptr, false},
        {"LXDE", "pcmanfm", {"--set-wallpaper"}, nullptr, false},
        {"", "feh", {"--bg-fill"}, nullptr, false},
    };
    for (const Row& row : rows) {
        QFile::remove(LogPath());
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
        StandIn(QString::fromUtf8(row.program));
        Vars vars = *row.desktop ? Vars{{u"XDG_CURRENT_DESKTOP"_s, Utf8(row.desktop)}}
                                 : Vars{{u"DISPLAY"_s, u":0"_s}};
        // LXQt's desktop showing a picture already (LxqtShowsThePicture...).
        vars.push_back({u"XDG_CONFIG_HOME"_s, LxqtProfile(u"stretch"_s)});
        const Result<> result = Set(vars, picture_);
        EXPECT_TRUE(result.ok()) << row.desktop << ": " << result.error().toStdString();

        const std::vector<Call> calls = Calls();
        ASSERT_EQ(calls.size(), 1u) << row.desktop;
        Call expected{Utf8(row.program)};
        for (const char* argument : row.leadingArguments) {
            expected.append(Utf8(argument));
        }
        const qsizetype fileAt = expected.size();
        ASSERT_EQ(calls[0].size(), fileAt + 1) << row.desktop;
        EXPECT_EQ(calls[0].mid(0, fileAt), expected) << row.desktop;
        if (row.quotedUri) {
            ExpectQuotedFileUri(calls[0][fileAt], picture_);
        } else if (std::string(row.program) == "gsettings") {
            // A quoted GVariant string: the apostrophe escaped.
            QString path = picture_;
            path.replace(u'\'', u"\\'"_s);
            EXPECT_EQ(calls[0][fileAt], u'\'' + path + u'\'');
        } else {
            EXPECT_EQ(calls[0][fileAt], picture_) << row.desktop;
        }
    }
}

// LXQt's desktop in its mode "none" shows a plain colour: the picture then
// comes with the mode "stretch" (LXQt's own default), else nobody would see
// it. Any other mode is the user's and stays. The mode is the LXQt
// profile's, the user's file first, then the one the desktop ships.
TEST_F(WallpaperRecipes, LxqtShowsThePictureWhereItsDesktopShowedNone) {
    const QString empty = QDir(files_.path()).filePath(u"empty"_s);
    QDir().mkpath(empty);
    const struct {
        const char* what;
        Vars vars;
        bool modeGiven;
    } rows[] = {
        {"mode none", {{u"XDG_CONFIG_HOME"_s, LxqtProfile(u"none"_s)}}, true},
        {"mode fit", {{u"XDG_CONFIG_HOME"_s, LxqtProfile(u"fit"_s)}}, false},
        {"no mode in the user's file", {{u"XDG_CONFIG_HOME"_s, LxqtProfile(QString())}}, true},
        {"the shipped file's mode",
         {{u"XDG_CONFIG_HOME"_s, empty}, {u"XDG_CONFIG_DIRS"_s, LxqtProfile(u"tile"_s)}},
         false},
        {"no file at all",
         {{u"XDG_CONFIG_HOME"_s, empty}, {u"XDG_CONFIG_DIRS"_s, empty}, {u"XDG_DATA_DIRS"_s, empty}},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(LogPath());
        StandIn(u"pcmanfm-qt"_s);
        Vars vars = row.vars;
        vars.push_back({u"XDG_CURRENT_DESKTOP"_s, u"LXQt"_s});
        ASSERT_TRUE(Set(vars, picture_).ok());
        Call expected{u"pcmanfm-qt"_s, u"--set-wallpaper"_s, picture_};
        if (row.modeGiven) {
            expected << u"--wallpaper-mode"_s << u"stretch"_s;
        }
        EXPECT_EQ(Calls(), std::vector<Call>{expected});
    }
    // The mode as read, and the [Desktop] group's alone.
    EXPECT_EQ(LxqtWallpaperMode(u"[Desktop]\nWallpaperMode = zoom\n"_s), WallpaperFit::Cover);
    EXPECT_EQ(LxqtWallpaperMode(u"[System]\nWallpaperMode=zoom\n[Desktop]\n"_s),
              WallpaperFit::None);
    EXPECT_EQ(LxqtWallpaperMode(u"[Desktop]\nWallpaperMode=kaleidoscope\n"_s), WallpaperFit::None);
}

TEST_F(WallpaperRecipes, SwayGetsTheFileQuotedForItsCommandLine) {
    StandIn(u"swaymsg"_s);
    const QString picture = MakeFile(u"墙纸 $(reboot) 图片.bmp"_s);
    const Result<> result = Set({{u"SWAYSOCK"_s, u"/run/s"_s}}, picture);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{u"swaymsg"_s, u"output"_s, u"*"_s, u"bg"_s,
                              u"\"'"_s + picture + u"'\""_s, u"fill"_s}));

    // A quote in the name cannot be written for sway: refused, nothing run.
    QFile::remove(LogPath());
    const Result<> refused = Set({{u"XDG_CURRENT_DESKTOP"_s, u"sway"_s}}, picture_);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(u"sway"_s));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WallpaperRecipes, XfceSetsTheImageOfEveryMonitorAndWorkspace) {
    const QStringList properties = {
        u"/backdrop/screen0/monitorHDMI-1/workspace0/last-image"_s,
        u"/backdrop/screen0/monitorHDMI-1/workspace1/last-image"_s,
        u"/backdrop/screen0/monitoreDP-1/workspace0/last-image"_s,
    };
    StandIn(u"xfconf-query"_s, u"[ \"$3\" = -l ] && printf '%s\\n' "
                               "/backdrop/screen0/monitorHDMI-1/workspace0/color-style "
                               "/backdrop/screen0/monitorHDMI-1/workspace0/last-image "
                               "/backdrop/screen0/monitorHDMI-1/workspace1/image-style "
                               "/backdrop/screen0/monitorHDMI-1/workspace1/last-image "
                               "/backdrop/screen0/monitoreDP-1/workspace0/last-image "
                               "/desktop-icons/style\nexit 0"_s);
    const Result<> result = Set(kXfce, picture_);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();

    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    const QString program = u"xfconf-query"_s;
    const QString channel = u"xfce4-desktop"_s;
    EXPECT_EQ(calls[0], (Call{program, u"-c"_s, channel, u"-l"_s}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i + 1],
                  (Call{program, u"-c"_s, channel, u"-p"_s, properties[i], u"-s"_s, picture_}));
    }
}

TEST_F(WallpaperRecipes, FailuresSayWhichDesktopToolAndWhatHappened) {
    struct Row {
        const char* what;
        Vars vars;
        const char* standIn; // nullptr: no program on PATH
        const char* behaviour;
        std::vector<const char*> reasonHas;
    };
    const Vars gnome = kGnome;
    const Vars xfce = kXfce;
    const Row rows[] = {
        {"tool missing", xfce, nullptr, "", {"Xfce", "未找到程序 xfconf-query"}},
        {"tool fails",
         gnome,
         "gsettings",
         "printf 'No such schema “org.gnome.desktop.background”\\n' >&2; exit 1",
         {"GNOME", "gsettings 执行失败（退出码 1）", "No such schema"}},
        {"tool crashes", gnome, "gsettings", "kill -s KILL $$", {"GNOME", "gsettings 异常终止"}},
        {"tool hangs",
         gnome,
         "gsettings",
         "exec /bin/sleep 30",
         {"GNOME", "gsettings", "没有结束"}},
        {"Xfce lists no picture",
         xfce,
         "xfconf-query",
         "printf '/desktop-icons/style\\n'",
         {"Xfce", "last-image"}},
        {"one Xfce monitor fails",
         xfce,
         "xfconf-query",
         "[ \"$3\" = -l ] && printf '/backdrop/a/last-image\\n/backdrop/b/last-image\\n' && exit "
         "0\n"
         "[ \"$4\" = /backdrop/a/last-image ] && exit 2\nexit 0",
         {"Xfce", "xfconf-query 执行失败（退出码 2）"}},
        {"unknown desktop", {}, nullptr, "", {"无法识别当前的桌面环境"}},
    };
    for (const Row& row : rows) {
        QFile::remove(LogPath());
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
        if (row.standIn) {
            StandIn(Utf8(row.standIn), Utf8(row.behaviour));
        }
        const Result<> result = Set(row.vars, picture_, nullptr, 300ms);
        EXPECT_FALSE(result.ok()) << row.what;
        for (const char* part : row.reasonHas) {
            EXPECT_TRUE(result.error().contains(Utf8(part)))
                << row.what << ": " << result.error().toStdString();
        }
    }
}

TEST_F(WallpaperRecipes, AMissingFileIsNotHandedToTheDesktop) {
    StandIn(u"gsettings"_s);
    const QString missing = QDir(files_.path()).filePath(u"gone.bmp"_s);
    const Result<> result = Set(kGnome, missing);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(missing));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WallpaperRecipes, PlasmaRunsAScriptThatCarriesTheFileUri) {
    QString script;
    const Vars kde = {{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}};
    const Result<> result = Set(kde, picture_, std::make_unique<FakePlasma>(&script));
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_TRUE(Calls().empty());

    const QString uri = WallpaperFileUri(picture_);
    EXPECT_TRUE(script.contains(u"var image = \""_s + uri + u"\";"_s));
    EXPECT_EQ(QUrl(uri).toLocalFile(), picture_);

    const Result<> failed =
        Set(kde, picture_, std::make_unique<FakePlasma>(&script, u"no plasmashell"_s));
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(u"KDE Plasma"_s));
    EXPECT_TRUE(failed.error().contains(u"no plasmashell"_s));
}

// Success only when the script reports every desktop showing the picture:
// a desktop left as it was, or no report at all, keeps the wallpaper set
// before (the caller retires it only on success).
TEST_F(WallpaperRecipes, PlasmaSucceedsOnlyWhenEveryDesktopReportsTheNewPicture) {
    const Vars kde = {{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}};
    struct Case {
        const char* what;
        QString printed;
        QString error; // in the failure; empty for success
    } const cases[] = {
        {"one desktop", PlasmaReportOfDesktopsSet(1), {}},
        {"three desktops, one switched from a slideshow",
         u"orvanel-desktop 1 org.kde.image set\norvanel-desktop 7 org.kde.slideshow set\n"
         "orvanel-desktop 9 org.kde.color set\norvanel-desktops 3\n"_s,
         {}},
        {"each line printed without its own line end by an older print()",
         u"orvanel-desktop 1 org.kde.image set\n\norvanel-desktops 1\n\n"_s,
         {}},
        {"a desktop that kept its slideshow",
         u"orvanel-desktop 1 org.kde.image set\norvanel-desktop 4 org.kde.slideshow unset\n"
         "orvanel-desktops 2\n"_s,
         u"4（原来的墙纸类型：org.kde.slideshow）"_s},
        {"a report cut short", u"orvanel-desktop 1 org.kde.image set\norvanel-desktops 2\n"_s,
         u"2 个桌面中 1 个"_s},
        {"no desktops", u"orvanel-desktops 0\n"_s, u"没有可以设置墙纸的桌面"_s},
        {"a Plasma that answers nothing", QString(), u"没有报告设置墙纸的结果"_s},
        {"only the desktops' lines", u"orvanel-desktop 1 org.kde.image set\n"_s,
         u"没有报告设置墙纸的结果"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString script;
        const Result<> result =
            Set(kde, picture_, std::make_unique<FakePlasma>(&script, QString(), c.printed));
        if (c.error.isEmpty()) {
            EXPECT_TRUE(result.ok()) << result.error().toStdString();
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_TRUE(result.error().contains(u"KDE Plasma"_s)) << result.error().toStdString();
            EXPECT_TRUE(result.error().contains(c.error)) << result.error().toStdString();
        }
    }
}

// What gsettings reads from a GVariant string literal: the text between the
// quotes, each backslash taking the next character as it is.
QString GVariantText(const QString& literal) {
    if (literal.size() < 2 || !literal.startsWith(u'\'') || !literal.endsWith(u'\'')) {
        return u"<not a literal: "_s + literal + u'>';
    }
    QString text;
    for (qsizetype i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == u'\\') {
            ++i;
        }
        text += literal[i];
    }
    return text;
}

class StoringGsettings : public WallpaperRecipes {
protected:
    // gsettings keeping values in files of the test (PATH holds only the
    // stand-ins, hence /bin/cat): a schema exists when
    // installed names it; "set" stores the value argument as it came and
    // "get" prints it. Without storing, "set" succeeds and keeps nothing, as
    // gsettings does on dconf without a session bus.
    void GsettingsStandIn(const QStringList& installed, bool stores = true) {
        QDir(Store()).removeRecursively();
        QDir().mkpath(Store());
        for (const QString& schema : installed) {
            QFile marker(QDir(Store()).filePath(u"schema "_s + schema));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        StandIn(u"gsettings"_s, u"store='%1'\n"
                                "[ -e \"$store/schema $2\" ] || { printf 'No such schema “%s”\\n' "
                                "\"$2\" >&2; exit 1; }\n"
                                "case \"$1\" in\n"
                                "writable) echo true ;;\n"
                                "set) %2 printf '%s' \"$4\" > \"$store/$2 $3\" ;;\n"
                                "get) /bin/cat \"$store/$2 $3\" 2>/dev/null || printf "
                                "\"'file:///usr/share/default.png'\" ;;\n"
                                "list-keys) printf '%s\\n' picture-uri picture-options ;;\n"
                                "esac"_s.arg(Store(), stores ? QString() : u"true ||"_s));
    }

    // The value stored for key of schema, as gsettings would read it; a null
    // string when nothing was stored.
    QString Stored(const QString& schema, const QString& key) const {
        QFile file(QDir(Store()).filePath(schema + u' ' + key));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return GVariantText(QString::fromUtf8(file.readAll()));
    }

    QString Store() const { return QDir(files_.path()).filePath(u"store"_s); }
};

TEST_F(StoringGsettings, GnomeRelativesUseGnomesKeys) {
    const Vars sessions[] = {
        {{u"XDG_CURRENT_DESKTOP"_s, u"Budgie:GNOME"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"Pantheon"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"Unity:Unity7:ubuntu"_s}},
        {{u"XDG_SESSION_DESKTOP"_s, u"budgie-desktop"_s}},
    };
    const QString picture = MakeFile(HostileName());
    for (const Vars& session : sessions) {
        GsettingsStandIn({u"org.gnome.desktop.background"_s});
        const Result<> result = Set(session, picture);
        ASSERT_TRUE(result.ok()) << result.error().toStdString();
        const QString uri = Stored(u"org.gnome.desktop.background"_s, u"picture-uri"_s);
        EXPECT_TRUE(uri.startsWith(u"file:///"_s)) << uri.toStdString();
        EXPECT_EQ(QUrl(uri).toLocalFile(), picture);
    }
}

TEST_F(StoringGsettings, UkuiWritesMatesKeyAndItsOwnWhereInstalled) {
    const Vars ukui = {{u"XDG_CURRENT_DESKTOP"_s, u"UKUI"_s}};
    const QString mate = u"org.mate.background"_s;
    const QString own = u"org.ukui.background"_s;
    const QString key = u"picture-filename"_s;
    const QString picture = MakeFile(HostileName());
    for (const QStringList& installed : {QStringList{mate}, QStringList{mate, own}}) {
        GsettingsStandIn(installed);
        const Result<> result = Set(ukui, picture);
        ASSERT_TRUE(result.ok()) << result.error().toStdString();
        EXPECT_EQ(Stored(mate, key), picture);
        EXPECT_EQ(Stored(own, key), installed.contains(own) ? picture : QString());
    }

    GsettingsStandIn({});
    const Result<> failed = Set(ukui, picture);
    EXPECT_FALSE(failed.ok());
    for (const QString& part : {u"UKUI"_s, mate, own}) {
        EXPECT_TRUE(failed.error().contains(part)) << failed.error().toStdString();
    }
}

TEST_F(StoringGsettings, UnknownDesktopsTryGnomesKeysAndFeh) {
    struct Row {
        const char* what;
        bool x11;
        bool gnomeInstalled;
        bool stores;
        bool feh;
        bool ok;
        std::vector<QString> reasonHas;
    };
    const Row rows[] = {
        {"no display, keys stored", false, true, true, false, true, {}},
        {"no display, dconf without a bus",
         false,
         true,
         false,
         false,
         false,
         {u"无法识别当前的桌面环境"_s, u"没有保存下来"_s, u"feh"_s}},
        {"no display, no GNOME schema",
         false,
         false,
         true,
         false,
         false,
         {u"无法识别当前的桌面环境"_s, u"No such schema"_s, u"DISPLAY"_s}},
        // On X the root window is what shows: feh decides.
        {"X, keys stored, no feh",
         true,
         true,
         true,
         false,
         false,
         {u"X11"_s, u"已写入 GNOME 的墙纸设置"_s, u"未找到程序 feh"_s}},
        {"X, no GNOME schema, feh", true, false, true, true, true, {}},
        {"X, keys stored, feh", true, true, true, true, true, {}},
    };
    const QString picture = MakeFile(HostileName());
    for (const Row& row : rows) {
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
        GsettingsStandIn(row.gnomeInstalled ? QStringList{u"org.gnome.desktop.background"_s}
                                            : QStringList{},
                         row.stores);
        if (row.feh) {
            StandIn(u"feh"_s);
        }
        const Vars vars = row.x11 ? Vars{{u"DISPLAY"_s, u":0"_s}} : Vars{};
        const Result<> result = Set(vars, picture);
        EXPECT_EQ(result.ok(), row.ok) << row.what << ": " << result.error().toStdString();
        for (const QString& part : row.reasonHas) {
            EXPECT_TRUE(result.error().contains(part))
                << row.what << ": " << result.error().toStdString();
        }
        if (row.gnomeInstalled && row.stores) {
            EXPECT_EQ(
                QUrl(Stored(u"org.gnome.desktop.background"_s, u"picture-uri"_s)).toLocalFile(),
                picture)
                << row.what;
        }
        const std::vector<Call> calls = Calls();
        const bool fehRan = std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
            return call == Call{u"feh"_s, u"--bg-fill"_s, picture};
        });
        EXPECT_EQ(fehRan, row.x11 && row.feh) << row.what;
    }
}

TEST_F(WallpaperRecipes, DeepinSetsEveryMonitorThroughTheNewestDaemonThatAnswers) {
    const Vars deepin = {{u"XDG_CURRENT_DESKTOP"_s, u"Deepin"_s}};
    const QString picture = MakeFile(HostileName());
    const QString missing23 = u"org.deepin.dde.Display1 没有响应 ListOutputNames：not provided"_s;

    // Deepin 20: the version 23 names are not on the bus.
    deepin_.listError["23"] = missing23;
    deepin_.monitors["20"] = {u"HDMI-1"_s, u"eDP-1"_s};
    const Result<> on20 = Set(deepin, picture);
    ASSERT_TRUE(on20.ok()) << on20.error().toStdString();
    ASSERT_EQ(deepin_.calls.size(), 4u);
    EXPECT_EQ(deepin_.calls[0], (QStringList{u"23"_s, u"ListOutputNames"_s}));
    EXPECT_EQ(deepin_.calls[1], (QStringList{u"20"_s, u"ListOutputNames"_s}));
    for (int i = 0; i < 2; ++i) {
        const QStringList& call = deepin_.calls[2 + i];
        ASSERT_EQ(call.size(), 4);
        EXPECT_EQ(call.mid(0, 3),
                  (QStringList{u"20"_s, u"SetMonitorBackground"_s, deepin_.monitors["20"][i]}));
        // A plain-ASCII file URI that decodes to the very file.
        EXPECT_TRUE(call[3].startsWith(u"file:///"_s));
        for (const QChar c : call[3]) {
            EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'\'' && c != u'"')
                << call[3].toStdString();
        }
        EXPECT_EQ(QUrl(call[3]).toLocalFile(), picture);
    }

    // Deepin 23 answers: version 20 is never asked.
    deepin_ = {};
    deepin_.monitors["23"] = {u"DP-2"_s};
    ASSERT_TRUE(Set({{u"XDG_CURRENT_DESKTOP"_s, u"DDE"_s}}, picture).ok());
    ASSERT_EQ(deepin_.calls.size(), 2u);
    EXPECT_EQ(deepin_.calls[1].mid(0, 3),
              (QStringList{u"23"_s, u"SetMonitorBackground"_s, u"DP-2"_s}));

    // Neither: the reason gives what each said.
    deepin_ = {};
    deepin_.listError["23"] = missing23;
    deepin_.monitors["20"] = {u"HDMI-1"_s};
    deepin_.setError["20"] = u"invalid background"_s;
    const Result<> failed = Set(deepin, picture);
    EXPECT_FALSE(failed.ok());
    for (const QString& part :
         {u"Deepin 23"_s, missing23, u"Deepin 20"_s, u"HDMI-1"_s, u"invalid background"_s}) {
        EXPECT_TRUE(failed.error().contains(part)) << failed.error().toStdString();
    }
}

TEST_F(WallpaperRecipes, CosmicGetsItsBackgroundConfiguration) {
    QTemporaryDir config;
    QTemporaryDir home;
    ASSERT_TRUE(config.isValid() && home.isValid());
    const QString picture = MakeFile(HostileName());
    const QString cosmicFolder = u"cosmic/com.system76.CosmicBackground/v1"_s;
    struct Row {
        Vars vars;
        QString folder;
    };
    const Row rows[] = {
        {{{u"XDG_CONFIG_HOME"_s, config.path()}}, QDir(config.path()).filePath(cosmicFolder)},
        // Without XDG_CONFIG_HOME, cosmic-config looks in ~/.config.
        {{{u"HOME"_s, home.path()}}, QDir(home.path()).filePath(u".config/"_s + cosmicFolder)},
    };
    for (const Row& row : rows) {
        Vars vars = row.vars;
        vars.push_back({u"XDG_CURRENT_DESKTOP"_s, u"COSMIC"_s});
        const Result<> result = Set(vars, picture);
        ASSERT_TRUE(result.ok()) << result.error().toStdString();
        const QDir folder(row.folder);
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{u"all"_s, u"same-on-all"_s}));
        QFile all(folder.filePath(u"all"_s));
        ASSERT_TRUE(all.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(all.readAll()), CosmicBackgroundEntry(picture));
        QFile sameOnAll(folder.filePath(u"same-on-all"_s));
        ASSERT_TRUE(sameOnAll.open(QIODevice::ReadOnly));
        EXPECT_EQ(sameOnAll.readAll(), "true\n");
    }
    EXPECT_FALSE(Set({{u"XDG_CURRENT_DESKTOP"_s, u"COSMIC"_s}}, picture).ok());
}

TEST(PlasmaWallpaperScript, NoTextCanBreakOutOfTheStringLiteral) {
    const QString hostile =
        u"x\"; evil(); \"\\"_s + QChar(0x2028) + QChar(0x2029) + u'\n' + u"</script> 墙纸"_s;
    const QString script = PlasmaWallpaperScript(hostile);
    const QString prefix = u"var image = "_s;
    ASSERT_TRUE(script.startsWith(prefix));
    const qsizetype end = script.indexOf(u";\n"_s);
    const QString literal = script.mid(prefix.size(), end - prefix.size());
    EXPECT_FALSE(literal.contains(QChar(0x2028)) || literal.contains(QChar(0x2029)) ||
                 literal.contains(u'\n'));
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson((u'[' + literal + u']').toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << literal.toStdString();
    EXPECT_EQ(parsed.array().at(0).toString(), hostile);
}

// What a Plasma script left behind when node ran it against stand-ins of
// the scripting objects: what it printed, and each desktop's plugin and
// image afterwards.
struct PlasmaScriptRun {
    QString printed;
    QJsonArray desktops;
};

// Runs script after `stubs` (desktops as "new Desktop(id, plugin, locked,
// screen)") and `geometries` (screenGeometry(i)'s answers, a JavaScript
// array of rectangles).
PlasmaScriptRun RunPlasmaScript(const QString& node, const QString& stubs,
                                const QString& script, const QString& geometries = u"[]"_s) {
    // Desktop(id, plugin, locked, screen): the properties and calls the
    // scripts use.
    const QString desktops = u"function Desktop(id, plugin, locked, screen) {\n"
                             "    this.id = id;\n"
                             "    this.plugin = plugin;\n"
                             "    this.locked = locked;\n"
                             "    this.screen = screen;\n"
                             "    this.config = {};\n"
                             "    this.group = [];\n"
                             "}\n"
                             "Object.defineProperty(Desktop.prototype, 'wallpaperPlugin', {\n"
                             "    get: function() { return this.plugin; },\n"
                             "    set: function(p) { if (!this.locked) this.plugin = p; }\n"
                             "});\n"
                             "Object.defineProperty(Desktop.prototype, 'currentConfigGroup', {\n"
                             "    get: function() { return this.group; },\n"
                             "    set: function(g) { this.group = g; }\n"
                             "});\n"
                             "Desktop.prototype.writeConfig = function(key, value) {\n"
                             "    this.config[this.group.join('/') + '/' + key] = value;\n"
                             "};\n"
                             "Desktop.prototype.readConfig = function(key) {\n"
                             "    return this.config[this.group.join('/') + '/' + key];\n"
                             "};\n"
                             "var printed = '';\n"
                             "function print(text) { printed += text; }\n"_s;
    const QString result =
        u"process.stdout.write(JSON.stringify({printed: printed,\n"
        "    desktops: stubs.map(function(d) { return {plugin: d.plugin,\n"
        "        image: d.config['Wallpaper/org.kde.image/General/Image'] || ''};"
        " })}));\n"_s;
    QTemporaryDir folder;
    const QString file = folder.filePath(u"script.js"_s);
    QFile js(file);
    EXPECT_TRUE(js.open(QIODevice::WriteOnly));
    js.write((desktops + u"var geometries = "_s + geometries +
              u";\nfunction screenGeometry(i) { return geometries[i]; }\n"_s +
              u"var stubs = ["_s + stubs + u"];\nfunction desktops() { return stubs; }\n"_s +
              script + result)
                 .toUtf8());
    js.close();
    QProcess process;
    process.start(node, {file});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    return {answer[u"printed"_s].toString(), answer[u"desktops"_s].toArray()};
}

// The script itself, run by node against desktops that behave like Plasma's
// scripting objects: a picture, a slideshow, a plain colour, and one whose
// plugin cannot be changed (locked widgets). node is one of the test
// packages (scripts/deps.sh): without it the test fails, as the script
// would otherwise never run anywhere.
TEST(PlasmaWallpaperScript, SwitchesEveryDesktopToThePictureAndReportsIt) {
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    ASSERT_FALSE(node.isEmpty()) << "node is not installed (scripts/deps.sh), so the Plasma "
                                    "script cannot be run";
    const QString uri = WallpaperFileUri(u"/tmp/"_s + HostileName());
    const auto run = [&](const QString& stubs) {
        return RunPlasmaScript(node, stubs, PlasmaWallpaperScript(uri));
    };

    const PlasmaScriptRun all = run(u"new Desktop(1, 'org.kde.image', false), "
                                    "new Desktop(2, 'org.kde.slideshow', false), "
                                    "new Desktop(3, 'org.kde.color', false)"_s);
    ASSERT_EQ(all.desktops.size(), 3);
    for (const QJsonValue desktop : all.desktops) {
        EXPECT_EQ(desktop[u"plugin"_s].toString(), u"org.kde.image"_s);
        EXPECT_EQ(desktop[u"image"_s].toString(), uri);
    }
    const Result<> allSet = ReadPlasmaWallpaperReport(all.printed);
    EXPECT_TRUE(allSet.ok()) << allSet.error().toStdString() << "\n" << all.printed.toStdString();

    const PlasmaScriptRun locked = run(u"new Desktop(1, 'org.kde.image', false), "
                                       "new Desktop(5, 'org.kde.slideshow', true)"_s);
    ASSERT_EQ(locked.desktops.size(), 2);
    EXPECT_EQ(locked.desktops[1][u"plugin"_s].toString(), u"org.kde.slideshow"_s);
    const Result<> notAll = ReadPlasmaWallpaperReport(locked.printed);
    ASSERT_FALSE(notAll.ok()) << locked.printed.toStdString();
    EXPECT_TRUE(notAll.error().contains(u"5（原来的墙纸类型：org.kde.slideshow）"_s))
        << notAll.error().toStdString();
}

// Two monitors, numbered by Plasma in another order than our layout lists
// them: each desktop takes the file of the monitor at its screen's place,
// whatever plugin it had; a desktop on a screen we do not know, or whose
// plugin is locked, is left alone and named in the failure.
TEST(PlasmaWallpaperScript, GivesEachDesktopTheFileOfItsMonitor) {
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    ASSERT_FALSE(node.isEmpty()) << "node is not installed (scripts/deps.sh), so the Plasma "
                                    "script cannot be run";
    const QString left = u"/tmp/201265214736-DP-1.bmp"_s;
    const QString right = u"/tmp/"_s + HostileName();
    // DP-1 at 0,0 1920x1080; HDMI-1 right of it, a 3840x2160 panel at scale
    // 1.5 (2560x1440 logical). Plasma numbers HDMI-1 0 and DP-1 1.
    const std::vector<ScreenFile> files = {{u"DP-1"_s, left, 0, 0, 1920, 1080},
                                           {u"HDMI-1"_s, right, 1920, 0, 2560, 1440}};
    const QString geometries = u"[{x: 1920, y: 0, width: 2559.9999, height: 1440},"
                               " {x: 0, y: 0, width: 1920, height: 1080},"
                               " {x: 5000, y: 0, width: 1024, height: 768}]"_s;
    const QString script = PlasmaScreenWallpapersScript(files);

    const PlasmaScriptRun both =
        RunPlasmaScript(node,
                        u"new Desktop(7, 'org.kde.image', false, 1), "
                        "new Desktop(8, 'org.kde.slideshow', false, 0)"_s,
                        script, geometries);
    ASSERT_EQ(both.desktops.size(), 2);
    EXPECT_EQ(both.desktops[0][u"image"_s].toString(), WallpaperFileUri(left));
    EXPECT_EQ(both.desktops[1][u"image"_s].toString(), WallpaperFileUri(right));
    EXPECT_EQ(both.desktops[1][u"plugin"_s].toString(), u"org.kde.image"_s);
    const Result<> bothSet = ReadPlasmaWallpaperReport(both.printed);
    EXPECT_TRUE(bothSet.ok()) << bothSet.error().toStdString() << "\n"
                              << both.printed.toStdString();

    struct Case {
        const char* what;
        QString stubs;
        QString named; // in the failure
    };
    const Case cases[] = {
        {"a desktop on a monitor we made no file for",
         u"new Desktop(7, 'org.kde.image', false, 1), new Desktop(9, 'org.kde.color', false, 2)"_s,
         u"9（不在已知的任何一个显示器上）"_s},
        {"a desktop on no screen", u"new Desktop(7, 'org.kde.image', false, -1)"_s,
         u"7（不在已知的任何一个显示器上）"_s},
        {"a locked desktop", u"new Desktop(8, 'org.kde.slideshow', true, 0)"_s,
         u"8（原来的墙纸类型：org.kde.slideshow）"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlasmaScriptRun run = RunPlasmaScript(node, c.stubs, script, geometries);
        const Result<> failed = ReadPlasmaWallpaperReport(run.printed);
        ASSERT_FALSE(failed.ok()) << run.printed.toStdString();
        EXPECT_TRUE(failed.error().contains(c.named)) << failed.error().toStdString();
    }
    const PlasmaScriptRun unknown =
        RunPlasmaScript(node, u"new Desktop(9, 'org.kde.color', false, 2)"_s, script, geometries);
    // A desktop on a monitor we made no file for keeps what it shows.
    ASSERT_EQ(unknown.desktops.size(), 1);
    EXPECT_EQ(unknown.desktops[0][u"plugin"_s].toString(), u"org.kde.color"_s);
    EXPECT_EQ(unknown.desktops[0][u"image"_s].toString(), QString());
}

// The GNOME recipe against the real gsettings, on its keyfile backend in a
// private folder: what we store is what GNOME reads back.
TEST(GnomeWallpaperForReal, StoresAUriThatGsettingsReadsBack) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    environment.insert(u"GSETTINGS_BACKEND"_s, u"keyfile"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
    environment.insert(u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);

    QProcessRunner runner(environment);
    const QString schema = u"org.gnome.desktop.background"_s;
    const ProgramResult keys = runner.Run(u"gsettings"_s, {u"list-keys"_s, schema}, 10s);
    ASSERT_TRUE(keys.succeeded())
        << "gsettings or the GNOME background schema is not installed (scripts/deps.sh)";

    const QString picture = QDir(config.path()).filePath(u"墙纸 图片's #1.bmp"_s);
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString unused;
    DeepinScript deepin;
    DesktopServices services;
    services.environment = environment;
    services.programs = std::make_unique<QProcessRunner>(environment);
    services.plasma = std::make_unique<FakePlasma>(&unused);
    services.deepin = std::make_unique<FakeDeepin>(&deepin);
    const Result<> result =
        CreateFamilyWallpaper(std::move(services))->SetDesktopWallpaper(picture);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();

    const bool hasDark =
        QString::fromUtf8(keys.standardOutput).split(u'\n').contains(u"picture-uri-dark"_s);
    QStringList keysSet = {u"picture-uri"_s};
    if (hasDark) {
        keysSet << u"picture-uri-dark"_s;
    }
    for (const QString& key : keysSet) {
        const ProgramResult got = runner.Run(u"gsettings"_s, {u"get"_s, schema, key}, 10s);
        ASSERT_TRUE(got.succeeded()) << key.toStdString();
        ExpectQuotedFileUri(QString::fromUtf8(got.standardOutput).trimmed(), picture);
    }
    EXPECT_TRUE(QFile::exists(config.filePath(u"glib-2.0/settings/keyfile"_s)));
}

TEST_F(WallpaperRecipes, EachMonitorGetsItsOwnPictureWhereTheDesktopCan) {
    const QString left = MakeFile(u"left.bmp"_s);
    const QString right = MakeFile(u"right.bmp"_s);
    const std::vector<ScreenFile> files = {{u"HDMI-1"_s, left}, {u"eDP-1"_s, right}};

    // sway: output NAME bg, after output * bg with the primary monitor's
    // file for outputs that come later (else "*" names a file gone by then).
    StandIn(u"swaymsg"_s);
    const Vars sway = {{u"XDG_CURRENT_DESKTOP"_s, u"sway"_s}};
    std::vector<ScreenFile> primaryRight = files;
    primaryRight[1].primary = true;
    Result<> shown = Desktop(sway)->SetScreenWallpapers(primaryRight);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    const auto bg = [](const QString& output, const QString& file) {
        return Call{u"swaymsg"_s, u"output"_s, output, u"bg"_s, u"\"'"_s + file + u"'\""_s,
                    u"fill"_s};
    };
    EXPECT_EQ(calls[0], bg(u"*"_s, right));
    EXPECT_EQ(calls[1], bg(u"HDMI-1"_s, left));
    EXPECT_EQ(calls[2], bg(u"eDP-1"_s, right));
    // A name that is not one word of sway's commands is refused, before
    // anything is set.
    EXPECT_FALSE(Desktop(sway)->SetScreenWallpapers({{u"*"_s, left}}).ok());
    EXPECT_FALSE(Desktop(sway)->SetScreenWallpapers({files[0], {u"DP 1, output *"_s, left}}).ok());
    EXPECT_EQ(Calls().size(), 3u);

    // Xfce: every workspace of each monitor, no other monitor's.
    QFile::remove(LogPath());
    StandIn(u"xfconf-query"_s,
            u"[ \"$3\" = -l ] && printf '%s\\n' "
            u"/backdrop/screen0/monitorHDMI-1/workspace0/last-image "
            u"/backdrop/screen0/monitorHDMI-1/workspace1/last-image "
            u"/backdrop/screen0/monitorHDMI-10/workspace0/last-image "
            u"/backdrop/screen0/monitoreDP-1/workspace0/last-image; exit 0"_s);
    shown = Desktop(kXfce)->SetScreenWallpapers(files);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    const auto set = [](const QString& property, const QString& file) {
        return Call{u"xfconf-query"_s, u"-c"_s, u"xfce4-desktop"_s, u"-p"_s,
                    u"/backdrop/screen0/"_s + property + u"/last-image"_s, u"-s"_s, file};
    };
    EXPECT_EQ(calls[1], set(u"monitorHDMI-1/workspace0"_s, left));
    EXPECT_EQ(calls[2], set(u"monitorHDMI-1/workspace1"_s, left));
    EXPECT_EQ(calls[3], set(u"monitoreDP-1/workspace0"_s, right));

    // Deepin: SetMonitorBackground for each monitor the display daemon lists.
    deepin_.monitors["23"] = {u"eDP-1"_s, u"HDMI-1"_s};
    shown = Desktop({{u"XDG_CURRENT_DESKTOP"_s, u"Deepin"_s}})->SetScreenWallpapers(files);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    ASSERT_EQ(deepin_.calls.size(), 3u);
    const QString setMonitor = u"SetMonitorBackground"_s;
    EXPECT_EQ(deepin_.calls[1].mid(0, 3), (QStringList{u"23"_s, setMonitor, u"HDMI-1"_s}));
    EXPECT_EQ(QUrl(deepin_.calls[1][3]).toLocalFile(), left);
    EXPECT_EQ(deepin_.calls[2].mid(0, 3), (QStringList{u"23"_s, setMonitor, u"eDP-1"_s}));
    EXPECT_EQ(QUrl(deepin_.calls[2][3]).toLocalFile(), right);

    // KDE Plasma: one script for all desktops, carrying each monitor's file
    // and place; the shell's report decides.
    QString script;
    const Vars kde = {{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}};
    const std::vector<ScreenFile> placed = {{u"HDMI-1"_s, left, 0, 0, 1920, 1080},
                                            {u"eDP-1"_s, right, 1920, 0, 1280, 800}};
    std::unique_ptr<DesktopWallpaper> plasma =
        Desktop(kde, std::make_unique<FakePlasma>(&script, QString(),
                                                  PlasmaReportOfDesktopsSet(2)));
    EXPECT_TRUE(plasma->SetsEachScreen());
    shown = plasma->SetScreenWallpapers(placed);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    EXPECT_EQ(script, PlasmaScreenWallpapersScript(placed));
    EXPECT_TRUE(script.contains(WallpaperFileUri(left)) &&
                script.contains(WallpaperFileUri(right)));
    shown = Desktop(kde, std::make_unique<FakePlasma>(
                             &script, QString(),
                             u"orvanel-desktop 1 org.kde.image set\n"
                             "orvanel-desktop 2 org.kde.image noscreen\norvanel-desktops 2\n"_s))
                ->SetScreenWallpapers(placed);
    ASSERT_FALSE(shown.ok());
    EXPECT_TRUE(shown.error().contains(u"KDE Plasma"_s) &&
                shown.error().contains(u"2（不在已知的任何一个显示器上）"_s))
        << shown.error().toStdString();

    // LXQt takes one picture for all monitors: said, nothing run.
    QFile::remove(LogPath());
    std::unique_ptr<DesktopWallpaper> lxqt = Desktop({{u"XDG_CURRENT_DESKTOP"_s, u"LXQt"_s}});
    EXPECT_FALSE(lxqt->SetsEachScreen());
    const Result<> refused = lxqt->SetScreenWallpapers(files);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), u"LXQt 桌面不能为每个显示器分别设置墙纸。"_s);
    EXPECT_TRUE(Calls().empty());
}

// GNOME, Cinnamon and MATE stretch one picture over all monitors: the
// monitors' files pasted into one picture of the layout, beside them and
// named after the make, shown with picture-options "spanned". A red monitor
// of 200 x 100 at scale 1 left of a blue one of 100 x 50 logical at scale 2
// (200 x 100 pixels): the layout at scale 2 is 600 x 200, the red file
// scaled into the left 400 x 200, the blue one pixel for pixel at the top
// right, black below it.
TEST_F(WallpaperRecipes, TheGnomeFamilyShowsOnePictureSpanningTheMonitors) {
    const auto picture = [&](const QString& name, Qt::GlobalColor colour) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = MakeFile(name);
        EXPECT_TRUE(SaveWallpaperPicture(image, path).ok());
        return path;
    };
    const QString left = picture(u"201265214736-DP-1.bmp"_s, Qt::red);
    const QString right = picture(u"201265214736-eDP-1.bmp"_s, Qt::blue);
    const std::vector<ScreenFile> files = {{u"DP-1"_s, left, 0, 0, 200, 100},
                                           {u"eDP-1"_s, right, 200, 0, 100, 50}};
    const QString span = QFileInfo(left).dir().filePath(u"201265214736-span.bmp"_s);
    EXPECT_EQ(SpanningPicturePath(files), span);

    struct Row {
        const char* desktop;
        QString schema;
        QString pictureKey;
        bool uri;
        bool dark; // GNOME's dark key too
    };
    const Row rows[] = {
        {"GNOME", u"org.gnome.desktop.background"_s, u"picture-uri"_s, true, true},
        {"X-Cinnamon", u"org.cinnamon.desktop.background"_s, u"picture-uri"_s, true, false},
        {"MATE", u"org.mate.background"_s, u"picture-filename"_s, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.desktop);
        QFile::remove(LogPath());
        QFile::remove(span);
        StandIn(u"gsettings"_s,
                u"[ \"$1\" = list-keys ] && printf '%s\\n' picture-uri picture-uri-dark "
                "picture-options\nexit 0"_s);
        std::unique_ptr<DesktopWallpaper> desktop =
            Desktop({{u"XDG_CURRENT_DESKTOP"_s, QString::fromUtf8(row.desktop)}});
        EXPECT_TRUE(desktop->SetsEachScreen());
        const Result<> shown = desktop->SetScreenWallpapers(files);
        ASSERT_TRUE(shown.ok()) << shown.error().toStdString();

        const std::vector<Call> calls = Calls();
        ASSERT_EQ(calls.size(), row.dark ? 4u : 2u);
        EXPECT_EQ(calls[0].mid(0, 4), (Call{u"gsettings"_s, u"set"_s, row.schema, row.pictureKey}));
        ASSERT_EQ(calls[0].size(), 5);
        if (row.uri) {
            ExpectQuotedFileUri(calls[0][4], span);
        } else {
            EXPECT_EQ(calls[0][4], u"'"_s + span + u"'"_s);
        }
        if (row.dark) {
            EXPECT_EQ(calls[2], (Call{u"gsettings"_s, u"set"_s, row.schema,
                                      u"picture-uri-dark"_s, calls[0][4]}));
        }
        EXPECT_EQ(calls.back(), (Call{u"gsettings"_s, u"set"_s, row.schema,
                                      u"picture-options"_s, u"'spanned'"_s}));

        const QImage made(span);
        ASSERT_EQ(made.size(), QSize(600, 200));
        const struct {
            QPoint at;
            QRgb colour;
        } pixels[] = {{{0, 0}, qRgb(255, 0, 0)},     {{399, 199}, qRgb(255, 0, 0)},
                      {{400, 0}, qRgb(0, 0, 255)},   {{599, 99}, qRgb(0, 0, 255)},
                      {{400, 100}, qRgb(0, 0, 0)},   {{599, 199}, qRgb(0, 0, 0)}};
        for (const auto& pixel : pixels) {
            EXPECT_EQ(made.pixel(pixel.at), pixel.colour)
                << pixel.at.x() << "," << pixel.at.y();
        }
    }

    // A file without its monitor's place cannot be laid out: nothing is set.
    QFile::remove(LogPath());
    const Result<> unplaced = Desktop(kGnome)->SetScreenWallpapers({{u"DP-1"_s, left}});
    ASSERT_FALSE(unplaced.ok());
    EXPECT_TRUE(unplaced.error().contains(u"DP-1"_s)) << unplaced.error().toStdString();
    EXPECT_TRUE(Calls().empty());
}

} // namespace
