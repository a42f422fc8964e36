#pragma once

#include <QString>

#include "wallpaper/WallpaperFile.h"

class DesktopWallpaper;
class OpenFile;
class Prompter;

// The command behind "生成墙纸" (silent false) and "生成并设置为墙纸" (silent
// true): picks the target (the remembered folder, or the file dialog opened
// in the wallpaper folder of the location), makes the file and, unless silent,
// offers to set it as the desktop background; once the desktop shows it, the
// wallpaper made before is deleted. Returns the file made, or "" (cancelled,
// or failed after telling the user why).
// A plan that is not empty (PlanScreens) makes a file for each of its
// monitors, named after the target; where the desktop takes one picture for
// all of them, a single file is made and the user is told so.
QString GenerateWallpaper(bool silent, const WallpaperJob& job, const SettingsLocation& location,
                          OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop,
                          const ScreenPlan& plan = {});

// "生成并设置为墙纸": GenerateWallpaper, then the desktop background, and a
// message that says what really happened.
void GenerateAndSetWallpaper(const WallpaperJob& job, const SettingsLocation& location,
                             OpenFile& dialog, Prompter& prompter, DesktopWallpaper& desktop,
                             const ScreenPlan& plan = {});

// Tells the user the file exists but the desktop did not take it, and why.
QString WallpaperNotSetMessage(const QString& path, const QString& reason);
