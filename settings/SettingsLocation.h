#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Where config.ini and the wallpapers live. A copy run from a folder it may
// write to (the build folder, an unpacked archive) keeps both beside the
// program, so that the copy can be carried with its settings: config.ini
// and the "wp" folder. So does a copy in a folder it may not write to that
// holds a config.ini already (the file is rewritten in place; wallpapers go
// to "wp" when that folder is there, else to the XDG one). An installed
// copy, or one whose folder it may not write to, follows the XDG base
// directories: $XDG_CONFIG_HOME/orvanel/config.ini and
// $XDG_DATA_HOME/orvanel/wallpapers/. Everything that needs one of these
// paths gets them from here.
struct SettingsLocation {
    std::filesystem::path configFile;
    // The folder offered for new wallpapers, and the one an unattended run
    // of an installed copy saves into when no folder was chosen.
    std::filesystem::path wallpaperFolder;
    bool portable = true;
};

// What the choice depends on. The program reads it from the process; tests
// build their own.
struct SettingsEnvironment {
    std::filesystem::path programFolder;
    // The variables as set; "" when unset.
    std::string xdgConfigHome;
    std::string xdgDataHome;
    std::string home;
    // Whether the program may create files in a folder.
    std::function<bool(const std::filesystem::path&)> canWrite;
};

// The folder of the running executable (/proc/self/exe), with links resolved.
std::filesystem::path RunningProgramFolder();

// The environment of this process: the executable's folder, the XDG
// variables and the home folder (from the user database when HOME is unset).
SettingsEnvironment ProcessSettingsEnvironment();

// Whether this process may create files in folder (the effective user's
// rights, a read-only mount counts as unwritable).
bool FolderIsWritable(const std::filesystem::path& folder);

// Installed: the program's own desktop entry lies in
// ../share/applications/ beside its folder, as `cmake --install` and the
// Debian package put it.
bool IsInstalledLayout(const std::filesystem::path& programFolder);

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or not an absolute
// path (the XDG rules say to ignore a relative one); likewise $XDG_DATA_HOME
// and ~/.local/share.
std::filesystem::path XdgConfigHome(const SettingsEnvironment& environment);
std::filesystem::path XdgDataHome(const SettingsEnvironment& environment);

// The one decision: beside the program, or in the XDG folders.
SettingsLocation LocateSettings(const SettingsEnvironment& environment);
SettingsLocation LocateSettings();

// A portable copy in folder: config.ini and "wp" there.
SettingsLocation PortableSettings(const std::filesystem::path& folder);

// The same place for the wallpapers, with another settings file (the
// command line's --config).
SettingsLocation WithConfigFile(SettingsLocation location, std::filesystem::path configFile);

// Why path cannot be a settings file, in Chinese ("是字符设备，不能作为设置文件"):
// it lies under /dev, /proc or /sys (as given, or where its links lead), or
// it is a device. The files kept beside config.ini (its lock, the record of
// the wallpapers made, rest-days.txt) would otherwise be made among the
// system's devices. "" when it can be one (a file that is not there yet
// can; a FIFO or a folder elsewhere is read as no settings, with a warning).
std::string SettingsFileProblem(const std::filesystem::path& path);

// Creates the folder config.ini goes into when it is missing (only private
// access, as the XDG rules ask); a portable folder exists already. Returns
// whether the folder is there now.
bool MakeSettingsFolder(const SettingsLocation& location);
