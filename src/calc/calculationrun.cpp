#include "calc/calculationrun.h"

#include "calc/calculationpaths.h"
#include "calc/decimaltext.h"
#include "calc/flowreport.h"
#include "calc/formulatexts.h"
#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/runcontext.h"
#include "core/error.h"

#include <array>
#include <limits>

namespace {
struct ParameterEdit {
    Parameter parameter;
    const QString RunInputs::*text;
    double TInputData::*field;
    const char16_t* name;
    bool positive; // a period, a duration or an area of zero or less has no meaning
    double low;    // beyond these no design means the value (inputlimits.h)
    double high;
};

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// In reading order; the first text that does not convert, or is not positive where it must be, ends the run.
const std::array<ParameterEdit, 5> ParameterEdits{{
    {Parameter::RepeatYear, &RunInputs::repeatYear, &TInputData::A_重现期, u"[重现期P]", true,
     InputLimits::MinReturnPeriodYears, InputLimits::MaxReturnPeriodYears},
    {Parameter::StormTime, &RunInputs::stormTime, &TInputData::A_降雨历时, u"[降雨历时t]", true,
     InputLimits::MinDurationMinutes, InputLimits::MaxDurationMinutes},
    // k, F and ψ only scale the flow, whose overflow the evaluator names.
    {Parameter::FlowK, &RunInputs::flowK, &TInputData::A_流量校正系数, u"[流量校正系数k]", false, -Unbounded,
     Unbounded},
    {Parameter::FlowArea, &RunInputs::flowArea, &TInputData::A_汇水面积, u"[汇水面积F]", true, -Unbounded,
     Unbounded},
    {Parameter::RunoffCoefficient, &RunInputs::runoffCoefficient, &TInputData::A_综合径流系数,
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
// The parameters read so far go into result.input (CurrentInput) either way; none, when one is rejected.
std::optional<TInputData> readParameters(const RunInputs& inputs, RunResult& result) {
    TInputData input;
    input.Province = inputs.province;
    input.City = inputs.city;
    for (const ParameterEdit& edit : ParameterEdits) {
        const std::optional<double> value = parseDecimal(inputs.*edit.text);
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
    run.result.panel = BuildFormulaTexts(formula);
    run.appendLine(QStringLiteral("计算过程："));
    EvaluateAndReport(run, formula);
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
        result.message = error.message();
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
