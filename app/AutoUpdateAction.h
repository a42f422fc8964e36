#pragma once

#include <QAction>
#include <memory>

#include "settings/SettingsLocation.h"
#include "platform/AutoUpdate.h"

class Prompter;
class QMenu;

// "每天自动更新墙纸", the checkable item of the options menu: checked while
// the daily refresh is installed; choosing it turns the refresh on or off
// and says how it will run.
class AutoUpdateAction : public QAction {
    Q_OBJECT
public:
    // The refresh runs the orvanel-cli beside this program with the window's
    // config.ini, for the user of this session.
    AutoUpdateAction(const SettingsLocation& location, Prompter& prompter, QMenu* menu);
    // The same with the command and the system given (tests).
    AutoUpdateAction(RefreshCommand command, AutoUpdateSystem system, Prompter& prompter,
                     QMenu* menu);
    ~AutoUpdateAction() override;

    // Checks the item when the refresh is installed.
    void ShowState();

private:
    void Toggle();

    std::unique_ptr<ProgramRunner> ownRunner_;
    RefreshCommand command_;
    AutoUpdateSystem system_;
    Prompter& prompter_;
};
