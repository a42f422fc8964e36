#pragma once

#include <string_view>

class QCheckBox;
class QWidget;
class SettingsSnapshot;

// Two more choices of what the calendar shows, in the dialog's frame of
// calendar choices: "显示纪念日" (world days and memorial days among the
// festivals, [basic] observances) and "每周从星期一开始" ([basic] weekstart).
// Both are off unless the file says exactly "1" or "monday".
class MoreChoices {
public:
    // Builds the check boxes in `frame`: observances at (x, observancesY),
    // the week start at (x0, weekStartY).
    MoreChoices(QWidget* frame, int x, int observancesY, int x0, int weekStartY);

    void Load(const SettingsSnapshot& stored);

    // The values a save writes for [basic] observances and weekstart.
    std::string_view ObservancesValue() const;
    std::string_view WeekStartValue() const;

    QCheckBox* observances() const { return chkObservances_; }
    QCheckBox* weekStart() const { return chkWeekStart_; }

private:
    QCheckBox* chkObservances_ = nullptr;
    QCheckBox* chkWeekStart_ = nullptr;
};
