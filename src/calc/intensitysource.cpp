#include "calc/intensitysource.h"

#include "calc/calculationrun.h"
#include "calc/decimaltext.h"
#include "calc/flowreport.h"
#include "calc/formulaconditions.h"
#include "calc/formulaentrytext.h"
#include "calc/formulanotes.h"
#include "calc/numbertext.h"
#include "core/error.h"
#include "core/textutil.h"

#include <QLocale>
#include <cmath>

namespace {
// The shortest text that reads back as the same double: the run parses it to exactly this value.
QString exactText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool conditionFails(const ConditionCheck& condition, double P, double t) {
    try {
        return !condition.holds(P, t);
    } catch (const Error&) {
        return false; // an unreadable condition is the run's business, not a mark
    }
}

// The run reads P and t back from exactText: a value it would read differently, or refuse, is left to it.
// The shortest text of a normal double reads back as the double; only the ends of the range are tried.
bool readsBackExactly(double value) {
    if (value >= 1e-4 && value < 1e15)
        return true;
    const std::optional<double> read = parseDecimal(exactText(value));
    return read && *read == value && value > 0;
}
} // namespace

IntensitySource::IntensitySource(IntensitySelection selection) : m_selection(std::move(selection)) {
    if (!m_selection.formulas)
        m_selection.formulas = std::make_shared<FormulaList>();
    const IntensitySelection& s = m_selection;
    if (s.catalogue && !s.province.isEmpty() && !s.city.isEmpty())
        m_automatic = s.catalogue->autoCity(s.province, s.city).has_value();
    if (const TFormulaObject* chosen = m_automatic ? nullptr : chosenFormula()) {
        if (!trimText(chosen->A_condition).isEmpty())
            m_condition = std::make_shared<const ConditionCheck>(chosen->A_condition);
        m_rangeWarnings = std::make_shared<const FormulaRangeWarnings>(*chosen);
        try {
            if (std::optional<FormulaProgram> program = FormulaProgram::of(*chosen))
                m_program = std::make_shared<const FormulaProgram>(std::move(*program));
        } catch (const Error&) {
            // A formula whose texts cannot be built has none: the text path names the fault.
        }
    }
}

const TFormulaObject* IntensitySource::chosenFormula() const {
    const FormulaList& formulas = *m_selection.formulas;
    const int entry = m_selection.chosenEntry;
    return entry >= 0 && entry < int(formulas.size()) ? formulas[std::size_t(entry)].get() : nullptr;
}

IntensityValue IntensitySource::at(double P, double t) const {
    if (std::optional<IntensityValue> value = chosenFormulaAt(P, t))
        return *value;
    return runAt(P, t);
}

// What the run does for a formula chosen by hand, without its report: evaluate, convert to q, and check that
// the report's rounded q is finite. Whatever would end in a message goes to the run for that message.
std::optional<IntensityValue> IntensitySource::chosenFormulaAt(double P, double t) const {
    const TFormulaObject* chosen = m_automatic ? nullptr : chosenFormula();
    if (!chosen || !readsBackExactly(P) || !readsBackExactly(t))
        return std::nullopt;
    const TFormulaObject& formula = *chosen;
    IntensityValue value;
    try {
        std::optional<double> evaluated = m_program ? m_program->evaluate(P, t) : std::nullopt;
        if (!evaluated)
            evaluated = evaluateFormulaText(formula, P, t);
        value.q = conversion().qFromValue(*evaluated, formula.Formula_Type);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!std::isfinite(RoundHalfUp(*value.q, 3)))
        return std::nullopt;
    value.formulaTitle = formula.A_title;
    value.outsideCondition = m_condition && conditionFails(*m_condition, P, t);
    value.rangeWarnings = m_rangeWarnings->at(P, t);
    return value;
}

IntensityValue IntensitySource::runAt(double P, double t) const {
    TFormulaObject work;
    RunInputs inputs;
    inputs.parameters.repeatYear = exactText(P);
    inputs.parameters.stormTime = exactText(t);
    // Flow parameters do not touch q; any valid values do.
    inputs.parameters.flowK = QStringLiteral("1");
    inputs.parameters.flowArea = QStringLiteral("1");
    inputs.parameters.runoffCoefficient = QStringLiteral("1");
    inputs.province = m_selection.province;
    inputs.city = m_selection.city;
    inputs.cityFormulas = m_selection.formulas.get();
    inputs.chosenEntry = m_selection.chosenEntry;
    inputs.catalogue = m_selection.catalogue;
    inputs.workFormula = &work;
    inputs.conversion = m_selection.conversion;

    const RunResult result = runCalculation(inputs);
    IntensityValue value;
    if (result.status != RunStatus::Completed || !result.intensity) {
        value.reason = result.message.isEmpty() ? QStringLiteral("没有计算结果") : result.message;
        return value;
    }
    value.q = result.intensity;
    if (result.currentFormula) {
        value.formulaTitle = result.currentFormula->A_title;
        if (!m_automatic) {
            const QString& condition = result.currentFormula->A_condition;
            value.outsideCondition =
                !trimText(condition).isEmpty() && conditionFails(ConditionCheck(condition), P, t);
            value.rangeWarnings = rangeWarnings(*result.currentFormula, P, t);
        }
    }
    return value;
}

IntensitySelection selectionOfFormula(const TFormulaObject& formula, const QString& label) {
    IntensitySelection selection;
    selection.label = label;
    selection.formulas = std::make_shared<FormulaList>();
    selection.formulas->push_back(std::make_unique<TFormulaObject>(formula));
    return selection;
}

IntensitySelection selectionOfCity(FormulaCatalogue& catalogue, const QString& province, const QString& city,
                                   int entry) {
    IntensitySelection selection;
    selection.province = province;
    selection.city = city;
    selection.formulas = std::make_shared<FormulaList>(catalogue.formulas(province, city));
    selection.chosenEntry = entry;
    selection.catalogue = &catalogue.lookup();
    selection.label = province + u' ' + city;
    const IntensitySource source(selection);
    if (source.isAutomatic())
        selection.label += QStringLiteral(" 按P、t自动选择");
    else if (const TFormulaObject* formula = source.chosenFormula())
        selection.label += u' ' + formulaEntryText(entry + 1, formula->A_title);
    return selection;
}
