#pragma once

#include <QString>

// The expression evaluator: "2011*(1+0.811*(10g2))/(10+8)^(0.711)" -> 320.465...
// Operators + - * / ^ and g (logarithm, "10gX" is lg X), parentheses, the constants "∏" and "e";
// no variables and no unary minus. Failures throw Error with one message text.
class TFormula {
public:
    double Calc(const QString& AFormulaStr) const;
};
