#pragma once

#include "calc/progress.h"

#include "calc/fit/fitfigures.h"
#include "calc/fit/fittable.h"
#include "calc/fit/intensitymodel.h"
#include "catalogue/formulaobject.h"

#include <optional>
#include <vector>

// The total formula q = 167·A1(1 + C·lgP)/(t + b)^n over all points, or one q = A/(t + b)^n per return
// period.
enum class FitForm { Total, Single };

// One fitted formula: its coefficients, the formula record as it would be saved (coefficients written as
// text) and the figures of that record against its points, computed through the calculation run.
struct FittedFormula {
    std::optional<double> P;            // the return period of a single-return-period formula
    IntensityCoefficients coefficients; // as fitted, before writing them as text
    TFormulaObject formula;
    FitFigures figures;
    int iterations = 0;
};

struct TableFit {
    FitForm form = FitForm::Total;
    std::vector<FittedFormula> formulas; // the total formula, or one per P ascending
};

// Fits a table. `tableName` names the table in each formula's source text, e.g. the file name. Throws Error
// for fewer points than parameters, a single duration, a total fit over a single return period and a fit
// that does not converge (non-positive values are refused when the table is read), and when `solver` cannot
// be used (its module missing).
// Counts one step of `progress` per formula fitted and stops after the one under way when cancelled.
TableFit fitTable(const FitTable& table, FitForm form, const QString& tableName, LeastSquaresSolver& solver,
                  CalculationProgress* progress = nullptr);

// The record a fit is saved as: type 4369 with a1 = 167·A1 for depth and q tables, 4386 (i in mm/min,
// a1 = A1, the fitted q's a1 turned into i by the conversion) for i tables, so that the program's q
// reproduces the table's own values; coefficients written with seven significant digits; the title, the
// condition (P=… for a single-return-period formula) and a source text that says it was fitted, from what
// and with which error figures.
TFormulaObject fittedFormulaRecord(const IntensityCoefficients& coefficients, FitUnit unit,
                                   std::optional<double> P, const IntensityConversion& conversion);
// Adds the source text once the figures are known.
void describeFit(TFormulaObject& formula, const FitTable& table, const QString& tableName,
                 const FitFigures& figures, std::optional<double> P);

QString fitFormText(FitForm form);
