#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <QStringList>

// The note under the formula panel: "共包括3个公式", with " [按P-t自动计算]" for an automatic city.
QString formulaCountNote(int formulaCount, bool automaticCity);

// The period list of a calc_type 4 city: each formula's condition from its third character read as a number,
// "P=5" -> "5", "P=0.5" -> "0.5". Throws Error naming the condition when one is not a number.
QStringList repeatYearPeriods(const FormulaList& formulas);
