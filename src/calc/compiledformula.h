#pragma once

#include "calc/postfixprogram.h"
#include "catalogue/formulaobject.h"

#include <QString>
#include <vector>

// The single run's substitution: t, then P, written into a calculation text as GeneralNumberText (exponent
// digits as needed), every "t"/"T" and "p"/"P" replaced. The run evaluates this text and its report shows it.
QString calculationWithValues(QString calculation, double P, double t);

// The single run's way of evaluating a formula at P and t, all in texts: interval variables worked out and
// written into the coefficients, the calculation text built, the values written in, the text evaluated.
double evaluateFormulaText(const TFormulaObject& formula, double P, double t);

// A formula parsed once, for evaluating it many times (tables, storm curves, fits): evaluate(P, t) gives what
// evaluateFormulaText gives, to the last bit and with the same errors in the same order, without allocating.
// Values whose texts are not plain numbers (negative, below 0.0001, not finite, a coefficient that turns
// negative) take the text path inside evaluate(), so the answer stays the run's.
class CompiledFormula {
public:
    // From the coefficients and the type, as the run builds the calculation text; the formula is not changed.
    static CompiledFormula compile(const TFormulaObject& formula);
    // A calculation text with "P" and "t" in it, e.g. "2011*(1+0.811*(10gP))/(t+8)^(0.711)".
    static CompiledFormula compile(const QString& calculation);

    // The raw value before conversion to q (intensityAsQ). Throws Error as the text path does.
    double evaluate(double P, double t) const;

    // False when evaluate() always takes the text path: a variable letter joined with digits ("2P"), whose
    // value depends on the digits written. None of the catalogue's formulas is like that.
    bool isCompiled() const { return m_compiled; }

private:
    // A coefficient holding P or t, worked out before the formula and written with five decimals at most.
    struct Coefficient {
        PostfixProgram program;
        int slot = 0;     // its variable in the formula's program
        bool isC = false; // a c written as "0" changes the formula's form
    };

    double evaluateText(double P, double t) const;
    void setCompiled();

    bool m_compiled = false;
    bool m_hasFormula = false;
    TFormulaObject m_formula; // with m_hasFormula, for the text path
    QString m_calculation;    // otherwise
    PostfixProgram m_program;
    std::vector<Coefficient> m_coefficients; // in the run's order: a1, c, a1c, b, n
};
