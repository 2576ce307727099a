#include "calc/flowreport.h"

#include "calc/designchecks.h"
#include "calc/formulaerrors.h"
#include "calc/formulanotes.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/tformula.h"
#include "core/error.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int SecondColumnPixels = 220;

QString g(double value) {
    return GeneralNumberText(value, ExponentDigits::AtLeastThree);
}

void appendUnlessBlank(RunContext& run, const QString& label, const QString& value) {
    if (!trimText(value).isEmpty())
        run.appendLine(label + value);
}
} // namespace

QString calculationWithValues(QString calculation, double P, double t) {
    calculation.replace(u'T', GeneralNumberText(t, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    calculation.replace(u'P', GeneralNumberText(P, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    return calculation;
}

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
    TFormulaObject texts = *result.currentFormula;
    BuildFormulaTexts(texts);
    return TFormula().Calc(calculationWithValues(texts.A_计算公式, P, t));
}

QString PadToWidth(QString text, int width, QChar fill, const TextWidthFunction& textWidth) {
    if (!textWidth)
        return text;
    const int start = textWidth(text);
    if (start >= width)
        return text;
    // The fewest fill characters that reach the width, as if added one by one and measured each time. Shaping
    // a text costs microseconds, so the count is estimated from the fill's width and then checked both ways.
    // Bounded by the width, so that a font that measures the fill as 0 px cannot hang the run.
    const auto reaches = [&](int count) { return textWidth(text + QString(count, fill)) >= width; };
    const int fillWidth = textWidth(QString(fill));
    // A division rounded up: from 100 px to 220 px with a 7 px fill, (120 + 6) / 7 = 18
    // characters. A fill measured as 0 px cannot be a divisor, so the count then starts at 1.
    int count = fillWidth > 0 ? std::clamp((width - start + fillWidth - 1) / fillWidth, 1, width) : 1;
    while (count < width && !reaches(count))
        ++count;
    while (count > 1 && reaches(count - 1))
        --count;
    return text + QString(count, fill);
}

void EvaluateAndReport(RunContext& run, TFormulaObject& formula) {
    QString& calculation = formula.A_计算公式;
    calculation = calculationWithValues(calculation, run.P(), run.t());
    const double value = TFormula().Calc(calculation);
    const double q = run.inputs.conversion.qFromValue(value, formula.Formula_Type);

    run.appendLine(QStringLiteral("暴雨强度公式："));
    run.appendLine(QStringLiteral("      ") + formula.A_显示公式);
    // Title and source stay the catalogue's; the coefficients may not be.
    if (formula.userModified)
        run.appendLine(QStringLiteral("      （本公式经用户修改）"));
    appendUnlessBlank(run, QStringLiteral("      公式出处："), formula.A_source);
    appendUnlessBlank(run, QStringLiteral("      适用地区："), formula.A_Area);
    for (const QString& note : formulaReportNotes(formula, run.P(), run.t(), run.chosenByHand))
        run.appendLine(note);
    for (const QString& note : run.derivationNotes)
        run.appendLine(QStringLiteral("      注意：") + note);
    // A formula given in i says how its value became q.
    if (const QString line = run.inputs.conversion.reportLine(formula.Formula_Type); !line.isEmpty())
        run.appendLine(line);
    WriteFlowReport(run, q);
}

void WriteFlowReport(RunContext& run, double q) {
    const TInputData& in = run.input;
    const TextWidthFunction& width = run.inputs.textWidth;
    const double k = in.A_流量校正系数;
    const double F = in.A_汇水面积;
    const double psi = in.A_综合径流系数;

    run.appendLine(QStringLiteral("其中："));
    run.result.report += PadToWidth(QStringLiteral("      重现期         P = %1年").arg(g(in.A_重现期)),
                                    SecondColumnPixels, u' ', width);
    run.appendLine(QStringLiteral("  降雨历时 t = %1分钟").arg(g(in.A_降雨历时)));
    run.result.report +=
        PadToWidth(QStringLiteral("      流量校正系数k = %1").arg(g(k)), SecondColumnPixels, u' ', width);
    run.appendLine(QStringLiteral("汇水面积 F = %1m2 ").arg(g(F)));
    run.appendLine(QStringLiteral("      综合径流系数ψ = %1 ").arg(g(psi)));
    run.appendLine(QStringLiteral("计算 ： "));

    run.result.intensity = q;
    const double q3 = RoundHalfUp(q, 3);
    const double flow = RoundHalfUp(k * psi * q3 * F / 10000, 2);
    // Huge parameters overflow here, where the evaluator does not look.
    if (!std::isfinite(q3) || !std::isfinite(flow))
        throw Error(FormulaErrors::Overflow);
    run.appendLine(QStringLiteral("      暴雨强度q = %1(L/S.ha)").arg(g(q3)));
    run.appendLine(QStringLiteral("      雨水流量Q = K*ψ*q*F/10000"));
    run.appendLine(QStringLiteral("      =%1*%2*%3*%4/10000").arg(g(k), g(psi), g(q3), g(F)));
    run.appendLine(QStringLiteral("      =%1(L/s)").arg(g(flow)));
    // After the result, so that the numbers stand as computed and the block above reads as before.
    const QStringList warnings = parameterWarnings(in);
    if (!warnings.isEmpty())
        run.appendLine(QStringLiteral("校核提示："));
    for (const QString& warning : warnings)
        run.appendLine(QStringLiteral("      ") + warning);
}
