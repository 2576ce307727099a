#include "calc/tables/tablecomparison.h"

#include "core/error.h"

std::optional<double> TableComparison::relativeDifference(qsizetype table, qsizetype row,
                                                          qsizetype column) const {
    const std::optional<double> reference = tables.front().cell(row, column).q;
    const std::optional<double> other = tables[table].cell(row, column).q;
    if (!reference || !other || *reference == 0)
        return std::nullopt;
    return (*other - *reference) / *reference * 100;
}

TableComparison compareSelections(const std::vector<IntensitySource>& sources, const QList<double>& periods,
                                  const QList<double>& durations) {
    if (sources.empty() || sources.size() > std::size_t(MaxComparedSelections))
        throw Error(QStringLiteral("对比需要 1 到 %1 个公式或城市，现有 %2 个")
                        .arg(MaxComparedSelections)
                        .arg(sources.size()));
    TableComparison comparison;
    for (const IntensitySource& source : sources)
        comparison.tables << buildIntensityTable(source, periods, durations);
    return comparison;
}
