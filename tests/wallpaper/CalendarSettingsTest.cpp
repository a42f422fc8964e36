#include <gtest/gtest.h>

#include "engine/RestDays.h"
#include "tests/support/ColourPrinter.h"
#include "tests/support/TempFolder.h"
#include "wallpaper/BoxPlacement.h"
#include "wallpaper/CalendarSettings.h"

namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kGrey{182, 189, 210};

// The six "basic" settings and the style the renderers get from them.
struct SettingsCase {
    const char* name;
    const char* font;
    const char* fontsize;
    const char* bold;
    const char* linecolor;
    const char* sundaycolor;
    const char* othercolor;
    CalendarStyle style;
};

const SettingsCase kSettings[] = {
    {"Empty", "", "", "", "", "", "", {"宋体", 8, false, kGrey, kRed, kBlue}},
    {"AllSet",
     "Noto Serif CJK SC",
     "12",
     "1",
     "10, 20, 30",
     "1,2,3",
     "0,128,0",
     {"Noto Serif CJK SC", 12, true, {10, 20, 30}, {1, 2, 3}, {0, 128, 0}}},
    {"BoldOnlyForExactlyOne",
     "",
     "10.5",
     "true",
     "12.5,0,0",
     "13.5,0,0",
     "0,0.5,1.5",
     {"宋体", 10.5, false, {12, 0, 0}, {14, 0, 0}, {0, 0, 2}}},
    {"YesIsNotBold",
     "",
     "abc",
     "yes",
     "0,0,256",
     "255,0",
     "300,0,0",
     {"宋体", 8, false, kGrey, kRed, kBlue}},
    {"BadColoursFallBack",
     "",
     "-3",
     "01",
     "1,2,3,4",
     "-1,0,0",
     ",,",
     {"宋体", 8, false, kGrey, kRed, {0, 0, 0}}},
    {"OneFollowedByBlankIsBold", "", "8", "1 ", "", "", "", {"宋体", 8, true, kGrey, kRed, kBlue}},
};

class CalendarSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(CalendarSettingsTest, ReadsEverySetting) {
    const SettingsCase& c = GetParam();
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    ASSERT_TRUE(settings.WriteIniValues({
        {settings::kFont, c.font},
        {settings::kFontSize, c.fontsize},
        {settings::kBold, c.bold},
        {settings::kLineColour, c.linecolor},
        {settings::kSundayColour, c.sundaycolor},
        {settings::kOtherColour, c.othercolor},
    }));
    const CalendarStyle style = ReadCalendarStyle(settings.Read());
    EXPECT_EQ(style.font, c.style.font);
    EXPECT_EQ(style.points, c.style.points);
    EXPECT_EQ(style.bold, c.style.bold);
    EXPECT_EQ(style.line, c.style.line);
    EXPECT_EQ(style.sunday, c.style.sunday);
    EXPECT_EQ(style.other, c.style.other);
}

INSTANTIATE_TEST_SUITE_P(Settings, CalendarSettingsTest, testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// A size the day numbers cannot be drawn in (below 1 or above 72 points, or
// no number at all) draws them in the fallback 8 points; every usable size
// is kept as written.
TEST(CalendarSettingsFontSize, UnusableSizesTakeTheFallback) {
    struct Case {
        const char* fontsize;
        double points;
    };
    const Case cases[] = {
        {"", 8},    {"0", 8}, {"-3", 8},  {"abc", 8},     {"0.5", 8},   {"72.5", 8}, {"1e9", 8},
        {"nan", 8}, {"1", 1}, {"72", 72}, {"10.5", 10.5}, {"12pt", 12}, {"9", 9},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValue("basic", "fontsize", c.fontsize));
        EXPECT_EQ(ReadCalendarStyle(settings.Read()).points, c.points) << c.fontsize;
    }
}

