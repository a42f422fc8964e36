// The table of config.ini keys holds together: every key once, fallbacks a
// reader can use, bounds that hold their own fallback.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"
#include "base/LenientNumber.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

TEST(SettingsSchemaTest, EveryKeyOnceAndEveryFallbackUsable) {
    std::set<std::string> seen;
    for (const SettingKey& key : settings::kAll) {
        const std::string name = Lower(key.section) + "/" + Lower(key.key);
        SCOPED_TRACE(name);
        // Names match without regard to case, so they must differ without it.
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        switch (key.type) {
        case SettingType::Colour:
            // A fallback that did not parse would stand in for itself.
            EXPECT_EQ(ParseColour(key.fallback, Colour{-1, -1, -1}),
                      ParseColour(key.fallback, Colour{-2, -2, -2}));
            break;
        case SettingType::Number:
            if (key.minimum != key.maximum) {
                const double fallback = LenientNumber(key.fallback);
                EXPECT_GE(fallback, key.minimum);
                EXPECT_LE(fallback, key.maximum);
            }
            break;
        case SettingType::Flag:
            EXPECT_TRUE(key.fallback == "0" || key.fallback == "1");
            break;
        case SettingType::Path:
        case SettingType::Text:
        case SettingType::Choice:
            break;
        }
    }
    EXPECT_EQ(seen.size(), settings::kAll.size());
}

} // namespace
