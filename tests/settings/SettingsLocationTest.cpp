// Where config.ini and the wallpapers go: beside a portable program, in the
// XDG folders once installed or when the program's folder is read-only.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "settings/SettingsLocation.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

enum class Layout {
    Loose,     // bin/ with nothing beside it
    Installed, // bin/ and share/applications/org.example.Orvanel.desktop
    OtherApp,  // share/applications/ holds another program's entry
};

// What lies beside the program besides itself.
enum class Beside {
    Nothing,
    Config,          // a config.ini
    ConfigAndFolder, // a config.ini and the "wp" folder
};

struct LocationCase {
    const char* name;
    Layout layout;
    bool writable;
    Beside beside;
    const char* xdgConfigHome; // "" unset; a leading "@" is the test's folder
    const char* xdgDataHome;
    // Expected, relative to the test's folder ("bin/..." beside the program).
    const char* configFile;
    const char* wallpaperFolder;
    bool portable;
};

const LocationCase kCases[] = {
    {"portable, writable folder", Layout::Loose, true, Beside::Nothing, "", "", "bin/config.ini",
     "bin/wp", true},
    {"portable wins over XDG variables", Layout::Loose, true, Beside::Nothing, "@/cfg", "@/data",
     "bin/config.ini", "bin/wp", true},
    {"read-only folder, XDG unset", Layout::Loose, false, Beside::Nothing, "", "",
     "home/.config/orvanel/config.ini", "home/.local/share/orvanel/wallpapers", false},
    {"read-only folder, XDG set", Layout::Loose, false, Beside::Nothing, "@/cfg", "@/data",
     "cfg/orvanel/config.ini", "data/orvanel/wallpapers", false},
    {"installed though writable", Layout::Installed, true, Beside::Nothing, "", "",
     "home/.config/orvanel/config.ini", "home/.local/share/orvanel/wallpapers", false},
    {"installed, XDG set", Layout::Installed, true, Beside::Nothing, "@/cfg", "@/data",
     "cfg/orvanel/config.ini", "data/orvanel/wallpapers", false},
    // The XDG rules: a relative path in the variables is ignored.
    {"installed, relative XDG ignored", Layout::Installed, false, Beside::Nothing, "cfg", "data",
     "home/.config/orvanel/config.ini", "home/.local/share/orvanel/wallpapers", false},
    {"another program's entry is no installation", Layout::OtherApp, true, Beside::Nothing, "", "",
     "bin/config.ini", "bin/wp", true},
    // A config.ini beside a copy in a folder the user may not write is that
    // copy's: it is read (and written in place), never passed over for the
    // XDG one. Wallpapers go to "wp" when it is there, else to the XDG folder.
    {"read-only folder with a config.ini", Layout::Loose, false, Beside::Config, "", "",
     "bin/config.ini", "home/.local/share/orvanel/wallpapers", true},
    {"read-only folder with a config.ini and wp", Layout::Loose, false, Beside::ConfigAndFolder,
     "@/cfg", "@/data", "bin/config.ini", "bin/wp", true},
    {"installed with a config.ini beside", Layout::Installed, false, Beside::Config, "", "",
     "home/.config/orvanel/config.ini", "home/.local/share/orvanel/wallpapers", false},
};

std::string Expand(const char* value, const fs::path& root) {
    std::string text = value;
    if (!text.empty() && text[0] == '@') {
        text = root.string() + text.substr(1);
    }
    return text;
}

} // namespace

