#include <gtest/gtest.h>

#include <stdexcept>

#include "render/getYDate.h"

namespace {

// Known answers from the published Chinese calendar for 2009 and 2010.
struct CaptionCase {
    const char* date;
    const char* caption;
};

const CaptionCase kCaptions[] = {
    {"20100214", "正月"},                         // lunar new year's day
    {"20100213", "三十"},                         // the day before: day 30 of the twelfth month
    {"20100215", "初二"},   {"20090623", "五月"}, // first day of the leap fifth month: no leap mark
    {"20090524", "五月"},                         // first day of the ordinary fifth month
    {"20090722", "六月"},   {"20100501", "十八"},
    {"20100514", "四月"},   {"20101206", "十一月"}, // three characters
    {"20110104", "十二月"}, {"20100131", "十七"},
};

TEST(getYDateTest, KnownAnswers) {
    for (const CaptionCase& c : kCaptions) {
        EXPECT_EQ(getYDate(c.date), c.caption) << c.date;
    }
}

TEST(getYDateTest, DayOutsideTheEngineRangeFails) {
    EXPECT_THROW(getYDate("20501231"), std::out_of_range);
}

} // namespace
