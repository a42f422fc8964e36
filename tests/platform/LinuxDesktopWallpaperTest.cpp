#include "platform/LinuxDesktopWallpaper.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace std::chrono_literals;
using Vars = std::vector<std::pair<QString, QString>>;
using Call = QStringList; // program name, then its arguments

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Stands in for the Plasma shell: keeps the script, answers as told.
class FakePlasma final : public PlasmaScriptRunner {
public:
    explicit FakePlasma(QString* script, QString answer = {})
        : script_(script), answer_(std::move(answer)) {}
    QString EvaluateScript(const QString& script) override {
        *script_ = script;
        return answer_;
    }

private:
    QString* script_;
    QString answer_;
};

// Each test gets a folder of stand-in programs, which is all its PATH holds,
// and a real picture file whose name has a blank, Chinese characters and an
// apostrophe. A stand-in logs its name and arguments, then does what the
// test told it (by default nothing, successfully).
class WallpaperRecipes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin_.isValid() && files_.isValid());
        picture_ = MakeFile(u"墙纸 图片's.bmp"_s);
    }

    QString MakeFile(const QString& name) const {
        const QString path = QDir(files_.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        return path;
    }

    void StandIn(const QString& name, const QString& behaviour = {}) const {
        const QString path = QDir(bin_.path()).filePath(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString text = u"#!/bin/sh\n"
                             "{\n"
                             "    printf 'CALL %s\\n' '%1'\n"
                             "    for a in \"$@\"; do printf 'ARG %s\\n' \"$a\"; done\n"
                             "} >> '%2'\n"_s.arg(name, LogPath()) +
                             behaviour + u'\n';
        script.write(text.toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    WallpaperResult Set(const Vars& vars, const QString& path,
                        std::unique_ptr<PlasmaScriptRunner> plasma = nullptr,
                        std::chrono::milliseconds timeLimit = 10s) const {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, bin_.path());
        for (const auto& [name, value] : vars) {
            environment.insert(name, value);
        }
        if (!plasma) {
            static QString unused;
            plasma = std::make_unique<FakePlasma>(&unused);
        }
        LinuxDesktopWallpaper setter(environment, std::make_unique<QProcessRunner>(environment),
                                     std::move(plasma), timeLimit);
        return setter.SetDesktopWallpaper(path);
    }

    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        QFile log(LogPath());
        if (!log.open(QIODevice::ReadOnly)) {
            return calls;
        }
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith(u"CALL "_s)) {
                calls.push_back({line.mid(5)});
            } else if (line.startsWith(u"ARG "_s) && !calls.empty()) {
                calls.back().append(line.mid(4));
            }
        }
        return calls;
    }

    QString LogPath() const { return QDir(bin_.path()).filePath(u"calls.log"_s); }

    QTemporaryDir bin_;
    QTemporaryDir files_;
    QString picture_;
};

const Vars kGnome = {{u"XDG_CURRENT_DESKTOP"_s, u"ubuntu:GNOME"_s}};
const Vars kXfce = {{u"XDG_CURRENT_DESKTOP"_s, u"XFCE"_s}};

// A gsettings value argument that is a quoted file URI naming path: plain
// ASCII, blanks and the like percent-encoded, nothing that ends the quote.
void ExpectQuotedFileUri(const QString& argument, const QString& path) {
    ASSERT_TRUE(argument.startsWith(u"'file:///"_s) && argument.endsWith(u'\''))
        << argument.toStdString();
    const QString uri = argument.mid(1, argument.size() - 2);
    for (const QChar c : uri) {
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'\'' && c != u'\\')
            << "raw character in " << uri.toStdString();
    }
    EXPECT_EQ(QUrl(uri).toLocalFile(), path);
}

