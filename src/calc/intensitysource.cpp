#include "intensitysource.h"

#include "calculationrun.h"
#include "error.h"
#include "formulaconditions.h"
#include "formulaentrytext.h"
#include "textutil.h"

#include <QLocale>

namespace {
// The shortest text that reads back as the same double: the run parses it to exactly this value.
QString exactText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool conditionFails(const TFormulaObject& formula, double P, double t) {
    if (trimText(formula.A_condition).isEmpty())
        return false;
    try {
        return !conditionHolds(formula.A_condition, P, t);
    } catch (const Error&) {
        return false; // an unreadable condition is the run's business, not a mark
    }
}
} // namespace

IntensitySource::IntensitySource(IntensitySelection selection) : m_selection(std::move(selection)) {
    if (!m_selection.formulas)
        m_selection.formulas = std::make_shared<FormulaList>();
    const IntensitySelection& s = m_selection;
    if (s.catalogue && !s.province.isEmpty() && !s.city.isEmpty())
        m_automatic = s.catalogue->autoCity(s.province, s.city).has_value();
}

const TFormulaObject* IntensitySource::chosenFormula() const {
    const FormulaList& formulas = *m_selection.formulas;
    const int entry = m_selection.chosenEntry;
    return entry >= 0 && entry < int(formulas.size()) ? formulas[std::size_t(entry)].get() : nullptr;
}

IntensityValue IntensitySource::at(double P, double t) const {
    TFormulaObject work;
    RunInputs inputs;
    inputs.repeatYear = exactText(P);
    inputs.stormTime = exactText(t);
    // Flow parameters do not touch q; any valid values do.
    inputs.flowK = QStringLiteral("1");
    inputs.flowArea = QStringLiteral("1");
    inputs.runoffCoefficient = QStringLiteral("1");
    inputs.province = m_selection.province;
    inputs.city = m_selection.city;
    inputs.cityFormulas = m_selection.formulas.get();
    inputs.chosenEntry = m_selection.chosenEntry;
    inputs.catalogue = m_selection.catalogue;
    inputs.workFormula = &work;

    const RunResult result = runCalculation(inputs);
    IntensityValue value;
    if (result.status != RunStatus::Completed || !result.intensity) {
        value.reason = result.message.isEmpty() ? QStringLiteral("没有计算结果") : result.message;
        return value;
    }
    value.q = result.intensity;
    if (result.currentFormula) {
        value.formulaTitle = result.currentFormula->A_title;
        value.outsideCondition = !m_automatic && conditionFails(*result.currentFormula, P, t);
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
