#include "calc/calculationrun.h"

#include "calc/calculationpaths.h"
#include "calc/coefficientcheck.h"
#include "calc/decimaltext.h"
#include "calc/flowreport.h"
#include "calc/formulaentrytext.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/runcontext.h"
#include "core/error.h"
#include "core/textutil.h"

#include <array>
#include <limits>

namespace {
struct ParameterEdit {
    Parameter parameter;
    const QString ParameterTexts::*text;
    double TInputData::*field;
    const char16_t* name;
    bool positive; // a period, a duration or an area of zero or less has no meaning
    double low;    // beyond these no design means the value (inputlimits.h)
    double high;
};

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// In reading order; the first text that does not convert, or is not positive where it must be, ends the run.
const std::array<ParameterEdit, 5> ParameterEdits{{
    {Parameter::RepeatYear, &ParameterTexts::repeatYear, &TInputData::A_重现期, u"[重现期P]", true,
     InputLimits::MinReturnPeriodYears, InputLimits::MaxReturnPeriodYears},
    {Parameter::StormTime, &ParameterTexts::stormTime, &TInputData::A_降雨历时, u"[降雨历时t]", true,
     InputLimits::MinDurationMinutes, InputLimits::MaxDurationMinutes},
    // k, F and ψ only scale the flow, whose overflow the evaluator names.
    {Parameter::FlowK, &ParameterTexts::flowK, &TInputData::A_流量校正系数, u"[流量校正系数k]", false,
     -Unbounded, Unbounded},
    {Parameter::FlowArea, &ParameterTexts::flowArea, &TInputData::A_汇水面积, u"[汇水面积F]", true,
     -Unbounded, Unbounded},
    {Parameter::RunoffCoefficient, &ParameterTexts::runoffCoefficient, &TInputData::A_综合径流系数,
     u"[综合径流系数ψ]", false, -Unbounded, Unbounded},
}};

} // namespace

QString parameterRejectedMessage(Parameter parameter) {
    for (const ParameterEdit& edit : ParameterEdits) {
        if (edit.parameter == parameter)
            return QStringLiteral("出错：") + QString::fromUtf16(edit.name) +
                   QStringLiteral("数值有误，请检查！");
    }
    return {};
}

