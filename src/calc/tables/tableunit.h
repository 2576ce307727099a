#pragma once

#include "calc/intensityconversion.h"

#include <QString>
#include <optional>

// The quantity a table shows. Every cell holds q; the others follow from it as the run converts units.
enum class TableUnit { Q, IPerMinute, IPerHour, Depth };

// q (L/(s·ha)) at duration t (min) in the unit, i by the conversion (i = q/167 by default), H (mm) = i·t.
double valueInUnit(double q, double t, TableUnit unit, const IntensityConversion& conversion);

// "q", "i", "imh", "H": the command line's names; the inverse gives nothing for another text.
QString unitKey(TableUnit unit);
std::optional<TableUnit> unitFromKey(const QString& key);

// What headers call it, e.g. "降雨量H (mm)".
QString unitTitle(TableUnit unit);

// Decimals shown: q and H to 0.001 as the publications print them, i (mm/min) to 0.0001.
int unitDecimals(TableUnit unit);
