#pragma once

// The formula the storm benchmarks run on: Beijing's classic one (type 4369, a1 2001, c 0.811, b 8, n 0.711).
#include "calc/intensitysource.h"

inline IntensitySource beijingClassic(const QString& condition = {}) {
    TFormulaObject formula;
    formula.A_condition = condition;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2001");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    return IntensitySource(selectionOfFormula(formula, QStringLiteral("北京")));
}
