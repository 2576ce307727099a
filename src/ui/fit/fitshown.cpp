/*
 * Turns a finished fit or check into the rows, residuals and curves that the window draws. Both
 * functions wrap a formula selection in a shared IntensitySource, which lives as long as a curve
 * refers to it. A fit gives one row per fitted formula, a check a single row without a record to
 * save.
 */
#include "ui/fit/fitshown.h"

FitShown shownOfFit(const FitTable& table, const TableFit& fit) {
    FitShown shown;
    for (const FittedFormula& fitted : fit.formulas) {
        const TFormulaObject& f = fitted.formula;
        shown.rows.push_back({f.A_title, f.A_显示公式, {f.a1, f.c, f.b, f.n}, f, fitted.figures});
        shown.residuals.insert(shown.residuals.end(), fitted.figures.residuals.begin(),
                               fitted.figures.residuals.end());
        IntensitySelection selection = selectionOfFormula(f, f.A_title);
        selection.conversion = table.conversion; // the fit's own, which made an i formula's a1
        auto source = std::make_shared<IntensitySource>(selection);
        // A formula fitted for one P gives one curve; otherwise the same source serves a curve for
        // each return period of the table.
        if (fitted.P) {
            shown.curves.push_back({*fitted.P, source});
            continue;
        }
        for (double P : returnPeriodsOf(table))
            shown.curves.push_back({P, source});
    }
    return shown;
}

FitShown shownOfCheck(const FitTable& table, const IntensitySelection& selection, const FitFigures& figures) {
    FitShown shown;
    const auto source = std::make_shared<IntensitySource>(selection);
    const TFormulaObject* chosen = source->chosenFormula();
    // A source that picks its formula by P and t has no single one to show, so its row gets a
    // fixed text and no coefficients.
    const bool single = !source->isAutomatic() && chosen;
    shown.rows.push_back({selection.label, single ? chosen->A_显示公式 : QStringLiteral("按P、t自动选择"),
                          single ? QStringList{chosen->a1, chosen->c, chosen->b, chosen->n} : QStringList(),
                          std::nullopt, figures});
    shown.residuals = figures.residuals;
    for (double P : returnPeriodsOf(table))
        shown.curves.push_back({P, source});
    return shown;
}