TEST_F(WallpaperRecipes, GnomeSetsTheLightAndTheDarkPicture) {
    StandIn(u"gsettings"_s,
            u"[ \"$1\" = list-keys ] && printf '%s\\n' color-shading-type picture-uri "
            "picture-uri-dark picture-options\nexit 0"_s);
    const WallpaperResult result = Set(kGnome, picture_);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();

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
    const WallpaperResult result = Set(kGnome, picture_);
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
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
        StandIn(QString::fromUtf8(row.program));
        const Vars vars = *row.desktop ? Vars{{u"XDG_CURRENT_DESKTOP"_s, Utf8(row.desktop)}}
                                       : Vars{{u"DISPLAY"_s, u":0"_s}};
        const WallpaperResult result = Set(vars, picture_);
        EXPECT_TRUE(result.ok) << row.desktop << ": " << result.reason.toStdString();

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

TEST_F(WallpaperRecipes, SwayGetsTheFileQuotedForItsCommandLine) {
    StandIn(u"swaymsg"_s);
    const QString picture = MakeFile(u"墙纸 $(reboot) 图片.bmp"_s);
    const WallpaperResult result = Set({{u"SWAYSOCK"_s, u"/run/s"_s}}, picture);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{u"swaymsg"_s, u"output"_s, u"*"_s, u"bg"_s,
                              u"\"'"_s + picture + u"'\""_s, u"fill"_s}));

    // A quote in the name cannot be written for sway: refused, nothing run.
    QFile::remove(LogPath());
    const WallpaperResult refused = Set({{u"XDG_CURRENT_DESKTOP"_s, u"sway"_s}}, picture_);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.reason.contains(u"sway"_s));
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
    const WallpaperResult result = Set(kXfce, picture_);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();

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
        const WallpaperResult result = Set(row.vars, picture_, nullptr, 300ms);
        EXPECT_FALSE(result.ok) << row.what;
        for (const char* part : row.reasonHas) {
            EXPECT_TRUE(result.reason.contains(Utf8(part)))
                << row.what << ": " << result.reason.toStdString();
        }
    }
}

TEST_F(WallpaperRecipes, AMissingFileIsNotHandedToTheDesktop) {
    StandIn(u"gsettings"_s);
    const QString missing = QDir(files_.path()).filePath(u"gone.bmp"_s);
    const WallpaperResult result = Set(kGnome, missing);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains(missing));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WallpaperRecipes, PlasmaRunsAScriptThatCarriesTheFileUri) {
    QString script;
    const Vars kde = {{u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s}};
    const WallpaperResult result = Set(kde, picture_, std::make_unique<FakePlasma>(&script));
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_TRUE(Calls().empty());

    EXPECT_TRUE(script.contains(u"desktops()"_s));
    EXPECT_TRUE(script.contains(u"\"org.kde.image\""_s));
    EXPECT_TRUE(script.contains(u"[\"Wallpaper\", \"org.kde.image\", \"General\"]"_s));
    EXPECT_TRUE(script.contains(u"writeConfig(\"Image\", image)"_s));
    const QString uri = WallpaperFileUri(picture_);
    EXPECT_TRUE(script.contains(u"var image = \""_s + uri + u"\";"_s));
    EXPECT_EQ(QUrl(uri).toLocalFile(), picture_);

    const WallpaperResult failed =
        Set(kde, picture_, std::make_unique<FakePlasma>(&script, u"no plasmashell"_s));
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.reason.contains(u"KDE Plasma"_s));
    EXPECT_TRUE(failed.reason.contains(u"no plasmashell"_s));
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
    if (!keys.succeeded()) {
        GTEST_SKIP() << "gsettings or the GNOME background schema is not installed";
    }

    const QString picture = QDir(config.path()).filePath(u"墙纸 图片's #1.bmp"_s);
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString unused;
    LinuxDesktopWallpaper setter(environment, std::make_unique<QProcessRunner>(environment),
                                 std::make_unique<FakePlasma>(&unused));
    const WallpaperResult result = setter.SetDesktopWallpaper(picture);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();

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

} // namespace
