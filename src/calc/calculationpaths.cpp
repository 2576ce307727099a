/*
 * Works out the rainfall intensity for a city with an automatic method, from a formula chosen by
 * condition, one interpolated between two others, or a tabulated value. The paths share the
 * RunContext: after SelectByCondition, result.currentFormula tells them whether to evaluate or to
 * fall back. runCalculation sets the status to Completed beforehand, so a path changes it only to
 * say NoReport, and a thrown Error becomes Failed there.
 */
#include "calc/calculationpaths.h"

#include "calc/flowreport.h"
#include "calc/formulaconditions.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/interpolation.h"
#include "calc/numbertext.h"
#include "core/error.h"
#include "core/textutil.h"

#include <climits>
#include <cmath>

namespace {
const QString NoMatchingFormula = QStringLiteral("没有对应的公式");

QString g(double value) {
    return GeneralNumberText(value, ExponentDigits::AtLeastThree);
}

// Needs result.currentFormula to be set. The panel is stored before the evaluation, so a formula
// that then fails still shows its typeset texts; runCalculation clears only the report and the
// intensity.
void buildAndEvaluate(RunContext& run) {
    TFormulaObject& formula = run.ownFormula();
    run.result.panel = BuildFormulaTexts(formula);
    EvaluateAndReport(run, formula);
}

// Interpolation between neighbours, else extrapolation from the outermost formulas; no formula when the
// condition numbers do not bracket P (a P equal to one whose condition did not hold).
void interpolateOrExtrapolate(RunContext& run) {
    const FormulaList& formulas = run.formulas();
    const std::size_t count = formulas.size();
    // Two formulas are the least that the pairs below can index; with fewer, count - 2 would wrap
    // round, being unsigned.
    if (count < 2)
        throw Error(QStringLiteral("没有符合条件的公式，插值法至少需要两个公式"));
    const double P = run.P();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double pLo = conditionNumber(formulas[i]->A_condition);
        const double pHi = conditionNumber(formulas[i + 1]->A_condition);
        // Both bounds are strict. With conditions 2, 5 and 10, P 3 takes the formulas of 2 and 5,
        // while P 5 lies inside neither pair and passes on to the error below.
        if (pLo < P && P < pHi) {
            InterpolateFormula(run, *formulas[i], *formulas[i + 1]);
            return;
        }
    }
    // Outside the table the two nearest formulas serve: with 2, 5 and 10, P 1 uses those of 2 and
    // 5, P 20 those of 5 and 10.
    if (P < conditionNumber(formulas[0]->A_condition))
        InterpolateFormula(run, *formulas[0], *formulas[1]);
    if (P > conditionNumber(formulas[count - 1]->A_condition))
        InterpolateFormula(run, *formulas[count - 2], *formulas[count - 1]);
    // The caller comes here with no current formula, so one still missing means that no pair was
    // used.
    if (!run.result.currentFormula)
        throw Error(QStringLiteral("没有符合条件的公式，也无法用插值法确定P=%1的公式").arg(g(P)));
}

// P 2.9 looks up 2; a period or duration beyond the table's integers finds nothing.
std::optional<int> cutToInt(double value) {
    const double whole = std::trunc(value);
    // Written as a negated range so that NaN is refused too; converting a value outside int, such
    // as 3e9, would be undefined.
    if (!(whole >= double(INT_MIN) && whole <= double(INT_MAX)))
        return std::nullopt;
    return int(whole);
}

// Empty when there is no catalogue, no usable whole number or no such row; the caller treats these
// alike and turns to the formulas. P 2.9 and t 10.5 ask for year 2 and minute 10.
std::optional<SubStormRow> lookUpTable(const RunContext& run, const AutoCityRow& city) {
    const std::optional<int> year = cutToInt(run.P());
    const std::optional<int> minutes = cutToInt(run.t());
    if (!run.inputs.catalogue || !year || !minutes)
        return std::nullopt;
    return run.inputs.catalogue->subStorm(city.autocityid, *year, *minutes);
}

void reportTableValue(RunContext& run, double value, int type) {
    const TInputData& in = run.input;
    const double q = run.inputs.conversion.qFromValue(value, type);
    run.appendLine(
        QStringLiteral("在数据库中查询到%1-%2暴雨强度：%3 (L/s.ha)").arg(in.Province, in.City, g(q)));
    // The source and area of the city's first formula stand for the table's.
    const FormulaList& formulas = run.formulas();
    // Borrowed and never evaluated here; null for a city without formulas, which leaves out the
    // source and area lines but not the value.
    run.result.currentFormula = formulas.empty() ? nullptr : formulas.front().get();
    if (const TFormulaObject* first = run.result.currentFormula) {
        if (!trimText(first->A_source).isEmpty())
            run.appendLine(QStringLiteral("数据出处：") + first->A_source);
        if (!trimText(first->A_Area).isEmpty())
            run.appendLine(QStringLiteral("适用地区：") + first->A_Area);
    }
    WriteFlowReport(run, q);
    run.setLastEntry(QStringLiteral("直接查表"));
    run.showCaption(QStringLiteral("q = %1 (L/s.ha)").arg(g(q)));
}
} // namespace

void RunConditionPath(RunContext& run) {
    run.appendLine(QStringLiteral("计算过程："));
    SelectByCondition(run);
    if (run.result.currentFormula) {
        buildAndEvaluate(run);
        return;
    }
    run.setLastEntry(NoMatchingFormula);
    run.showCaption(NoMatchingFormula);
    // The heading line is already in the report and must not remain as half a report.
    run.result.report.clear();
    run.result.status = RunStatus::NoReport;
    run.result.message = NoMatchingFormula;
}

void RunInterpolationPath(RunContext& run) {
    run.appendLine(QStringLiteral("计算过程："));
    SelectByCondition(run);
    if (!run.result.currentFormula) {
        run.appendLine(QStringLiteral("公式重现期没有符合要求的，用插值法确定公式"));
        run.setLastEntry(QStringLiteral("插值法公式 P=%1").arg(g(run.P())));
        // Either leaves a current formula or throws, so buildAndEvaluate below has one in both
        // cases.
        interpolateOrExtrapolate(run);
    }
    buildAndEvaluate(run);
}

void RunTablePath(RunContext& run, const AutoCityRow& city) {
    const TInputData& in = run.input;
    run.appendLine(QStringLiteral("计算过程："));
    // Shows P and t as entered, although the lookup cuts them to whole numbers.
    run.appendLine(QStringLiteral("依据重现期P=%1年，降雨历时t=%2分钟进行数据库查询……")
                       .arg(g(in.A_重现期), g(in.A_降雨历时)));
    if (const std::optional<SubStormRow> row = lookUpTable(run, city)) {
        reportTableValue(run, row->storm, row->type);
        return;
    }
    run.appendLine(
        QStringLiteral("没有在数据库中查询到%1-%2对应暴雨强度,按公式计算").arg(in.Province, in.City));
    SelectByCondition(run);
    // Unlike the condition path, where no match is a notice, here it ends the run as an error.
    if (!run.result.currentFormula)
        throw Error(QStringLiteral("没有在数据库中查询到%1-%2对应暴雨强度，也没有符合适用条件的公式")
                        .arg(in.Province, in.City));
    buildAndEvaluate(run);
}
