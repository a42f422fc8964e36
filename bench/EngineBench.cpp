// The calendar engine as the renderers use it: one fresh clsDate per day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/clsDate.h"
#include "render/getYDate.h"

using namespace std::chrono;

namespace {

struct Ymd {
    int y, m, d;
};

// Every day from 1900-01-31 to 2050-01-22.
const std::vector<Ymd>& AllDays() {
    static const std::vector<Ymd> days = [] {
        std::vector<Ymd> all;
        for (sys_days day = 1900y / 1 / 31; day <= sys_days{2050y / 1 / 22};
             day += std::chrono::days{1}) {
            const year_month_day ymd{day};
            all.push_back({static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()})});
        }
        return all;
    }();
    return days;
}

void BM_sInitDate_AllDays(benchmark::State& state) {
    const std::vector<Ymd>& days = AllDays();
    for (auto _ : state) {
        for (const Ymd& day : days) {
            clsDate date;
            date.sInitDate(day.y, day.m, day.d);
            benchmark::DoNotOptimize(date.lMonth());
            benchmark::DoNotOptimize(date.lDay());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
}
BENCHMARK(BM_sInitDate_AllDays);

void BM_Caption_AllDays(benchmark::State& state) {
    const std::vector<Ymd>& days = AllDays();
    for (auto _ : state) {
        for (const Ymd& day : days) {
            // Makes its own clsDate, sets it and reads lMonth and lDay, as
            // the renderers do for every day they label.
            std::string caption = LunarCaption(day.y, day.m, day.d);
            benchmark::DoNotOptimize(caption);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
}
BENCHMARK(BM_Caption_AllDays);

} // namespace
