// Run: cmake --build <build> --target pluvane-storage-bench && <build>/bench/pluvane-storage-bench
// A peak-shaving tank under a day-long storm at one-minute steps for five return periods: the hydrographs and
// volumes alone, and with the storm made first as the command line and the window do.
#include "benchformulas.h"
#include "calc/storage/stormrain/stormrain.h"

#include <benchmark/benchmark.h>

namespace {
StorageDesign tank() {
    StorageDesign design;
    design.catchment = {50, 0.65, 25}; // tc off the one-minute edges: twice the points
    design.outflowLs = 2000;
    design.emptyFlowLs = 500;
    design.efficiency = 0.6;
    return design;
}

const QString RNote = QStringLiteral("用户给定");
const StormSettings DayStorm{{2, 5, 10, 20, 50}, 1440, 1, 0.4, StormMethod::Chicago};

void StorageOfDayStorm(benchmark::State& state) {
    const StorageStorm storm = storageStormOf(buildDesignStorm(beijingClassic(), DayStorm), RNote);
    const StorageDesign design = tank();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStorage(storm, design));
}
BENCHMARK(StorageOfDayStorm)->Unit(benchmark::kMillisecond);

void StormAndStorage(benchmark::State& state) {
    const IntensitySource source = beijingClassic();
    const StorageDesign design = tank();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            computeStorage(storageStormOf(buildDesignStorm(source, DayStorm), RNote), design));
}
BENCHMARK(StormAndStorage)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
