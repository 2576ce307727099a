/*
 * Evaluates an expression text by scanning it, reordering it to postfix and computing that; an
 * empty text throws first.
 */
#include "calc/tformula.h"

#include "calc/formulaerrors.h"
#include "calc/formulaevaluation.h"
#include "calc/formulapostfix.h"
#include "calc/formulascanner.h"
#include "core/error.h"

double TFormula::Calc(const QString& AFormulaStr) const {
    if (AFormulaStr.isEmpty())
        throw Error(FormulaErrors::InvalidExpression);
    return evaluatePostfix(AFormulaStr, toPostfix(scanFormula(AFormulaStr)));
}
