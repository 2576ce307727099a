// Run: cmake --build <build> --target pluvane-pipes-bench && <build>/bench/pluvane-pipes-bench
// A 2,000-segment network through the whole worksheet: network order, q for every segment, sizing, checks,
// the inverts carried by water-surface matching with the cover's drops.
// Measured (RelWithDebInfo, the shared 2-core machine at load ~18, 5 repetitions, medians): formula given by
// hand 10.1 ms CPU / 52 ms wall; 北京 11-13.5 ms CPU / 62 ms wall; 深圳（东部流域和水系）table city 15.2 ms
// CPU / 64 ms wall. With the elevations (3 repetitions, busier machine): 11.0, 11.5 and 23.2 ms CPU; the
// table city measured 23.6 ms without them in the same run. With the 内涝 and redevelopment checks
// (FormulaGivenByHandWithChecks): 22.8-23.4 ms CPU, Release, pinned to two cores (docs/performance.md).
#include "buildsettings.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipeswmm.h"
#include "calc/pipes/pipeworksheet.h"
#include "catalogue/catalogueopening.h"
#include "catalogue/formulaloading.h"
#include "core/cataloguecopy.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
// A binary tree: segment i drains to (i-1)/2, so 1,000 heads join pairwise down to segment 0, the outlet.
QList<PipeSegmentInput> treeNetwork(int count) {
    QList<PipeSegmentInput> segments;
    for (int i = 0; i < count; ++i) {
        PipeSegmentInput s;
        s.id = QStringLiteral("S%1").arg(i);
        s.to = i == 0 ? QString() : QStringLiteral("S%1").arg((i - 1) / 2);
        s.areaHa = 0.08;
        s.psi = 0.6;
        s.lengthM = 40;
        s.slope = 0.004;
        s.n = 0.013;
        s.groundUp = 20.0; // flat ground: the inverts carried down, with drops to keep the cover
        s.groundDown = 20.0;
        if (2 * i + 1 >= count)
            s.t1Min = 10;
        segments.append(s);
    }
    return segments;
}

PipeDesign treeDesign() {
    PipeDesign design;
    design.P = 3;
    design.seriesMm = {300,  400,  500,  600,  700,  800,  900,  1000, 1200, 1350,
                       1500, 1650, 1800, 2000, 2200, 2400, 2600, 2800, 3000};
    design.matching = PipeMatching::WaterSurface; // the depth of flow solved for every segment
    design.minCoverM = 0.7;
    design.maxDepthM = 5;
    return design;
}

void runSheet(benchmark::State& state, const IntensitySource& source) {
    const QList<PipeSegmentInput> network = treeNetwork(int(state.range(0)));
    const PipeDesign design = treeDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(computePipeWorksheet(network, design, source));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FormulaGivenByHand(benchmark::State& state) {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    runSheet(state, IntensitySource(selectionOfFormula(formula, QStringLiteral("例题"))));
}
BENCHMARK(FormulaGivenByHand)->Arg(2000)->Unit(benchmark::kMillisecond);

// What the CLI runs for `--flood-P 50 --flood-psi-raise 20 --psi-before 0.5`: the sheet with its elevations,
// then the 内涝 re-run and the redevelopment comparison of every segment.
void FormulaGivenByHandWithChecks(benchmark::State& state) {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    const IntensitySource source(selectionOfFormula(formula, QStringLiteral("例题")));
    const QList<PipeSegmentInput> network = treeNetwork(int(state.range(0)));
    const PipeDesign design = treeDesign();
    PipeCheckDesign checks;
    checks.floodP = 50;
    checks.psiRaisePercent = 20;
    checks.psiBefore = 0.5;
    for (auto _ : state) {
        const PipeWorksheet sheet = computePipeWorksheet(network, design, source);
        benchmark::DoNotOptimize(computePipeChecks(network, sheet, design, checks, source));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FormulaGivenByHandWithChecks)->Arg(2000)->Unit(benchmark::kMillisecond);

// The SWMM model of the computed tree, text only: names, the nodes' inverts, the layout and the writer. The
// rain is a plain 24-block series (the storms engine's part is measured in the storm bench).
void SwmmModelText(benchmark::State& state) {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    const IntensitySource source(selectionOfFormula(formula, QStringLiteral("例题")));
    PipeSheetView view;
    view.design = treeDesign();
    view.inputs = treeNetwork(int(state.range(0)));
    view.sheet = computePipeWorksheet(view.inputs, view.design, source);
    SwmmRainfall rain;
    rain.interval = 5;
    rain.series << SwmmRainSeries{QStringLiteral("RG_P3"), QStringLiteral("TS_P3"), QString(), {}};
    for (int k = 0; k <= 24; ++k) {
        rain.times << k * 5.0;
        if (k < 24)
            rain.series.first().values << 10.0 + k;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeSwmmText(view, PipeSwmmSettings(), rain, QStringLiteral("bench")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SwmmModelText)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A city of the built-in catalogue, opened once as the window opens it.
void CatalogueCity(benchmark::State& state, const QString& province, const QString& city) {
    CatalogueCopy copy(QStringLiteral(":/STORM"));
    const CatalogueOpening opening =
        openCatalogue(copy.path(), QByteArray(BuildSettings::CataloguePassword), QStringLiteral("1.05"));
    const CatalogueDatabase& database = *opening.database;
    IntensitySelection selection;
    selection.province = province;
    selection.city = city;
    selection.formulas = std::make_shared<FormulaList>(
        loadCityFormulas(database, province, city, {}, QStringLiteral("none.txt")));
    selection.catalogue = &database;
    runSheet(state, IntensitySource(selection));
}
BENCHMARK_CAPTURE(CatalogueCity, Beijing, QStringLiteral("北京"), QStringLiteral("北京"))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CatalogueCity, TableCity, QStringLiteral("广东"), QStringLiteral("深圳（东部流域和水系）"))
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
