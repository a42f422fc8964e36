#include "engine/FestivalNames.h"

#include <algorithm>

namespace lunar {

const FestivalName* FindFestivalName(std::string_view name) {
    const auto row = std::find_if(FestivalNames.begin(), FestivalNames.end(),
                                  [name](const FestivalName& f) { return f.name == name; });
    return row == FestivalNames.end() ? nullptr : &*row;
}

std::string_view ShortFestivalName(std::string_view name) {
    const FestivalName* row = FindFestivalName(name);
    return row != nullptr ? row->shortName : name;
}

} // namespace lunar
