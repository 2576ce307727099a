#pragma once

#include "catalogue/formulaobject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>

// The return periods (years) and durations (minutes) every formula is checked at.
inline const QList<double> StandardPeriods{1, 2, 3, 5, 10, 20, 50, 100};
inline const QList<double> StandardDurations{5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180};

// The standard periods plus the formula's own period («P=30»), so a single-period formula outside the list is
// still checked.
QList<double> periodsFor(const TFormulaObject& formula);

// q by (P, t) of one formula or one city entry; only the points that gave a value.
using QGrid = std::map<double, std::map<double, double>>;

// Every place where q does not fall as t grows (at fixed P) or does not rise as P grows (at fixed t).
QStringList monotonyFailures(const QGrid& grid, const QString& where);

QString formulaName(const TFormulaObject& formula, const QString& city);
