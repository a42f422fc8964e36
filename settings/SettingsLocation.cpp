#include "settings/SettingsLocation.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/ProgramInfo.h"

namespace fs = std::filesystem;

namespace {

// The folder name under the XDG homes.
constexpr const char* kFolderName = "orvanel";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The home folder from the user database, for a process started without HOME.
std::string HomeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder.
fs::path XdgHome(const std::string& variable, const std::string& home, const char* fallback) {
    const fs::path given(variable);
    if (!variable.empty() && given.is_absolute()) {
        return given;
    }
    return fs::path(home) / fallback;
}

} // namespace

fs::path RunningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

SettingsEnvironment ProcessSettingsEnvironment() {
    SettingsEnvironment environment;
    environment.programFolder = RunningProgramFolder();
    environment.xdgConfigHome = Variable("XDG_CONFIG_HOME");
    environment.xdgDataHome = Variable("XDG_DATA_HOME");
    environment.home = Variable("HOME");
    if (environment.home.empty()) {
        environment.home = HomeOfUser();
    }
    environment.canWrite = FolderIsWritable;
    return environment;
}

bool FolderIsWritable(const fs::path& folder) {
    // The effective ids decide, as they do when the file is created; a
    // read-only mount answers EROFS even to root.
    return !folder.empty() && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsInstalledLayout(const fs::path& programFolder) {
    if (programFolder.empty()) {
        return false;
    }
    const fs::path entry = programFolder.parent_path() / "share" / "applications" /
                           (std::string(program::kAppId) + ".desktop");
    std::error_code ec;
    return fs::is_regular_file(entry, ec);
}

fs::path XdgConfigHome(const SettingsEnvironment& environment) {
    return XdgHome(environment.xdgConfigHome, environment.home, ".config");
}

fs::path XdgDataHome(const SettingsEnvironment& environment) {
    return XdgHome(environment.xdgDataHome, environment.home, ".local/share");
}

SettingsLocation LocateSettings(const SettingsEnvironment& environment) {
    const fs::path& folder = environment.programFolder;
    SettingsLocation xdg;
    xdg.portable = false;
    xdg.configFile = XdgConfigHome(environment) / kFolderName / "config.ini";
    xdg.wallpaperFolder = XdgDataHome(environment) / kFolderName / "wallpapers";
    if (folder.empty() || IsInstalledLayout(folder)) {
        return xdg;
    }
    if (environment.canWrite && environment.canWrite(folder)) {
        return PortableSettings(folder);
    }
    // A folder the user may not write, with a config.ini in it: the copy's
    // own settings, read there and written in place; wallpapers go where
    // they can.
    SettingsLocation beside = PortableSettings(folder);
    std::error_code ec;
    if (!fs::exists(beside.configFile, ec)) {
        return xdg;
    }
    if (!fs::is_directory(beside.wallpaperFolder, ec)) {
        beside.wallpaperFolder = xdg.wallpaperFolder;
    }
    return beside;
}

SettingsLocation LocateSettings() {
    return LocateSettings(ProcessSettingsEnvironment());
}

SettingsLocation PortableSettings(const fs::path& folder) {
    return {folder / "config.ini", folder / "wp", true};
}

SettingsLocation WithConfigFile(SettingsLocation location, fs::path configFile) {
    location.configFile = std::move(configFile);
    return location;
}

bool MakeSettingsFolder(const SettingsLocation& location) {
    const fs::path folder = location.configFile.parent_path();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        return true;
    }
    // Parents the XDG rules leave to us (~/.config itself on a fresh
    // account) are made too; the last folder is the user's alone.
    fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return fs::is_directory(folder, ec);
}

std::string SettingsFileProblem(const fs::path& path) {
    std::error_code error;
    const fs::path given = fs::absolute(path, error).lexically_normal();
    const fs::path resolved = fs::weakly_canonical(given, error);
    for (const fs::path& place : {given, resolved}) {
        const std::string text = place.string();
        for (const std::string_view system : {"/dev/", "/proc/", "/sys/"}) {
            if (text.starts_with(system) || text + '/' == system) {
                return "位于系统文件夹 " + std::string(system) + " 中，不能作为设置文件";
            }
        }
    }
    struct stat st {};
    if (::stat(given.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) {
        return "是" + FileKindText(st.st_mode) + "，不能作为设置文件";
    }
    return {};
}
