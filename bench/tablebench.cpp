// The intensity tables: 20 catalogue entries × 99 cells (9 P × 11 t), as the window fills its table and
// curves, and the same with the depth layout every export and the command line print.
#include "buildsettings.h"
#include "calc/tables/tabledurations.h"
#include "calc/tables/tablelayout.h"
#include "catalogue/catalogueopening.h"
#include "core/cataloguecopy.h"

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

void TwentyTablesOf99Cells(benchmark::State& state, bool withLayout) {
    static TableCatalogue catalogue;
    const CatalogueDatabase& database = *catalogue.opening.database;
    const std::vector<IntensitySource> sources = twentySources(database);
    if (sources.size() != 20) {
        state.SkipWithError("the catalogue holds fewer than 20 city entries");
        return;
    }
    const QList<double> periods = defaultPeriods();
    const QList<double> durations = standardDurations();
    for (auto _ : state) {
        for (const IntensitySource& source : sources) {
            const IntensityTable table = buildIntensityTable(source, periods, durations);
            if (withLayout)
                benchmark::DoNotOptimize(tableLayout(table, TableUnit::Depth));
            else
                benchmark::DoNotOptimize(table);
        }
    }
    state.counters["cells"] = double(sources.size()) * double(periods.size() * durations.size());
}
BENCHMARK_CAPTURE(TwentyTablesOf99Cells, Tables, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TwentyTablesOf99Cells, TablesAndDepthLayouts, true)->Unit(benchmark::kMillisecond);
} // namespace
