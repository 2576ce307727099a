/*
 * Evaluates a formula for many P and t, either by writing the values into its text and calculating
 * that, or through programs compiled once. The text route sets the result, and the compiled one
 * imitates it by passing on each number as its written text would read. Where it cannot do so,
 * evaluate falls back to evaluateText, which starts again from the kept formula or calculation.
 */
#include "calc/compiledformula.h"

#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/runcontext.h"
#include "calc/tformula.h"
#include "calc/writtenvalue.h"
#include "core/textutil.h"

#include <cmath>

// Each P and T, in either case, is taken as the variable: «(T+10)» with t 5 becomes «(5+10)».
QString calculationWithValues(QString calculation, double P, double t) {
    calculation.replace(u'T', GeneralNumberText(t, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    calculation.replace(u'P', GeneralNumberText(P, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    return calculation;
}

// Builds a bare run around the formula, with a local scratch record and no catalogue, so the
// caller's formula stays unchanged. An Error on the way reaches the caller.
double evaluateFormulaText(const TFormulaObject& formula, double P, double t) {
    TFormulaObject work;
    RunInputs inputs;
    inputs.workFormula = &work;
    TInputData input;
    input.A_重现期 = P;
    input.A_降雨历时 = t;
    RunResult result;
    result.currentFormula = &formula;
    RunContext run{inputs, input, result};
    ComputeIntervalVariables(run);
    // Read again from the result, since working out the interval variables may have moved
    // currentFormula to the scratch record. The copy is needed because BuildFormulaTexts writes
    // into its argument.
    TFormulaObject texts = *result.currentFormula;
    BuildFormulaTexts(texts);
    return TFormula().Calc(calculationWithValues(texts.A_计算公式, P, t));
}

namespace {
// The placeholders stand for worked-out coefficients; typed into a formula they are unknown values instead.
bool holdsPlaceholder(const QString& text) {
    for (int i = 0; i < 5; ++i) {
        if (text.contains(PostfixProgram::coefficientPlaceholder(i)))
            return true;
    }
    return false;
}
} // namespace

CompiledFormula CompiledFormula::compile(const TFormulaObject& formula) {
    CompiledFormula compiled;
    compiled.m_hasFormula = true;
    compiled.m_formula = formula;
    TFormulaObject placed = formula;
    if (hasIntervalVariables(formula)) {
        // As ComputeIntervalVariables: every coefficient given is worked out, c only when it is not "0".
        QString* const fields[] = {&placed.a1, &placed.c, &placed.a1c, &placed.b, &placed.n};
        // The index ties field, slot and placeholder together, so the order of the array must
        // match them. With c «0», an empty a1c and the others given, slots 0, 3 and 4 are filled.
        for (int i = 0; i < 5; ++i) {
            QString& field = *fields[i];
            const QString trimmed = trimText(field);
            if (trimmed.isEmpty() || (i == 1 && trimmed == u"0"))
                continue;
            // Must read the field before the placeholder replaces its text.
            compiled.m_coefficients.push_back({PostfixProgram::compile(intervalExpression(field)),
                                               PostfixProgram::FirstCoefficient + i, i == 1});
            field = PostfixProgram::coefficientPlaceholder(i);
        }
    }
    BuildFormulaTexts(placed);
    compiled.m_program = PostfixProgram::compile(placed.A_计算公式);
    compiled.setCompiled();
    // Looks at the original texts, as the placed ones hold placeholders on purpose. It follows
    // setCompiled, which would overwrite its answer.
    for (const QString* field : {&formula.a1, &formula.c, &formula.a1c, &formula.b, &formula.n})
        compiled.m_compiled = compiled.m_compiled && !holdsPlaceholder(*field);
    return compiled;
}

CompiledFormula CompiledFormula::compile(const QString& calculation) {
    CompiledFormula compiled;
    compiled.m_calculation = calculation;
    compiled.m_program = PostfixProgram::compile(calculation);
    compiled.setCompiled();
    compiled.m_compiled = compiled.m_compiled && !holdsPlaceholder(calculation);
    return compiled;
}

// One program that did not compile sends the whole formula to the text route.
void CompiledFormula::setCompiled() {
    m_compiled = m_program.isCompiled();
    for (const Coefficient& coefficient : m_coefficients)
        m_compiled = m_compiled && coefficient.program.isCompiled();
}

double CompiledFormula::evaluate(double P, double t) const {
    const double writtenP = generalWrittenValue(P);
    const double writtenT = generalWrittenValue(t);
    if (std::isnan(writtenP) || std::isnan(writtenT) || !isCompiled())
        return evaluateText(P, t);
    // Slots of skipped coefficients stay 0; the program has no placeholder for them.
    PostfixProgram::Values values{};
    values[PostfixProgram::P] = writtenP;
    values[PostfixProgram::T] = writtenT;
    for (const Coefficient& coefficient : m_coefficients) {
        const double written = fixedWrittenValue(coefficient.program.evaluate(values));
        // A negative coefficient brings a "-" into the text, a c of "0" another form of the formula.
        if (std::isnan(written) || (coefficient.isC && written == 0))
            return evaluateText(P, t);
        // The value as written goes in, not the raw result, because the text route calculates with
        // the written digits.
        values[std::size_t(coefficient.slot)] = written;
    }
    return m_program.evaluate(values);
}

double CompiledFormula::evaluateText(double P, double t) const {
    if (m_hasFormula)
        return evaluateFormulaText(m_formula, P, t);
    return TFormula().Calc(calculationWithValues(m_calculation, P, t));
}
