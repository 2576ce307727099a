// The intensity tables: 20 catalogue entries × 99 cells (9 P × 11 t), as the window fills its table and
// curves, and the same with the depth layout every export and the command line print. Most of those entries
// are automatic cities (every cell a whole run); the third case takes the first formula of each of the 20
// entries as a formula given by hand, so every cell goes through the run's text path alone.
#include "buildsettings.h"
#include "calc/tables/tabledurations.h"
#include "calc/tables/tablelayout.h"
#include "catalogue/catalogueopening.h"
#include "core/cataloguecopy.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
struct TableCatalogue {
    CatalogueCopy copy{QStringLiteral(":/STORM")};
    CatalogueOpening opening =
        openCatalogue(copy.path(), QByteArray(BuildSettings::CataloguePassword), QStringLiteral("1.05"));
};

// The first 20 city entries of the catalogue, province by province: plain, condition, interpolation,
// P-pick and table cities alike.
std::vector<IntensitySource> twentySources(const CatalogueDatabase& database) {
    std::vector<IntensitySource> sources;
    for (const QString& province : database.provinces()) {
        for (const auto& [city, id] : database.cityIdPairs(province)) {
            if (sources.size() == 20)
                return sources;
            IntensitySelection selection;
            selection.label = province + u' ' + city;
            selection.province = province;
            selection.city = city;
            selection.formulas = std::make_shared<FormulaList>(database.cityFormulas(province, city));
            selection.catalogue = &database;
            sources.emplace_back(std::move(selection));
        }
    }
    return sources;
}

// The first formula of each entry, given by hand.
std::vector<IntensitySource> givenByHand(const std::vector<IntensitySource>& entries) {
    std::vector<IntensitySource> sources;
    for (const IntensitySource& entry : entries) {
        if (!entry.selection().formulas->empty()) {
            const TFormulaObject& formula = *entry.selection().formulas->front();
            sources.emplace_back(selectionOfFormula(formula, entry.selection().label));
        }
    }
    return sources;
}

enum class TableCase { Tables, TablesAndDepthLayouts, FormulasGivenByHand };

void TwentyTablesOf99Cells(benchmark::State& state, TableCase tableCase) {
    static TableCatalogue catalogue;
    const CatalogueDatabase& database = *catalogue.opening.database;
    const std::vector<IntensitySource> entries = twentySources(database);
    const std::vector<IntensitySource> sources =
        tableCase == TableCase::FormulasGivenByHand ? givenByHand(entries) : entries;
    if (sources.size() != 20) {
        state.SkipWithError("the catalogue holds fewer than 20 city entries with a formula");
        return;
    }
    const QList<double> periods = defaultPeriods();
    const QList<double> durations = standardDurations();
    for (auto _ : state) {
        for (const IntensitySource& source : sources) {
            const IntensityTable table = buildIntensityTable(source, periods, durations);
            if (tableCase == TableCase::TablesAndDepthLayouts)
                benchmark::DoNotOptimize(tableLayout(table, TableUnit::Depth));
            else
                benchmark::DoNotOptimize(table);
        }
    }
    state.counters["cells"] = double(sources.size()) * double(periods.size() * durations.size());
    state.counters["automatic"] = double(std::count_if(
        sources.begin(), sources.end(), [](const auto& source) { return source.isAutomatic(); }));
}
BENCHMARK_CAPTURE(TwentyTablesOf99Cells, Tables, TableCase::Tables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TwentyTablesOf99Cells, TablesAndDepthLayouts, TableCase::TablesAndDepthLayouts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TwentyTablesOf99Cells, FormulasGivenByHand, TableCase::FormulasGivenByHand)
    ->Unit(benchmark::kMillisecond);
} // namespace