// The extras: each on for exactly "1", the observatory's calendar for
// exactly "observatory"; off and the circulated table for anything else.
TEST(CalendarSettingsExtras, FlagsAndTable) {
    struct Case {
        const char* restmarks;
        const char* festivals;
        const char* calendar;
        const char* observances;
        const char* weekdayNames;
        bool marks;
        bool festivalsOn;
        CalendarTable table;
        bool observancesOn;
        bool chineseWeekdays;
    };
    const Case cases[] = {
        {"", "", "", "", "", false, false, CalendarTable::Circulated, false, false},
        {"1", "1", "observatory", "1", "chinese", true, true, CalendarTable::Observatory, true,
         true},
        {"0", "yes", "table", "yes", "english", false, false, CalendarTable::Circulated, false,
         false},
        {"true", "0", "Observatory", "0", "Chinese", false, false, CalendarTable::Circulated, false,
         false},
        {"1", "", "天文台", "1", "中文", true, false, CalendarTable::Circulated, true, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValues({{settings::kRestMarks, c.restmarks},
                                             {settings::kFestivals, c.festivals},
                                             {settings::kCalendar, c.calendar},
                                             {settings::kObservances, c.observances},
                                             {settings::kWeekdayNames, c.weekdayNames}}));
        for (const CalendarStyle& style :
             {ReadCalendarStyle(settings.Read()), ReadCalendarStyle(settings)}) {
            SCOPED_TRACE(testing::Message()
                         << c.restmarks << '/' << c.festivals << '/' << c.calendar);
            EXPECT_EQ(style.restDays != nullptr, c.marks);
            EXPECT_EQ(style.festivals, c.festivalsOn);
            EXPECT_EQ(style.table, c.table);
            EXPECT_EQ(style.observances, c.observancesOn);
            EXPECT_EQ(style.chineseWeekdays, c.chineseWeekdays);
        }
    }
}

// The readability extras, off when missing: the backdrop's opacity as
// written within 0 to 90, a larger one held at 90 (an opaque panel would hide
// the picture), no number or a negative one none; the halo for exactly "1".
TEST(CalendarSettingsExtras, BackdropAndHalo) {
    struct Case {
        const char* backdrop;
        const char* halo;
        double percent;
        bool haloOn;
    };
    const Case cases[] = {
        {"", "", 0, false},     {"60", "1", 60, true},    {"12.5", "0", 12.5, false},
        {"90", "yes", 90, false}, {"95", "01", 90, false}, {"1e9", "true", 90, false},
        {"-20", "", 0, false},  {"abc", "1", 0, true},    {"nan", "", 0, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValues(
            {{settings::kBackdrop, c.backdrop}, {settings::kHalo, c.halo}}));
        const CalendarStyle style = ReadCalendarStyle(settings.Read());
        SCOPED_TRACE(testing::Message() << c.backdrop << '/' << c.halo);
        EXPECT_EQ(style.backdrop, c.percent);
        EXPECT_EQ(style.halo, c.haloOn);
    }
}

