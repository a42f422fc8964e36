#include "app/AutoUpdateAction.h"

#include <QFileInfo>
#include <QMenu>

#include "app/Prompter.h"
#include "platform/FilePath.h"
#include "wallpaper/RefreshReadiness.h"

using namespace Qt::StringLiterals;

AutoUpdateAction::AutoUpdateAction(const SettingsLocation& location, Prompter& prompter,
                                   QMenu* menu)
    : AutoUpdateAction(
          RefreshCommandFor(RunningProgramFolder() / "orvanel-cli",
                            std::filesystem::absolute(location.configFile)),
          {PathText(XdgConfigHome(ProcessSettingsEnvironment())), SystemdIsRunning(), nullptr},
          location, QProcessEnvironment::systemEnvironment(), prompter, menu) {
    ownRunner_ = std::make_unique<QProcessRunner>();
    system_.runner = ownRunner_.get();
}

AutoUpdateAction::AutoUpdateAction(Result<RefreshCommand> command, AutoUpdateSystem system,
                                   SettingsLocation location, QProcessEnvironment session,
                                   Prompter& prompter, QMenu* menu)
    : QAction(u"每天自动更新墙纸(&U)"_s, menu), command_(std::move(command)),
      system_(std::move(system)), location_(std::move(location)), session_(std::move(session)),
      prompter_(prompter) {
    setObjectName(u"mnuAutoUpdate"_s);
    setCheckable(true);
    // Qt flips the check mark before triggered(); Toggle() sets it from what
    // is really installed.
    connect(this, &QAction::triggered, this, &AutoUpdateAction::Toggle);
    // The refresh may be turned on or off from the command line meanwhile.
    connect(menu, &QMenu::aboutToShow, this, &AutoUpdateAction::ShowState);
}

AutoUpdateAction::~AutoUpdateAction() = default;

void AutoUpdateAction::ShowState() {
    const AutoUpdateMode mode = AutoUpdate(system_).Mode();
    setChecked(mode == AutoUpdateMode::SystemdTimer || mode == AutoUpdateMode::Autostart);
}

Result<AutoUpdateDone> AutoUpdateAction::TurnOn(AutoUpdate& autoUpdate) const {
    const auto refused = [](const QString& why) {
        return Result<AutoUpdateDone>::Failure(u"无法开启每天自动更新墙纸："_s + why);
    };
    if (!command_) {
        return refused(command_.error());
    }
    if (!QFileInfo(command_->program).isExecutable()) {
        return refused(u"找不到 orvanel-cli（%1）。"_s.arg(command_->program));
    }
    const Result<> ready =
        CheckRefreshCanRun(SettingsStore(location_.configFile).Read(), location_, session_);
    if (!ready) {
        return refused(ready.error());
    }
    return autoUpdate.TurnOn(*command_);
}

void AutoUpdateAction::Toggle() {
    AutoUpdate autoUpdate(system_);
    const AutoUpdateMode mode = autoUpdate.Mode();
    // A masked timer is off as far as the user can tell; turning it on says
    // how to unmask it.
    const Result<AutoUpdateDone> done =
        mode == AutoUpdateMode::SystemdTimer || mode == AutoUpdateMode::Autostart
            ? autoUpdate.TurnOff()
            : TurnOn(autoUpdate);
    ShowState();
    if (done) {
        prompter_.Inform(done->message);
    } else {
        prompter_.Warn(done.error());
    }
}
