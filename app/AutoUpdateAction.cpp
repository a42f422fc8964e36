#include "app/AutoUpdateAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/Prompter.h"

using namespace Qt::StringLiterals;

namespace {

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

AutoUpdateAction::AutoUpdateAction(const SettingsLocation& location, Prompter& prompter,
                                   QMenu* menu)
    : AutoUpdateAction(
          {QDir(QCoreApplication::applicationDirPath()).filePath(u"orvanel-cli"_s),
           QFileInfo(FromPath(location.configFile)).absoluteFilePath()},
          {FromPath(XdgConfigHome(ProcessSettingsEnvironment())), SystemdIsRunning(), nullptr},
          prompter, menu) {
    ownRunner_ = std::make_unique<QProcessRunner>();
    system_.runner = ownRunner_.get();
}

AutoUpdateAction::AutoUpdateAction(RefreshCommand command, AutoUpdateSystem system,
                                   Prompter& prompter, QMenu* menu)
    : QAction(u"每天自动更新墙纸"_s, menu), command_(std::move(command)),
      system_(std::move(system)), prompter_(prompter) {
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
    setChecked(AutoUpdate(system_).Mode() != AutoUpdateMode::Off);
}

void AutoUpdateAction::Toggle() {
    AutoUpdate autoUpdate(system_);
    Result<AutoUpdateDone> done = AutoUpdateDone{};
    if (autoUpdate.Mode() != AutoUpdateMode::Off) {
        done = autoUpdate.TurnOff();
    } else if (!QFileInfo(command_.program).isExecutable()) {
        done = Result<AutoUpdateDone>::Failure(
            u"无法开启每天自动更新墙纸：找不到 orvanel-cli（%1）。"_s.arg(command_.program));
    } else {
        done = autoUpdate.TurnOn(command_);
    }
    ShowState();
    if (done) {
        prompter_.Inform(done->message);
    } else {
        prompter_.Warn(done.error());
    }
}
