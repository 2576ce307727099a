/*
 * Picks the formula that applies to the run's P and t and turns coefficients written in P or T
 * into numbers. SelectByCondition finds the entry and hands over to ComputeIntervalVariables,
 * which redirects the run to a work copy before EvaluateIntervalVariables overwrites the
 * coefficients there. Each value passes through EvaluateParameter, which also writes it to the
 * report, so the order of the calls is the order of the report.
 */
#include "calc/formulaselection.h"

#include "calc/formulaconditions.h"
#include "calc/numbertext.h"
#include "calc/tformula.h"
#include "core/textutil.h"

namespace {
bool mentionsPOrT(const QString& text) {
    return text.contains(u'P', Qt::CaseInsensitive) || text.contains(u'T', Qt::CaseInsensitive);
}

// "      b = 8+0.1*T = " followed by the value, which EvaluateParameter writes.
void evaluateCoefficient(RunContext& run, const QString& label, QString& coefficient) {
    // The expression must be reported before the next statement replaces it with its value.
    run.result.report += label + coefficient + QStringLiteral(" = ");
    coefficient = EvaluateParameter(run, coefficient);
}
} // namespace

bool hasIntervalVariables(const TFormulaObject& f) {
    return mentionsPOrT(f.a1) || mentionsPOrT(f.c) || mentionsPOrT(f.a1c) || mentionsPOrT(f.b) ||
           mentionsPOrT(f.n);
}

QString intervalExpression(const QString& coefficient) {
    // Upper-casing first lets the lower-case "eg" and "10g" stand out as the scanner's operator g
    // with its base on the left. The "*" joins the logarithm to the factor printed before it.
    QString expression = coefficient.toUpper();
    expression.replace(QStringLiteral("LN"), QStringLiteral("*eg"), Qt::CaseInsensitive);
    expression.replace(QStringLiteral("LG"), QStringLiteral("*10g"), Qt::CaseInsensitive);
    return expression;
}

void copyIntoWorkFormula(const TFormulaObject& from, TFormulaObject& work) {
    work.Formula_Type = from.Formula_Type;
    work.a1 = from.a1;
    work.c = from.c;
    work.a1c = from.a1c;
    work.b = from.b;
    work.n = from.n;
    work.A_title = from.A_title;
    work.A_source = from.A_source;
    work.A_Area = from.A_Area;
    work.A_condition = from.A_condition;
    work.A_validity = from.A_validity;
    work.userModified = from.userModified;
}

void SelectByCondition(RunContext& run) {
    // Cleared first, so that no formula of an earlier selection survives when no condition holds;
    // selectEntry keeps its old value in that case.
    run.result.currentFormula = nullptr;
    const FormulaList& formulas = run.formulas();
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (conditionHolds(formulas[i]->A_condition, run.P(), run.t())) {
            run.result.selectEntry = int(i);
            run.result.currentFormula = formulas[i].get();
            ComputeIntervalVariables(run);
            // The first match ends the search, so where conditions overlap the order of the list
            // decides.
            return;
        }
    }
}

void ComputeIntervalVariables(RunContext& run) {
    const TFormulaObject& current = *run.result.currentFormula;
    if (!hasIntervalVariables(current))
        return;
    TFormulaObject& work = run.workFormula();
    copyIntoWorkFormula(current, work);
    // From here on the run uses the copy; the entry in the list keeps its expressions for the next
    // P and t.
    run.result.currentFormula = &work;
    EvaluateIntervalVariables(run, work);
}

// Plain numbers are evaluated and reported too; a blank coefficient stays blank and gets no line.
void EvaluateIntervalVariables(RunContext& run, TFormulaObject& formula) {
    run.appendLine(QStringLiteral("区间变量计算："));
    if (!trimText(formula.a1).isEmpty())
        evaluateCoefficient(run, QStringLiteral("      167A = "), formula.a1);
    // A c of "0" is left as written, since styleOneTexts compares the text with "0" to drop the P
    // term.
    const QString c = trimText(formula.c);
    if (!c.isEmpty() && c != u"0")
        evaluateCoefficient(run, QStringLiteral("      c = "), formula.c);
    if (!trimText(formula.a1c).isEmpty())
        evaluateCoefficient(run, QStringLiteral("      Ac = "), formula.a1c);
    if (!trimText(formula.b).isEmpty())
        evaluateCoefficient(run, QStringLiteral("      b = "), formula.b);
    if (!trimText(formula.n).isEmpty())
        evaluateCoefficient(run, QStringLiteral("      n = "), formula.n);
}

QString EvaluateParameter(RunContext& run, const QString& text) {
    QString expression = intervalExpression(text);
    expression.replace(u'P', GeneralNumberText(run.P(), ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    expression.replace(u'T', GeneralNumberText(run.t(), ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    const QString value = FixedNumberText(TFormula().Calc(expression));
    run.appendLine(value);
    return value;
}