// The user's rest-days.txt beside config.ini adds to the shipped schedule;
// one that cannot be used leaves the shipped schedule and a warning.
TEST(CalendarSettingsExtras, RestDaysFileBesideConfig) {
    using namespace std::chrono;
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    ASSERT_TRUE(settings.WriteIniValue("basic", "restmarks", "1"));
    EXPECT_EQ(RestDaysFile(settings.path()), folder / "rest-days.txt");

    std::string warning = "stale";
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).restDays->Find(2024y / February / 5).kind,
              RestDays::Kind::Ordinary);
    EXPECT_EQ(warning, "");
    WriteBytes(folder / "rest-days.txt", "2024-02-05\t休\t公司年假\n2024-02-04\t无\n");
    const CalendarStyle style = ReadCalendarStyle(settings);
    EXPECT_EQ(style.restDays->Find(2024y / February / 5).kind, RestDays::Kind::Rest);
    EXPECT_EQ(style.restDays->Find(2024y / February / 5).name, "公司年假");
    EXPECT_EQ(style.restDays->Find(2024y / February / 4).kind, RestDays::Kind::Ordinary);
    EXPECT_EQ(style.restDays->Find(2024y / February / 18).kind, RestDays::Kind::Workday);
    // A snapshot alone knows no folder: the shipped schedule.
    EXPECT_EQ(ReadCalendarStyle(settings.Read()).restDays->Find(2024y / February / 5).kind,
              RestDays::Kind::Ordinary);

    // A file that is there but cannot be read: the shipped schedule, and a
    // warning that names the file.
    std::filesystem::remove(folder / "rest-days.txt");
    std::filesystem::create_directory(folder / "rest-days.txt");
    const CalendarStyle unusable = ReadCalendarStyle(settings, &warning);
    EXPECT_EQ(unusable.restDays->Find(2024y / February / 5).kind, RestDays::Kind::Ordinary);
    EXPECT_EQ(unusable.restDays->Find(2024y / February / 10).kind, RestDays::Kind::Rest);
    EXPECT_NE(warning.find((folder / "rest-days.txt").string()), std::string::npos) << warning;
    // Rest marks off: the file is not read, and there is nothing to say.
    ASSERT_TRUE(settings.WriteIniValue("basic", "restmarks", "0"));
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).restDays, nullptr);
    EXPECT_EQ(warning, "");
}

// The window draws at every step of a resize: the file is read once per
// change, not once per drawing. Any change counts: another size, another
// time, another file renamed into place with the same size and time.
TEST(CalendarSettingsExtras, RestDaysFileIsReadOncePerChange) {
    using namespace std::chrono;
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    ASSERT_TRUE(settings.WriteIniValue("basic", "restmarks", "1"));
    const std::filesystem::path file = folder / "rest-days.txt";
    const auto days = [&] { return ReadCalendarStyle(settings).restDays; };

    WriteBytes(file, "2027-01-01\t休\t元旦\n");
    const auto first = days();
    EXPECT_EQ(days(), first);
    EXPECT_EQ(days(), first);
    EXPECT_EQ(first->Find(2027y / January / 1).kind, RestDays::Kind::Rest);

    // Rewritten in place with more lines.
    WriteBytes(file, "2027-01-01\t休\t元旦\n2027-01-02\t休\t元旦\n");
    const auto longer = days();
    EXPECT_NE(longer, first);
    EXPECT_EQ(longer->Find(2027y / January / 2).kind, RestDays::Kind::Rest);
    EXPECT_EQ(days(), longer);

    // The same size, a later time.
    const auto written = std::filesystem::last_write_time(file);
    WriteBytes(file, "2027-01-01\t班\t元旦\n2027-01-02\t班\t元旦\n");
    std::filesystem::last_write_time(file, written + seconds(1));
    const auto retimed = days();
    EXPECT_NE(retimed, longer);
    EXPECT_EQ(retimed->Find(2027y / January / 2).kind, RestDays::Kind::Workday);

    // Another file of the same size and time renamed over it.
    WriteBytes(folder / "new.txt", "2027-01-01\t休\t元旦\n2027-01-02\t休\t元旦\n");
    std::filesystem::last_write_time(folder / "new.txt", std::filesystem::last_write_time(file));
    std::filesystem::rename(folder / "new.txt", file);
    const auto replaced = days();
    EXPECT_NE(replaced, retimed);
    EXPECT_EQ(replaced->Find(2027y / January / 2).kind, RestDays::Kind::Rest);

    // Gone, and back.
    std::filesystem::remove(file);
    EXPECT_EQ(days()->Find(2027y / January / 2).kind, RestDays::Kind::Ordinary);
    WriteBytes(file, "2027-01-02\t班\n");
    EXPECT_EQ(days()->Find(2027y / January / 2).kind, RestDays::Kind::Workday);

    // The holiday feed's file beside it, beneath it: its coming reads again.
    const auto beforeFeed = days();
    EXPECT_EQ(RestDaysFeedFile(settings.path()), folder / "rest-days-feed.txt");
    WriteBytes(folder / "rest-days-feed.txt", "2027-01-02\t休\t元旦\n2027-01-03\t休\t元旦\n");
    const auto withFeed = days();
    EXPECT_NE(withFeed, beforeFeed);
    EXPECT_EQ(withFeed->Find(2027y / January / 2).kind, RestDays::Kind::Workday);
    EXPECT_EQ(withFeed->Find(2027y / January / 3).kind, RestDays::Kind::Rest);
    EXPECT_EQ(days(), withFeed);
}

