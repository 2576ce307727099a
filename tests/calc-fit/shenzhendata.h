#pragma once

#include "calc/fit/fittable.h"
#include "catalogue/formulaobject.h"

#include <QStringList>

// The 深圳 zones of the official depth tables (tables 9–12, H in mm), as the catalogue check keeps them.
QStringList shenzhenZones();
FitTable shenzhenDepthTable(const QString& zone);
// The zone's published single-return-period formula for P, as storm.csv holds it (type 4369).
TFormulaObject shenzhenSingleFormula(const QString& zone, double P);
// The whole table as pasted text: P down, t across, depths with three decimals.
QString wideText(const FitTable& table);
