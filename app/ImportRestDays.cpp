#include "app/ImportRestDays.h"

#include "app/Prompter.h"
#include "app/file_dialog/OpenFile.h"
#include "platform/FilePath.h"
#include "platform/QtText.h"
#include "wallpaper/CalendarSettings.h"
#include "wallpaper/RestDaysImportFile.h"

using namespace Qt::StringLiterals;

bool ImportRestDays(OpenFile& dialog, Prompter& prompter, const std::filesystem::path& configPath,
                    const QString& startFolder) {
    dialog.DialogMode = OpenFile::Mode::Open;
    dialog.DialogTitle = u"导入节假日安排"_s;
    dialog.DialogFilter = {
        {u"日历文件"_s, u"*.ics"_s},
        {u"放假安排列表"_s, u"*.txt"_s},
        {u"所有文件类型"_s, u"*"_s},
    };
    dialog.DialogInitDir = startFolder;
    dialog.DialogFileName.clear();
    dialog.ShowOpenFileDialog();
    if (dialog.DialogFileName.trimmed().isEmpty()) {
        return false;
    }
    const std::filesystem::path userFile = RestDaysFile(configPath);
    const RestDaysImportOutcome outcome =
        ImportRestDaysFile(NativePath(dialog.DialogFileName), userFile, false);
    if (!outcome.failure.empty()) {
        prompter.Warn(QtText(outcome.failure));
        return false;
    }
    QString text;
    for (const std::string& line : RestDaysImportReport(outcome, userFile)) {
        text += (text.isEmpty() ? QString() : u"\n"_s) + QtText(line);
    }
    if (outcome.problems.empty()) {
        prompter.Inform(text);
    } else {
        prompter.Warn(text);
    }
    return outcome.written > 0;
}