// The user's dates.txt beside config.ini, read with the festivals on only:
// the names come before the festivals there. An empty or missing file
// draws as none; one that cannot be used, or bad lines of it, are named in
// the warning with their line numbers; the file is read once per change.
TEST(CalendarSettingsExtras, UserDatesFileBesideConfig) {
    TempFolder folder;
    const SettingsStore settings(folder / "config.ini");
    const std::filesystem::path file = folder / "dates.txt";
    EXPECT_EQ(UserDatesFile(settings.path()), file);
    ASSERT_TRUE(settings.WriteIniValues({{settings::kFestivals, "1"}, {settings::kRestMarks, "1"}}));

    std::string warning = "stale";
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).userDates, nullptr);
    EXPECT_EQ(warning, "");
    WriteBytes(file, "# 家里的日子\n");
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).userDates, nullptr);

    WriteBytes(file, "农历08-30 妈妈生日\n02-30 没有这天\n10-01\n");
    const CalendarStyle style = ReadCalendarStyle(settings, &warning);
    ASSERT_NE(style.userDates, nullptr);
    ASSERT_EQ(style.userDates->dates.size(), 1U);
    EXPECT_EQ(style.userDates->dates[0].name, "妈妈生日");
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find("第 2 行：公历没有这一天；第 3 行：日期后面缺少名称"), std::string::npos)
        << warning;
    EXPECT_EQ(ReadCalendarStyle(settings).userDates, style.userDates);

    // Both files warn, a line each.
    std::filesystem::create_directory(folder / "rest-days.txt");
    ReadCalendarStyle(settings, &warning);
    EXPECT_NE(warning.find("rest-days.txt"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\n"), std::string::npos) << warning;

    // Not usable: no dates, and a warning that names the file.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).userDates, nullptr);
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;

    // Festivals off: the file is not read, and there is nothing to say of it.
    ASSERT_TRUE(settings.WriteIniValues({{settings::kFestivals, "0"}, {settings::kRestMarks, "0"}}));
    EXPECT_EQ(ReadCalendarStyle(settings, &warning).userDates, nullptr);
    EXPECT_EQ(warning, "");
}

// The box's start-up place: stored values, rounded half to even except the
// top, and the defaults for what reads as 0.
TEST(BoxPlacementTest, StoredPlaceAndDefaults) {
    struct Case {
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        BoxTwips box;
    };
    const Case cases[] = {
        {"", "", "", "", {3360, 0, 7000, 3210}},
        {"0", "0", "0.4", "abc", {3360, 0, 7000, 3210}},
        {"1234.5", "12.25", "1235.5", "2000", {1234, 12.25, 1236, 2000}},
        {"-300", "-45", "9000", "5000", {-300, -45, 9000, 5000}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const SettingsStore settings(folder / "config.ini");
        ASSERT_TRUE(settings.WriteIniValues({{settings::kBoxLeft, c.x},
                                             {settings::kBoxTop, c.y},
                                             {settings::kBoxWidth, c.width},
                                             {settings::kBoxHeight, c.height}}));
        EXPECT_EQ(ReadStoredBox(settings.Read()), c.box) << c.x << "," << c.y;
    }
}

} // namespace