namespace {
// Each value goes into result.input (CurrentInput) as it is read, so a rejected run keeps those before the
// rejected one; province and city, and the returned input, only when all five are accepted.
std::optional<TInputData> readParameters(const RunInputs& inputs, RunResult& result) {
    TInputData input;
    input.Province = inputs.province;
    input.City = inputs.city;
    for (const ParameterEdit& edit : ParameterEdits) {
        const std::optional<double> value = parseDecimal(inputs.parameters.*edit.text);
        const bool outOfRange = value && !(*value >= edit.low && *value <= edit.high);
        if (!value || (edit.positive && !(*value > 0)) || outOfRange) {
            result.status = RunStatus::ParameterRejected;
            result.rejectedParameter = edit.parameter;
            result.message = parameterRejectedMessage(edit.parameter);
            // A finite but absurd value is named with its range; the message of one that is no number stays.
            if (outOfRange && (!edit.positive || *value > 0))
                result.message += QStringLiteral("（应在 %1～%2 之间）")
                                      .arg(GeneralNumberText(edit.low, ExponentDigits::AsNeeded),
                                           GeneralNumberText(edit.high, ExponentDigits::AsNeeded));
            return std::nullopt;
        }
        input.*edit.field = *value;
        result.input.*edit.field = *value;
    }
    result.input = input;
    return input;
}

// A city without an autocity row: the chosen chooser entry's formula.
void runChosenFormula(RunContext& run) {
    const FormulaList& formulas = run.formulas();
    const int entry = run.inputs.chosenEntry;
    if (entry < 0 || entry >= int(formulas.size())) {
        run.result.status = RunStatus::NoReport;
        run.result.message = QStringLiteral("没有选择公式");
        return;
    }
    run.result.currentFormula = formulas[std::size_t(entry)].get();
    run.chosenByHand = true;
    TFormulaObject& formula = run.ownFormula();
    if (!hasIntervalVariables(formula)) {
        run.result.panel = BuildFormulaTexts(formula);
        run.appendLine(QStringLiteral("计算过程："));
        EvaluateAndReport(run, formula);
        return;
    }
    // Coefficients in P or T are worked out first, as the automatic paths and the tables do, so the
    // window's q is the table's. The run's record keeps them as typed: modifying it edits the expressions.
    run.appendLine(QStringLiteral("计算过程："));
    TFormulaObject worked = formula;
    EvaluateIntervalVariables(run, worked);
    run.result.panel = BuildFormulaTexts(worked);
    EvaluateAndReport(run, worked);
    formula.A_显示公式 = worked.A_显示公式;
    formula.A_计算公式 = worked.A_计算公式;
}

void runAutomaticCity(RunContext& run, const AutoCityRow& city) {
    switch (city.calc_type) {
    case CalcType::Interpolation:
        RunInterpolationPath(run);
        return;
    case CalcType::Condition:
    case CalcType::ConditionWithPeriods:
        RunConditionPath(run);
        return;
    case CalcType::Table:
        RunTablePath(run, city);
        return;
    }
    run.result.status = RunStatus::NoReport;
    run.result.message = QStringLiteral("未知的自动计算方式：%1").arg(int(city.calc_type));
}

// The city's stored formula the run was evaluating when it failed, and its chooser entry: the one chosen by
// hand or by its condition (or the work copy of its interval variables); none for a formula without an id
// (given by hand) and for one interpolated between two.
std::optional<int> failedStoredEntry(const RunContext& run) {
    const FormulaList& formulas = run.formulas();
    const int entry = run.result.selectEntry.value_or(run.chosenByHand ? run.inputs.chosenEntry : -1);
    if (entry < 0 || entry >= int(formulas.size()))
        return std::nullopt;
    const TFormulaObject* formula = formulas[std::size_t(entry)].get();
    const TFormulaObject* evaluated = run.result.currentFormula;
    if (evaluated != formula && (!evaluated || evaluated != run.inputs.workFormula))
        return std::nullopt;
    if (trimText(formula->id).isEmpty())
        return std::nullopt;
    return entry;
}

// A stored formula that fails names its city, its chooser entry and the coefficient at fault, so the user can
// find the line to correct: «北京-北京 公式二 自定义：[b]“abc”无法计算：无法识别的数值!».
QString failureMessage(const RunContext& run, const QString& message) {
    const std::optional<int> entry = failedStoredEntry(run);
    if (!entry)
        return message;
    const TFormulaObject& formula = *run.formulas()[std::size_t(*entry)];
    const QString place =
        QStringLiteral("%1-%2 %3")
            .arg(run.input.Province, run.input.City, formulaEntryText(*entry + 1, formula.A_title));
    const std::optional<CoefficientField> field = firstFailingCoefficient(formula, run.P(), run.t());
    if (!field)
        return place + QStringLiteral("：") + message;
    return place + QStringLiteral("：[%1]“%2”无法计算：%3")
                       .arg(coefficientFieldName(*field, formula.Formula_Type),
                            trimText(coefficientText(formula, *field)), message);
}

std::optional<AutoCityRow> autoCityOf(const RunInputs& inputs) {
    // No selected city, or no catalogue (a formula given by hand): no automatic path.
    if (!inputs.catalogue || inputs.province.isEmpty() || inputs.city.isEmpty())
        return std::nullopt;
    return inputs.catalogue->autoCity(inputs.province, inputs.city);
}
} // namespace

RunResult runCalculation(const RunInputs& inputs) {
    RunResult result;
    const std::optional<TInputData> input = readParameters(inputs, result);
    if (!input)
        return result;
    result.status = RunStatus::Completed;

    result.report.reserve(1024); // a report is some 600 characters: grown once, not line by line
    RunContext run{inputs, *input, result};
    try {
        if (const std::optional<AutoCityRow> city = autoCityOf(inputs))
            runAutomaticCity(run, *city);
        else
            runChosenFormula(run);
    } catch (const Error& error) {
        result.status = RunStatus::Failed;
        result.message = failureMessage(run, error.message());
    }
    if (result.status != RunStatus::Completed) {
        result.report.clear();
        result.intensity.reset();
    }
    // The table path borrows a record only for its source and area: the copy shows that record.
    if (result.currentFormula && !result.formula)
        result.formula = std::make_shared<const TFormulaObject>(*result.currentFormula);
    return result;
}
