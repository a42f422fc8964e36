#pragma once

#include <QAction>
#include <QProcessEnvironment>
#include <memory>

#include "platform/AutoUpdate.h"
#include "settings/SettingsLocation.h"

class Prompter;
class QMenu;

// "每天自动更新墙纸", the checkable item of the options menu: checked while
// the daily refresh is installed; choosing it turns the refresh on or off
// and says how it will run. It is turned on only when the refresh could do
// its work (a folder to save into, a desktop it can set); otherwise the user
// is told what to do first.
class AutoUpdateAction : public QAction {
    Q_OBJECT
public:
    // The refresh runs the orvanel-cli beside this program with the window's
    // config.ini, for the user and the desktop session of this process.
    AutoUpdateAction(const SettingsLocation& location, Prompter& prompter, QMenu* menu);
    // The same with the command, the system, the settings and the session
    // given (tests).
    AutoUpdateAction(Result<RefreshCommand> command, AutoUpdateSystem system,
                     SettingsLocation location, QProcessEnvironment session, Prompter& prompter,
                     QMenu* menu);
    ~AutoUpdateAction() override;

    // Checks the item when the refresh is installed.
    void ShowState();

private:
    void Toggle();
    Result<AutoUpdateDone> TurnOn(AutoUpdate& autoUpdate) const;

    std::unique_ptr<ProgramRunner> ownRunner_;
    Result<RefreshCommand> command_;
    AutoUpdateSystem system_;
    SettingsLocation location_;
    QProcessEnvironment session_;
    Prompter& prompter_;
};
