#include "render/FestivalCaption.h"

#include "engine/CaptionCandidates.h"
#include "engine/UserDates.h"

std::string DayCaption(std::chrono::sys_days day, const CaptionChoice& choice) {
    if (choice.userDates != nullptr) {
        if (std::string names = UserDateNamesOn(*choice.userDates, day, choice.table);
            !names.empty()) {
            return names;
        }
    }
    for (const lunar::CaptionCandidate& candidate : lunar::CaptionCandidates(day, choice.table)) {
        if (candidate.kind != lunar::CaptionKind::Observance || choice.observances) {
            return std::string(candidate.shortName);
        }
    }
    return {};
}