TEST(SettingsLocation, FollowsTheRulesForEveryLayout) {
    for (const LocationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        if (c.layout != Layout::Loose) {
            const fs::path applications = root / "share/applications";
            fs::create_directories(applications);
            WriteBytes(applications / (c.layout == Layout::Installed ? "org.example.Orvanel.desktop"
                                                                     : "org.example.Other.desktop"),
                       "[Desktop Entry]\n");
        }
        if (c.beside != Beside::Nothing) {
            WriteBytes(bin / "config.ini", "[basic]\n");
        }
        if (c.beside == Beside::ConfigAndFolder) {
            fs::create_directory(bin / "wp");
        }
        SettingsEnvironment environment;
        environment.programFolder = bin;
        environment.xdgConfigHome = Expand(c.xdgConfigHome, root.path());
        environment.xdgDataHome = Expand(c.xdgDataHome, root.path());
        environment.home = (root / "home").string();
        const bool writable = c.writable;
        environment.canWrite = [&](const fs::path& folder) {
            EXPECT_EQ(folder, bin);
            return writable;
        };

        const SettingsLocation location = LocateSettings(environment);
        EXPECT_EQ(location.configFile, root / c.configFile);
        EXPECT_EQ(location.wallpaperFolder, root / c.wallpaperFolder);
        EXPECT_EQ(location.portable, c.portable);
    }
}

TEST(SettingsLocation, ConfigOptionChangesOnlyTheSettingsFile) {
    SettingsEnvironment environment;
    environment.programFolder = "/usr/bin";
    environment.home = "/home/u";
    environment.canWrite = [](const fs::path&) { return false; };
    const SettingsLocation given = WithConfigFile(LocateSettings(environment), "/elsewhere/my.ini");
    EXPECT_EQ(given.configFile, fs::path("/elsewhere/my.ini"));
    EXPECT_EQ(given.wallpaperFolder, fs::path("/home/u/.local/share/orvanel/wallpapers"));
    EXPECT_FALSE(given.portable);
}

TEST(SettingsLocation, WithoutAProgramFolderSettingsGoToXdg) {
    SettingsEnvironment environment;
    environment.home = "/home/u";
    environment.canWrite = [](const fs::path&) { return true; };
    EXPECT_EQ(LocateSettings(environment).configFile,
              fs::path("/home/u/.config/orvanel/config.ini"));
}

TEST(SettingsLocation, TheProcessIsThisTestProgram) {
    const SettingsEnvironment environment = ProcessSettingsEnvironment();
    EXPECT_EQ(environment.programFolder, fs::canonical("/proc/self/exe").parent_path());
    EXPECT_FALSE(environment.home.empty());
}

// The real check, with the rights of an ordinary user: root may write
// anywhere on a writable mount, so a root test run looks through the eyes of
// "nobody" in a child process.
TEST(SettingsLocation, FolderWritabilityIsTheEffectiveUsers) {
    TempFolder root;
    const fs::path open = root / "open";
    const fs::path closed = root / "closed";
    fs::create_directories(open);
    fs::create_directories(closed);
    ::chmod(root.path().c_str(), 0755);
    ::chmod(open.c_str(), 0777);
    ::chmod(closed.c_str(), 0555);

    const auto check = [&]() -> int {
        return (FolderIsWritable(open) ? 1 : 0) | (FolderIsWritable(closed) ? 2 : 0) |
               (FolderIsWritable(root / "missing") ? 4 : 0) | (FolderIsWritable("") ? 8 : 0);
    };
    int seen = 0;
    if (::geteuid() != 0) {
        seen = check();
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped ? check() : 99);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        seen = WEXITSTATUS(status);
        ASSERT_NE(seen, 99) << "could not become nobody";
    }
    EXPECT_EQ(seen, 1) << "bit 1: open, 2: read-only, 4: missing, 8: empty path";
}

TEST(SettingsLocation, SettingsFolderIsMadePrivate) {
    TempFolder root;
    SettingsLocation location;
    location.configFile = root / "fresh/.config/orvanel/config.ini";
    location.portable = false;
    ASSERT_TRUE(MakeSettingsFolder(location));
    struct stat info {};
    ASSERT_EQ(::stat((root / "fresh/.config/orvanel").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(location.configFile)); // the file comes with the first write
    EXPECT_TRUE(MakeSettingsFolder(location));     // there already

    WriteBytes(root / "file", "x");
    location.configFile = root / "file/orvanel/config.ini";
    EXPECT_FALSE(MakeSettingsFolder(location));
}
