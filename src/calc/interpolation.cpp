#include "calc/interpolation.h"

#include "calc/decimaltext.h"
#include "calc/formulaconditions.h"
#include "calc/formulaselection.h"
#include "calc/numbertext.h"
#include "core/error.h"

namespace {
double coefficientNumber(const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(QStringLiteral("插值公式的系数“%1”不是数值").arg(text));
    return *value;
}

QString interpolated(const QString& lo, const QString& hi, double P, double pLo, double pHi) {
    return InterpolateValue(coefficientNumber(lo), coefficientNumber(hi), P, pLo, pHi);
}
} // namespace

QString InterpolateValue(double yLo, double yHi, double P, double pLo, double pHi) {
    if (pHi == pLo)
        throw Error(QStringLiteral("插值公式的重现期相同（P=%1），无法插值")
                        .arg(GeneralNumberText(pLo, ExponentDigits::AtLeastThree)));
    return FixedNumberText(yLo + (yHi - yLo) / (pHi - pLo) * (P - pLo));
}

void InterpolateFormula(RunContext& run, const TFormulaObject& lo, const TFormulaObject& hi) {
    TFormulaObject& work = run.workFormula();
    const double P = run.P();
    const QString title = QStringLiteral("P=") + GeneralNumberText(P, ExponentDigits::AtLeastThree);
    copyIntoWorkFormula(lo, work);
    work.A_title = title;
    work.A_condition = title;
    run.result.currentFormula = &work;

    const double pLo = conditionNumber(lo.A_condition);
    const double pHi = conditionNumber(hi.A_condition);
    work.a1 = interpolated(lo.a1, hi.a1, P, pLo, pHi);
    work.b = interpolated(lo.b, hi.b, P, pLo, pHi);
    work.n = interpolated(lo.n, hi.n, P, pLo, pHi);
}
