#pragma once

#include "calc/fit/fitreport.h"

#include <vector>

// A curve to draw: the q of a source over the durations, for one return period.
struct FitCurve {
    double P = 0;
    std::shared_ptr<IntensitySource> source;
};

// What the window shows after a fit or a check: one row per formula, all residuals for the heat table, and
// a curve per return period of the table.
struct FitShown {
    struct Row {
        QString title;
        QString display; // the formula as the main window writes it
        QStringList
            coefficients; // a1, c, b, n as written; empty for a city that picks its formula by P and t
        std::optional<TFormulaObject> record; // a fitted formula that can be saved; empty for a check
        FitFigures figures;
    };
    std::vector<Row> rows;
    std::vector<FitResidual> residuals;
    std::vector<FitCurve> curves;
};

FitShown shownOfFit(const FitTable& table, const TableFit& fit);
FitShown shownOfCheck(const FitTable& table, const IntensitySelection& selection, const FitFigures& figures);
