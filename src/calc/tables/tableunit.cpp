/*
 * Converts a stored q to the quantity shown and gives each quantity its key, title and decimals. A
 * new unit needs a case in each switch and a place in unitFromKey's list, which finds a key by
 * trying unitKey on each unit there.
 */
#include "calc/tables/tableunit.h"

double valueInUnit(double q, double t, TableUnit unit, const IntensityConversion& conversion) {
    switch (unit) {
    case TableUnit::Q:
        return q;
    case TableUnit::IPerMinute:
        return conversion.iFromQ(q);
    case TableUnit::IPerHour:
        return conversion.iPerHourFromQ(q);
    case TableUnit::Depth:
        // mm/min times minutes leaves mm: 2 mm/min over 15 min is 30 mm.
        return conversion.iFromQ(q) * t;
    }
    return q;
}

QString unitKey(TableUnit unit) {
    switch (unit) {
    case TableUnit::Q:
        return QStringLiteral("q");
    case TableUnit::IPerMinute:
        return QStringLiteral("i");
    case TableUnit::IPerHour:
        return QStringLiteral("imh");
    case TableUnit::Depth:
        return QStringLiteral("H");
    }
    return {};
}

std::optional<TableUnit> unitFromKey(const QString& key) {
    for (TableUnit unit : {TableUnit::Q, TableUnit::IPerMinute, TableUnit::IPerHour, TableUnit::Depth}) {
        if (unitKey(unit) == key)
            return unit;
    }
    return std::nullopt;
}

QString unitTitle(TableUnit unit) {
    switch (unit) {
    case TableUnit::Q:
        return QStringLiteral("暴雨强度q (L/(s·ha))");
    case TableUnit::IPerMinute:
        return QStringLiteral("暴雨强度i (mm/min)");
    case TableUnit::IPerHour:
        return QStringLiteral("暴雨强度i (mm/h)");
    case TableUnit::Depth:
        return QStringLiteral("降雨量H (mm)");
    }
    return {};
}

int unitDecimals(TableUnit unit) {
    // A unit not named here gets 3 decimals, mm/h included.
    return unit == TableUnit::IPerMinute ? 4 : 3;
}
