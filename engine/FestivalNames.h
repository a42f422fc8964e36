#pragma once

#include <string_view>

#include "engine/CalendarTexts.h"

// The short forms the month grid shows the festival names of the engine's
// lists (CalendarTexts.h) in.
namespace lunar {

// The row of FestivalNames for one name, or nullptr for a name that is its
// own short form.
const FestivalName* FindFestivalName(std::string_view name);

// The form the month grid shows: the short form of a listed name, and any
// other name as it is (the user's own dates bring names of their own).
std::string_view ShortFestivalName(std::string_view name);

} // namespace lunar
