/*
 * Evaluates a formula text in three steps: scan into tokens, reorder to postfix, compute; empty
 * text throws first.
 */
#include "tformula.h"

#include "error.h"
#include "formulaerrors.h"
#include "formulaevaluation.h"
#include "formulapostfix.h"
#include "formulascanner.h"

double TFormula::Calc(const QString& AFormulaStr) const {
    if (AFormulaStr.isEmpty())
        throw Error(FormulaErrors::InvalidExpression);
    return evaluatePostfix(AFormulaStr, toPostfix(scanFormula(AFormulaStr)));
}
