/*
 * Builds the two calendar check boxes in the given frame, sets them from a settings snapshot with
 * Load, and gives the texts a save writes from their state.
 */
#include "app/settings_dialog/MoreChoices.h"

#include <QCheckBox>

#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view kMonday = "monday";

} // namespace

MoreChoices::MoreChoices(QWidget* frame, int x, int observancesY, int x0, int weekStartY) {
    chkObservances_ = new QCheckBox(u"显示纪念日"_s, frame);
    chkObservances_->setObjectName(u"chkObservances"_s);
    chkObservances_->setGeometry(x, observancesY, 200, 18);
    chkWeekStart_ = new QCheckBox(u"每周从星期一开始"_s, frame);
    chkWeekStart_->setObjectName(u"chkWeekStart"_s);
    chkWeekStart_->setGeometry(x0, weekStartY, 300, 18);
}

void MoreChoices::Load(const SettingsSnapshot& stored) {
    // Only the exact stored text "1" checks the box; any other text leaves it unchecked.
    chkObservances_->setChecked(stored.Value(settings::kObservances) == "1");
    chkWeekStart_->setChecked(stored.Value(settings::kWeekStart) == kMonday);
}

std::string_view MoreChoices::ObservancesValue() const {
    return chkObservances_->isChecked() ? "1" : "0";
}

std::string_view MoreChoices::WeekStartValue() const {
    // Unchecked writes the schema's fallback for the key rather than a fixed day name.
    return chkWeekStart_->isChecked() ? kMonday : settings::kWeekStart.fallback;
}
