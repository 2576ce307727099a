#pragma once

#include "calc/tables/intensitytable.h"

#include <vector>

// At most this many selections side by side; more would not fit a screen or a printed page.
inline constexpr int MaxComparedSelections = 6;

// Several selections over the same P and t; the first is the reference of the differences.
struct TableComparison {
    QList<IntensityTable> tables;

    // (x − x₁)/x₁ in %, the same in every unit (t is the row's for both); empty where either cell is.
    std::optional<double> relativeDifference(qsizetype table, qsizetype row, qsizetype column) const;
};

// The same formula or city: the same catalogue entry (or automatic choice), or the very same formula given
// by hand.
bool sameSelection(const IntensitySelection& a, const IntensitySelection& b);

// Builds one table per selection; a selection given again is compared once, where it first comes. Throws
// Error when there are none or more than MaxComparedSelections.
// Counts one step of `progress` per cell and stops when it is cancelled.
TableComparison compareSelections(const std::vector<IntensitySource>& sources, const QList<double>& periods,
                                  const QList<double>& durations, CalculationProgress* progress = nullptr);
