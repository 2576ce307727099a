#include "fitshown.h"

FitShown shownOfFit(const FitTable& table, const TableFit& fit) {
    FitShown shown;
    for (const FittedFormula& fitted : fit.formulas) {
        shown.rows.push_back(
            {fitted.formula.A_title, fitted.formula.A_显示公式, fitted.formula, fitted.figures});
        shown.residuals.insert(shown.residuals.end(), fitted.figures.residuals.begin(),
                               fitted.figures.residuals.end());
        auto source =
            std::make_shared<IntensitySource>(selectionOfFormula(fitted.formula, fitted.formula.A_title));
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
    const QString display =
        source->isAutomatic() || !chosen ? QStringLiteral("按P、t自动选择") : chosen->A_显示公式;
    shown.rows.push_back({selection.label, display, std::nullopt, figures});
    shown.residuals = figures.residuals;
    for (double P : returnPeriodsOf(table))
        shown.curves.push_back({P, source});
    return shown;
}
