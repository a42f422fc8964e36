#pragma once

#include <string_view>

#include "engine/CalendarTexts.h"

// Looking up the festival names of the engine's lists (CalendarTexts.h) one
// name at a time: a list row may hold several, separated by blanks.
namespace lunar {

// The row of FestivalNames for one name, or nullptr for a name of no list.
const FestivalName* FindFestivalName(std::string_view name);

// The form the month grid shows: the short form of a listed name, and any
// other name as it is (the user's own dates bring names of their own).
std::string_view ShortFestivalName(std::string_view name);

// Calls visit(name) for each blank-separated name of a list row's text, in
// order, skipping empty pieces.
template <typename Visit>
void ForEachName(std::string_view names, Visit&& visit) {
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        const std::string_view name = names.substr(0, blank);
        if (!name.empty()) {
            visit(name);
        }
        names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
    }
}

} // namespace lunar
