/*
 * Fills a grid of rainfall intensities by asking the source once for each pair of duration and
 * return period. A cell keeps q or the reason it is missing, together with the formula used and
 * its warnings. The source's conversion is stored with the cells, so value() can later express
 * them in another unit without the source.
 */
#include "calc/tables/intensitytable.h"

namespace {
// The formula whose source heads the table: the chosen one, or an automatic city's first (the run's
// "数据出处：" formula).
const TFormulaObject* headingFormula(const IntensitySource& source) {
    if (!source.isAutomatic())
        return source.chosenFormula();
    // An automatic selection without formulas gives null, and the table's source and condition
    // then stay empty.
    const FormulaList& formulas = *source.selection().formulas;
    return formulas.empty() ? nullptr : formulas.front().get();
}
} // namespace

std::optional<double> IntensityTable::value(qsizetype row, qsizetype column, TableUnit unit) const {
    const TableCell& c = cell(row, column);
    if (!c.q)
        return std::nullopt;
    return valueInUnit(*c.q, durations[row], unit, conversion);
}

IntensityTable buildIntensityTable(const IntensitySource& source, const QList<double>& periods,
                                   const QList<double>& durations, CalculationProgress* progress,
                                   bool expect) {
    if (expect)
        expectSteps(progress, periods.size() * durations.size());
    IntensityTable table;
    table.label = source.selection().label;
    if (const TFormulaObject* heading = headingFormula(source)) {
        table.source = heading->A_source;
        // An automatic city may use different formulas from cell to cell, so no single condition
        // holds for its table.
        if (!source.isAutomatic())
            table.condition = heading->A_condition;
    }
    table.periods = periods;
    table.durations = durations;
    table.conversion = source.conversion();
    table.cells.reserve(periods.size() * durations.size());
    // Durations must be the outer loop, as cell() reads row by row: with 3 periods, row 2, column
    // 1 is cells[7].
    for (double t : durations) {
        for (double P : periods) {
            const IntensityValue value = source.at(P, t);
            table.cells.append(
                {value.q, value.reason, value.formulaTitle, value.outsideCondition, value.rangeWarnings});
        }
        // Steps are counted a whole row at a time.
        advanceStep(progress, periods.size());
    }
    return table;
}
