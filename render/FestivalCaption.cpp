#include "render/FestivalCaption.h"

#include "engine/CaptionCandidates.h"
#include "engine/UserDates.h"

std::string_view DayCaption(std::chrono::sys_days day, const CaptionChoice& choice) {
    if (choice.userDates != nullptr) {
        const std::vector<const UserDate*> own = UserDatesOn(*choice.userDates, day, choice.table);
        if (!own.empty()) {
            return own.front()->name;
        }
    }
    for (const lunar::CaptionCandidate& candidate : lunar::CaptionCandidates(day, choice.table)) {
        if (candidate.kind != lunar::CaptionKind::Observance || choice.observances) {
            return candidate.shortName;
        }
    }
    return {};
}
