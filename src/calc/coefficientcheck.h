#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <optional>

// Whether a formula's coefficient texts can be evaluated as the run evaluates them. Each coefficient is tried
// alone, in a formula whose other coefficients are 1, through the run's own evaluation (interval variables
// worked out, the calculation text built, P and t written in), so that the field at fault can be named.

// The coefficients in the order the add dialog shows them; the second is c in style one, a1c in style two.
enum class CoefficientField { A1, Second, B, N };

// The field's name as the dialog shows it: "167A1" or "A1", "C" or "167A1C", "b", "n".
QString coefficientFieldName(CoefficientField field, int type);
// The field's text in the formula.
QString coefficientText(const TFormulaObject& formula, CoefficientField field);

// The first coefficient that evaluates at none of a spread of return periods (1 to 100 years) and durations
// (5 to 120 minutes): "abc" can never be used, while "22.609-0.760LN(P-6.185)" is usable above P 6.185.
std::optional<CoefficientField> firstUnusableCoefficient(const TFormulaObject& formula);
// The first coefficient that does not evaluate at P and t.
std::optional<CoefficientField> firstFailingCoefficient(const TFormulaObject& formula, double P, double t);
