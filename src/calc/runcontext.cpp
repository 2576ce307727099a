#include "runcontext.h"

#include "error.h"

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

void RunContext::setLastEntry(const QString& text) {
    result.lastEntryText = text;
    result.selectEntry = int(formulas().size());
}

void RunContext::showCaption(const QString& caption) {
    result.panelLabelsVisible = false;
    result.panelCaption = caption;
}
