// Run: cmake --build <build> --target pluvane-storm-bench && <build>/bench/pluvane-storm-bench
// A day-long design storm at one-minute steps for five return periods: 5 × 1440 blocks, every depth through
// the calculation run.
#include "benchformulas.h"
#include "calc/storms/designstorm.h"

#include <benchmark/benchmark.h>

namespace {
void DayStormFivePeriods(benchmark::State& state, StormMethod method) {
    const IntensitySource source = beijingClassic();
    const StormSettings settings{{2, 5, 10, 20, 50}, 1440, 1, 0.4, method};
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDesignStorm(source, settings));
}
BENCHMARK_CAPTURE(DayStormFivePeriods, Chicago, StormMethod::Chicago)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DayStormFivePeriods, AlternatingBlocks, StormMethod::AlternatingBlocks)
    ->Unit(benchmark::kMillisecond);
// One 1440-block Chicago storm at P = 2 a, the storm bench/chicagostorm.py computes in plain Python.
void OneDayStorm(benchmark::State& state) {
    const IntensitySource source = beijingClassic();
    const StormSettings settings{{2}, 1440, 1, 0.4, StormMethod::Chicago};
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDesignStorm(source, settings));
}
BENCHMARK(OneDayStorm)->Unit(benchmark::kMillisecond);

// The same with a condition on the formula, which every point is checked against.
void OneDayStormWithCondition(benchmark::State& state) {
    const IntensitySource source = beijingClassic(QStringLiteral("P≥1|T≤1440"));
    const StormSettings settings{{2}, 1440, 1, 0.4, StormMethod::Chicago};
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDesignStorm(source, settings));
}
BENCHMARK(OneDayStormWithCondition)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
