#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <optional>
#include <vector>

// The value the run reads back for P or t: the number as calculationWithValues writes it (15 significant
// digits, GeneralNumberText) and the formula's scanner reads it. Found without writing a text for values from
// 0.0001 to 10^15 whose 15th digit is not an exact tie; empty otherwise (the caller writes the text).
std::optional<double> writtenValue(double value);

// The text path of one formula, scanned once: evaluateFormulaText's calculation text with P and t as slots.
// Evaluating it applies the same operators, in the same order, to the same operands (the written P and t, the
// literals as the scanner reads them), so the value is evaluateFormulaText's to the bit, without writing,
// scanning and reading the text at every point. Only for formulas without interval variables (their text
// changes with P and t) whose every P and t stands alone as an operand; others have no program.
class FormulaProgram {
public:
    static std::optional<FormulaProgram> of(const TFormulaObject& formula);

    // evaluateFormulaText(formula, P, t), throwing Error as it does; empty when P or t has no writtenValue
    // (the caller takes the text path).
    std::optional<double> evaluate(double P, double t) const;

private:
    enum class Kind : char { Literal, Period, Duration, Operator };
    struct Step {
        Kind kind;
        char16_t op;
        double literal;
    };
    std::vector<Step> m_steps;
    QString m_text; // the calculation text with P and t, whose tokens the steps point into
};
