#pragma once

#include "calc/progress.h"

#include "calc/fit/fittable.h"
#include "calc/intensitysource.h"

#include <vector>

// One table point against a formula.
struct FitResidual {
    FitPoint point;
    double tableQ = 0;             // the table value as q (tableValueAsQ)
    double formulaQ = 0;           // the formula's q as the calculation run gives it
    double deviationI = 0;         // formula − table in i (mm/min), by the table's conversion
    double relativePercent = 0;    // (formula − table) / table · 100
    bool outsideCondition = false; // a chosen formula used outside its own condition
};

// How well a formula reproduces a table: root-mean-square deviation over the points in i (mm/min) and in %,
// the largest deviation (by its percentage) and every point's residual in table order.
struct FitFigures {
    std::vector<FitResidual> residuals;
    double rmsI = 0;
    double rmsRelativePercent = 0;
    std::size_t largest = 0; // index into residuals

    const FitResidual& largestResidual() const { return residuals.at(largest); }
};

// Check mode: the table against a selection, each q taken from IntensitySource (the run's own q). Throws
// Error naming the first point where the run gives no q, with the run's reason.
// Counts one step of `progress` per point and stops when it is cancelled.
FitFigures checkTable(const FitTable& table, const IntensitySource& source,
                      CalculationProgress* progress = nullptr);

// Fixed decimals, without the minus sign of a value that rounds to zero ("-0.00" would read as a deviation).
QString fixedText(double value, int decimals);

// "最大偏差 -7.50 %（P=100年，t=5分钟）": the largest deviation with where it is.
QString largestDeviationText(const FitFigures& figures);
// "均方根误差 0.0123 mm/min，相对均方根误差 3.21 %，最大偏差 …".
QString figuresSummary(const FitFigures& figures);
