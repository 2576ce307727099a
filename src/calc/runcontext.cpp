/*
 * Gives a run its formulas and writes its display state into the shared result: absent city
 * formulas read as an empty list, while an absent work or current formula throws.
 */
#include "calc/runcontext.h"

#include "core/error.h"

namespace {
const FormulaList NoFormulas;
}

const FormulaList& RunContext::formulas() const {
    return inputs.cityFormulas ? *inputs.cityFormulas : NoFormulas;
}

TFormulaObject& RunContext::workFormula() const {
    if (!inputs.workFormula)
        throw Error(QStringLiteral("计算需要工作公式，但调用方没有提供"));
    return *inputs.workFormula;
}

TFormulaObject& RunContext::ownFormula() {
    if (!result.currentFormula)
        throw Error(QStringLiteral("计算需要当前公式，但没有选择公式"));
    auto own = std::make_shared<TFormulaObject>(*result.currentFormula);
    TFormulaObject& formula = *own;
    result.formula = std::move(own);
    return formula;
}

void RunContext::setLastEntry(const QString& text) {
    result.lastEntryText = text;
    // The extra entry follows the city's formulas: with 3 of them, at 0 to 2, it is index 3.
    result.selectEntry = int(formulas().size());
}

void RunContext::showCaption(const QString& caption) {
    result.panelLabelsVisible = false;
    result.panelCaption = caption;
}
