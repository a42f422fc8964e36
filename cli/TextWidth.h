#pragma once

#include <string>
#include <string_view>

// Terminal columns of UTF-8 text: Chinese characters and full-width forms
// take two columns, everything else one.
namespace cli {

int DisplayWidth(std::string_view text);

// Appends text centred in `width` columns (the odd column goes to the
// right), wrapped in `before` and `after` (e.g. terminal escapes, which take
// no columns); padding stays outside the wrapping.
void AppendCentred(std::string& out, std::string_view text, int width, std::string_view before = {},
                   std::string_view after = {});

} // namespace cli
