/*
 * Derives a formula for a return period P from two single-period formulas by moving a1, b and n
 * linearly in P. InterpolateFormula copies one formula into the run's work formula, then
 * overwrites its title, condition and three coefficients, and finally leaves a note on where they
 * came from. For a city named with the interpolation suffix, that note also looks in the catalogue
 * for the zone's own formula at the same P and t.
 */
#include "calc/interpolation.h"

#include "calc/decimaltext.h"
#include "calc/flowreport.h"
#include "calc/formulaconditions.h"
#include "calc/formulaentrytext.h"
#include "calc/formulaselection.h"
#include "calc/numbertext.h"
#include "core/error.h"
#include "core/textutil.h"

namespace {
// Coefficients are stored as text; one that does not parse ends the interpolation with an Error
// quoting it.
double coefficientNumber(const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(QStringLiteral("插值公式的系数“%1”不是数值").arg(text));
    return *value;
}

QString interpolated(const QString& lo, const QString& hi, double P, double pLo, double pHi) {
    return InterpolateValue(coefficientNumber(lo), coefficientNumber(hi), P, pLo, pHi);
}

QString g(double value) {
    return GeneralNumberText(value, ExponentDigits::AtLeastThree);
}

// An interpolation city holds the single-period formulas of a zone and is named after it: the zone's own
// entry, whose formulas cover every P (e.g. an interval formula for P<10), has the name without the suffix.
const QString InterpolationCitySuffix = QStringLiteral("单一重现期插值");

// The zone's formula whose condition holds at P and t, as its chooser entry reads, with its q.
QString publishedFormula(const RunContext& run) {
    const QString& city = run.input.City;
    if (!run.inputs.catalogue || !city.endsWith(InterpolationCitySuffix))
        return {};
    // A city named X单一重现期插值 leads to the zone X of the same province.
    const QString zone = city.chopped(InterpolationCitySuffix.size());
    const FormulaList formulas = run.inputs.catalogue->cityFormulas(run.input.Province, zone);
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        const TFormulaObject& formula = *formulas[i];
        bool holds = false;
        try {
            // A formula without a condition is passed over, and the first one in list order that
            // holds at both P and t is taken.
            holds = !trimText(formula.A_condition).isEmpty() &&
                    conditionHolds(formula.A_condition, run.P(), run.t());
        } catch (const Error&) {
            continue; // an unreadable condition names nothing
        }
        if (!holds)
            continue;
        QString text =
            run.input.Province + u' ' + zone + u' ' + formulaEntryText(int(i) + 1, formula.A_title);
        // The text is already complete here, so a formula that cannot be evaluated is still named,
        // just without its q.
        try {
            const double q = run.inputs.conversion.qFromValue(evaluateFormulaText(formula, run.P(), run.t()),
                                                              formula.Formula_Type);
            text += QStringLiteral("，按该式 q = %1(L/S.ha)").arg(g(RoundHalfUp(q, 3)));
        } catch (const Error&) {
            // named without its value
        }
        return text;
    }
    return {};
}

void noteDerivation(RunContext& run, double pLo, double pHi) {
    const double P = run.P();
    // The two periods may come in either order. With 2 and 10, P=5 reads 插值 and P=20 reads 外推.
    const bool inside = (pLo < P && P < pHi) || (pHi < P && P < pLo);
    QString note = QStringLiteral("P=%1 的系数 a1、b、n 是本程序在 P=%2 与 P=%3 两式之间按 P 线性%4所得，"
                                  "不是公式出处公布的公式（上列出处是这两式的）")
                       .arg(g(P), g(pLo), g(pHi), inside ? QStringLiteral("插值") : QStringLiteral("外推"));
    const QString published = publishedFormula(run);
    if (!published.isEmpty())
        note += QStringLiteral("；出处对此 P 的公式为 ") + published;
    run.derivationNotes = {note};
}
} // namespace

QString InterpolateValue(double yLo, double yHi, double P, double pLo, double pHi) {
    // Equal periods would divide by zero below.
    if (pHi == pLo)
        throw Error(QStringLiteral("插值公式的重现期相同（P=%1），无法插值")
                        .arg(GeneralNumberText(pLo, ExponentDigits::AtLeastThree)));
    // P may lie outside the pair: (2000, 2400, 20, 2, 10) gives 2000 + 400 / 8 * 18 = 2900.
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

    // The periods are read from lo and hi, because work's condition already names the new P.
    const double pLo = conditionNumber(lo.A_condition);
    const double pHi = conditionNumber(hi.A_condition);
    work.a1 = interpolated(lo.a1, hi.a1, P, pLo, pHi);
    work.b = interpolated(lo.b, hi.b, P, pLo, pHi);
    work.n = interpolated(lo.n, hi.n, P, pLo, pHi);
    noteDerivation(run, pLo, pHi);
}
