#pragma once

#include "calc/intensitysource.h"
#include "calc/progress.h"
#include "calc/tables/tableunit.h"

#include <QList>
#include <QStringList>

// One cell: the run's q at (P, t), or why there is none.
struct TableCell {
    std::optional<double> q;
    QString reason;                // the run's message when q is empty
    QString formulaTitle;          // the formula the run used there
    bool outsideCondition = false; // a formula chosen by hand, used outside its own condition
    QStringList rangeWarnings; // the run's report notes at this cell, «t 超出本公式适用范围（…）»

    // Whether the cell is shown marked: computed, but with a warning the run would give.
    bool marked() const { return outsideCondition || !rangeWarnings.isEmpty(); }
};

// A selection's intensities over durations (rows) × return periods (columns). Cells hold q; a unit is
// applied when the table is shown, so switching units never runs the calculation again.
struct IntensityTable {
    QString label;     // the selection's label
    QString source;    // the publication of the formula the chooser shows (an automatic city's first)
    QString condition; // the stated validity of a formula chosen by hand, e.g. "T≤180"; empty otherwise
    QList<double> periods;
    QList<double> durations;
    QList<TableCell> cells; // row by row: cells[row * periods.size() + column]
    IntensityConversion conversion =
        IntensityConversion(); // the run's, used again to show the cells in i or H

    const TableCell& cell(qsizetype row, qsizetype column) const {
        return cells[row * periods.size() + column];
    }
    // The cell in the unit, empty where the cell is.
    std::optional<double> value(qsizetype row, qsizetype column, TableUnit unit) const;
};

// Runs the calculation once per cell. Empty lists give an empty table.
// Counts one step of `progress` per cell (expecting them first unless `expect` is false, when the caller
// has) and stops when it is cancelled.
IntensityTable buildIntensityTable(const IntensitySource& source, const QList<double>& periods,
                                   const QList<double>& durations, CalculationProgress* progress = nullptr,
                                   bool expect = true);
