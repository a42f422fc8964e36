#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <chrono>

#include "base/Screen.h"
#include "platform/ProgramRunner.h"
#include "platform/Result.h"

class QScreen;

// The monitors of the display, as Qt sees them in a process that runs on
// that display. The drawing processes run on the offscreen platform, whose
// one screen is made up: they ask a process of their own for the monitors
// (ScreensOfProgram).

// One monitor as Qt knows it: its name, its geometry in logical units, and
// its device pixels (the geometry times the device pixel ratio).
Screen ScreenOf(const QScreen& screen);

// Every monitor of the display this process's Qt runs on, the primary one
// marked; none on the offscreen and minimal platforms.
ScreenLayout QtScreens();

// The Qt platforms that reach the display the environment names, in the
// order to try them: "wayland" for WAYLAND_DISPLAY, "xcb" for DISPLAY. None
// when it names neither.
QStringList DisplayPlatforms(const QProcessEnvironment& environment);

// The Qt platforms a program on the display tries, in order, as one value
// of QT_QPA_PLATFORM or -platform: those `asked` names (QT_QPA_PLATFORM,
// ";"-separated, each with its options), then those of DisplayPlatforms it
// does not name, so that a platform that cannot start (Wayland without a
// compositor) gives way to the display that is there. "" when `asked` is
// empty (Qt's own choice), and `asked` alone when it names a platform that
// shows nothing (offscreen, minimal).
QString PlatformsToTry(const QString& asked, const QProcessEnvironment& environment);

// Runs `program screens` (orvanel-cli, whose command starts Qt on the
// display) and reads the monitors it lists, one line each (ScreenText).
// Fails when it finds no display or lists no monitor, saying why.
Result<ScreenLayout> ScreensOfProgram(ProgramRunner& programs, const QString& program,
                                      std::chrono::milliseconds timeLimit);
