/*
 * Builds one intensity table per distinct selection, all over the same periods and durations, and
 * gives the differences from the first table in percent. Repeated selections are dropped before
 * the limit is checked, so seven sources with one repeat still pass as six. The order of first
 * appearance is kept, which decides the reference.
 */
#include "calc/tables/tablecomparison.h"

#include "core/error.h"

#include <algorithm>

// With q = 200 in the first table and 230 in the other, the result is 15. A reference of 0 gives
// no value, as it cannot be divided by. The first table against itself gives 0.
std::optional<double> TableComparison::relativeDifference(qsizetype table, qsizetype row,
                                                          qsizetype column) const {
    const std::optional<double> reference = tables.front().cell(row, column).q;
    const std::optional<double> other = tables[table].cell(row, column).q;
    if (!reference || !other || *reference == 0)
        return std::nullopt;
    return (*other - *reference) / *reference * 100;
}

bool sameSelection(const IntensitySelection& a, const IntensitySelection& b) {
    // Formulas given by hand may share a title and still differ.
    if (a.province.isEmpty() || b.province.isEmpty())
        return a.formulas == b.formulas;
    return a.province == b.province && a.city == b.city && a.chosenEntry == b.chosenEntry &&
           a.label == b.label;
}

TableComparison compareSelections(const std::vector<IntensitySource>& sources, const QList<double>& periods,
                                  const QList<double>& durations, CalculationProgress* progress) {
    // A formula against itself is a column of zeros, and its sheet and curve would be there twice.
    std::vector<const IntensitySource*> distinct;
    // `distinct` only points into `sources`, which stays alive for the whole call.
    for (const IntensitySource& source : sources) {
        const auto seen = std::find_if(distinct.begin(), distinct.end(), [&](const IntensitySource* other) {
            return sameSelection(other->selection(), source.selection());
        });
        if (seen == distinct.end())
            distinct.push_back(&source);
    }
    if (distinct.empty() || distinct.size() > std::size_t(MaxComparedSelections))
        throw Error(QStringLiteral("对比需要 1 到 %1 个公式或城市，现有 %2 个")
                        .arg(MaxComparedSelections)
                        .arg(distinct.size()));
    TableComparison comparison;
    // The steps of all tables are announced together, 100 for 2 selections, 5 periods and 10
    // durations. The tables are therefore built with `expect` false, or their steps would be
    // announced twice.
    expectSteps(progress, qint64(distinct.size()) * periods.size() * durations.size());
    for (const IntensitySource* source : distinct)
        comparison.tables << buildIntensityTable(*source, periods, durations, progress, false);
    return comparison;
}
