// The calendar engine as the renderers use it: one fresh clsDate per day,
// over every day of each lunar table's range.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/SupportedRange.h"
#include "engine/clsDate.h"
#include "render/getYDate.h"

using namespace std::chrono;

namespace {

struct Ymd {
    int y, m, d;
};

// Every day of the table's range: 1900-01-31 to 2050-01-22 in the
// circulated table, to 2101-01-28 in the observatory's.
const std::vector<Ymd>& AllDays(CalendarTable table) {
    const auto collect = [](CalendarTable t) {
        std::vector<Ymd> all;
        const lunar::SupportedRange range = lunar::RangeOf(t);
        for (sys_days day = range.first; day <= range.last; day += std::chrono::days{1}) {
            const year_month_day ymd{day};
            all.push_back({static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()})});
        }
        return all;
    };
    static const std::vector<Ymd> circulated = collect(CalendarTable::Circulated);
    static const std::vector<Ymd> observatory = collect(CalendarTable::Observatory);
    return table == CalendarTable::Observatory ? observatory : circulated;
}

CalendarTable TableOf(const benchmark::State& state) {
    return state.range(0) == 0 ? CalendarTable::Circulated : CalendarTable::Observatory;
}

void BM_sInitDate_AllDays(benchmark::State& state) {
    const CalendarTable table = TableOf(state);
    const std::vector<Ymd>& days = AllDays(table);
    for (auto _ : state) {
        for (const Ymd& day : days) {
            clsDate date(table);
            date.sInitDate(day.y, day.m, day.d);
            benchmark::DoNotOptimize(date.lMonth());
            benchmark::DoNotOptimize(date.lDay());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
}
// 0: the circulated table, 1: the observatory's.
BENCHMARK(BM_sInitDate_AllDays)->Arg(0)->Arg(1);

void BM_lInitDate_AllDays(benchmark::State& state) {
    const CalendarTable table = TableOf(state);
    // The lunar dates of every day, converted back.
    std::vector<Ymd> lunarDays;
    std::vector<bool> leaps;
    for (const Ymd& day : AllDays(table)) {
        clsDate date(table);
        date.sInitDate(day.y, day.m, day.d);
        lunarDays.push_back({date.lYear(), date.lMonth(), date.lDay()});
        leaps.push_back(date.IsLeap());
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < lunarDays.size(); ++i) {
            clsDate date(table);
            date.lInitDate(lunarDays[i].y, lunarDays[i].m, lunarDays[i].d, leaps[i]);
            benchmark::DoNotOptimize(date.sDay());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lunarDays.size()));
}
BENCHMARK(BM_lInitDate_AllDays)->Arg(0)->Arg(1);

void BM_Caption_AllDays(benchmark::State& state) {
    const CalendarTable table = TableOf(state);
    const std::vector<Ymd>& days = AllDays(table);
    for (auto _ : state) {
        for (const Ymd& day : days) {
            // Makes its own clsDate, sets it and reads lMonth and lDay, as
            // the renderers do for every day they label.
            std::string caption = LunarCaption(day.y, day.m, day.d, table);
            benchmark::DoNotOptimize(caption);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
}
BENCHMARK(BM_Caption_AllDays)->Arg(0)->Arg(1);

} // namespace
