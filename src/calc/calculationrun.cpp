#include "calc/calculationrun.h"

#include "calc/calculationpaths.h"
#include "calc/decimaltext.h"
#include "calc/flowreport.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/runcontext.h"
#include "core/error.h"

#include <array>

namespace {
struct ParameterEdit {
    Parameter parameter;
    const QString ParameterTexts::*text;
    double TInputData::*field;
    const char16_t* name;
    bool positive; // a period, a duration or an area of zero or less has no meaning
};

// In reading order; the first text that does not convert, or is not positive where it must be, ends the run.
const std::array<ParameterEdit, 5> ParameterEdits{{
    {Parameter::RepeatYear, &ParameterTexts::repeatYear, &TInputData::A_重现期, u"[重现期P]", true},
    {Parameter::StormTime, &ParameterTexts::stormTime, &TInputData::A_降雨历时, u"[降雨历时t]", true},
    {Parameter::FlowK, &ParameterTexts::flowK, &TInputData::A_流量校正系数, u"[流量校正系数k]", false},
    {Parameter::FlowArea, &ParameterTexts::flowArea, &TInputData::A_汇水面积, u"[汇水面积F]", true},
    {Parameter::RunoffCoefficient, &ParameterTexts::runoffCoefficient, &TInputData::A_综合径流系数,
     u"[综合径流系数ψ]", false},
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
        if (!value || (edit.positive && !(*value > 0))) {
            result.status = RunStatus::ParameterRejected;
            result.rejectedParameter = edit.parameter;
            result.message = parameterRejectedMessage(edit.parameter);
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
