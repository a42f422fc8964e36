#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

#include "platform/desktops/DesktopTools.h"
#include "tests/platform/WallpaperStandIns.h"

using namespace Qt::StringLiterals;

namespace {

using namespace wallpaper_test;

class LockScreenRecipes : public WallpaperStandIns {
protected:
    // Starts the test's stand-ins afresh.
    void ClearStandIns() {
        QDir(bin_.path()).removeRecursively();
        QDir().mkpath(bin_.path());
    }
};

const Vars kGnome = {{u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s}};
const Vars kKde = {{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}};
const Vars kUkui = {{u"XDG_CURRENT_DESKTOP"_s, u"UKUI"_s}};
const Vars kDeepin = {{u"XDG_CURRENT_DESKTOP"_s, u"Deepin"_s}};

// A gsettings that lists `keys` for `schema` (and nothing for any other
// schema), says every key is writable and exits with `setStatus` on set.
QString Gsettings(const QString& schema, const QString& keys, int setStatus = 0) {
    return u"case \"$1 $2\" in\n"
           "\"list-keys %1\") printf '%s\\n' %2 ;;\n"
           "\"writable %1\") echo true ;;\n"
           "set*) exit %3 ;;\n"
           "esac\nexit 0"_s.arg(schema, keys, QString::number(setStatus));
}

TEST_F(LockScreenRecipes, EachDesktopWritesItsOwnLockScreenKey) {
    struct Row {
        const char* what;
        Vars vars;
        const char* tool;
        QString behaviour;
        Call expected; // the last call, its value left out
        bool valueIsUri;
    };
    const QString gnomeSchema = u"org.gnome.desktop.screensaver"_s;
    const QString ukuiSchema = u"org.ukui.screensaver"_s;
    const std::vector<Row> rows = {
        {"GNOME before 3.36",
         kGnome,
         "gsettings",
         Gsettings(gnomeSchema, u"lock-enabled picture-uri picture-options"_s),
         {u"gsettings"_s, u"set"_s, gnomeSchema, u"picture-uri"_s},
         true},
        {"UKUI",
         kUkui,
         "gsettings",
         Gsettings(ukuiSchema, u"background idle-activation-enabled"_s),
         {u"gsettings"_s, u"set"_s, ukuiSchema, u"background"_s},
         false},
        {"Plasma 6",
         kKde,
         "kwriteconfig6",
         {},
         {u"kwriteconfig6"_s, u"--file"_s, u"kscreenlockerrc"_s, u"--group"_s, u"Greeter"_s,
          u"--group"_s, u"Wallpaper"_s, u"--group"_s, u"org.kde.image"_s, u"--group"_s,
          u"General"_s, u"--key"_s, u"Image"_s},
         true},
        {"Plasma 5: no kwriteconfig6",
         kKde,
         "kwriteconfig5",
         {},
         {u"kwriteconfig5"_s, u"--file"_s, u"kscreenlockerrc"_s, u"--group"_s, u"Greeter"_s,
          u"--group"_s, u"Wallpaper"_s, u"--group"_s, u"org.kde.image"_s, u"--group"_s,
          u"General"_s, u"--key"_s, u"Image"_s},
         true},
    };
    const QString picture = MakeFile(HostileName());
    for (const Row& row : rows) {
        ClearStandIns();
        StandIn(Utf8(row.tool), row.behaviour);
        const auto desktop = Desktop(row.vars);
        EXPECT_TRUE(desktop->HasLockScreenSetting()) << row.what;
        const Result<> result = desktop->SetLockScreen(picture);
        ASSERT_TRUE(result.ok()) << row.what << ": " << result.error().toStdString();

        const std::vector<Call> calls = Calls();
        ASSERT_FALSE(calls.empty()) << row.what;
        const Call& last = calls.back();
        ASSERT_EQ(last.size(), row.expected.size() + 1) << row.what;
        EXPECT_EQ(last.mid(0, row.expected.size()), row.expected) << row.what;
        if (row.valueIsUri) {
            QString value = last.back();
            if (value.startsWith(u'\'')) {
                ExpectQuotedFileUri(value, picture);
            } else {
                EXPECT_EQ(QUrl(value).toLocalFile(), picture) << row.what;
            }
        } else {
            EXPECT_EQ(last.back(), GVariantStringLiteral(picture)) << row.what;
        }
    }
}

TEST_F(LockScreenRecipes, DeepinSetsTheGreeterThroughTheNewestDaemonThatAnswers) {
    const QString picture = MakeFile(HostileName());
    deepin_.greeterError["23"] = u"org.deepin.dde.Appearance1 没有响应 Set"_s;
    const auto desktop = Desktop(kDeepin);
    ASSERT_TRUE(desktop->HasLockScreenSetting());
    const Result<> on20 = desktop->SetLockScreen(picture);
    ASSERT_TRUE(on20.ok()) << on20.error().toStdString();
    ASSERT_EQ(deepin_.calls.size(), 2u);
    EXPECT_EQ(deepin_.calls[0].mid(0, 2), (QStringList{u"23"_s, u"SetGreeterBackground"_s}));
    EXPECT_EQ(deepin_.calls[1].mid(0, 2), (QStringList{u"20"_s, u"SetGreeterBackground"_s}));
    EXPECT_EQ(QUrl(deepin_.calls[1][2]).toLocalFile(), picture);

    deepin_ = {};
    deepin_.greeterError["23"] = u"not provided"_s;
    deepin_.greeterError["20"] = u"invalid background"_s;
    const Result<> failed = Desktop(kDeepin)->SetLockScreen(picture);
    EXPECT_FALSE(failed.ok());
    for (const QString& part : {u"Deepin 桌面上设置锁屏背景失败"_s, u"Deepin 23"_s,
                                u"not provided"_s, u"Deepin 20"_s, u"invalid background"_s}) {
        EXPECT_TRUE(failed.error().contains(part)) << failed.error().toStdString();
    }
}

// Desktops without a lock-screen picture we can set, and GNOME from 3.36 on
// (its screensaver schema has no picture-uri): nothing is written, and the
// answer says so.
TEST_F(LockScreenRecipes, DesktopsWithoutALockScreenPictureWriteNothing) {
    const std::vector<Vars> sessions = {
        kGnome,
        {{u"XDG_CURRENT_DESKTOP"_s, u"XFCE"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"MATE"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"X-Cinnamon"_s}},
        {{u"XDG_CURRENT_DESKTOP"_s, u"sway"_s}},
        kUkui,
        {},
    };
    StandIn(u"gsettings"_s, Gsettings(u"org.gnome.desktop.screensaver"_s, u"lock-enabled"_s));
    for (const Vars& vars : sessions) {
        QFile::remove(LogPath());
        const auto desktop = Desktop(vars);
        const QString session = vars.empty() ? u"none"_s : vars.front().second;
        EXPECT_FALSE(desktop->HasLockScreenSetting()) << session.toStdString();
        const Result<> result = desktop->SetLockScreen(picture_);
        EXPECT_FALSE(result.ok()) << session.toStdString();
        EXPECT_TRUE(result.error().contains(u"没有可由本程序设置的锁屏背景"_s))
            << result.error().toStdString();
        for (const Call& call : Calls()) {
            EXPECT_NE(call.value(1), u"set"_s) << session.toStdString();
        }
    }
}

TEST_F(LockScreenRecipes, AFailureNamesTheDesktopAndTheTool) {
    struct Row {
        const char* what;
        Vars vars;
        const char* tool; // nullptr: none on PATH
        QString behaviour;
        std::vector<QString> reasonHas;
    };
    const std::vector<Row> rows = {
        {"gsettings refuses",
         kGnome,
         "gsettings",
         Gsettings(u"org.gnome.desktop.screensaver"_s, u"picture-uri"_s, 1),
         {u"在 GNOME 桌面上设置锁屏背景失败"_s, u"gsettings 执行失败（退出码 1）"_s}},
        {"no kwriteconfig",
         kKde,
         nullptr,
         {},
         {u"KDE Plasma"_s, u"未找到程序 kwriteconfig6"_s, u"未找到程序 kwriteconfig5"_s}},
    };
    for (const Row& row : rows) {
        ClearStandIns();
        if (row.tool != nullptr) {
            StandIn(Utf8(row.tool), row.behaviour);
        }
        const Result<> result = Desktop(row.vars)->SetLockScreen(picture_);
        EXPECT_FALSE(result.ok()) << row.what;
        for (const QString& part : row.reasonHas) {
            EXPECT_TRUE(result.error().contains(part))
                << row.what << ": " << result.error().toStdString();
        }
    }
}

} // namespace
