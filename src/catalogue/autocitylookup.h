#pragma once

#include <QString>
#include <optional>

// A city whose intensity is worked out automatically (table autocity).
struct AutoCityRow {
    int autocityid = 0;
    int calc_type = 0;
};

// A tabulated intensity (table substorm); type carries the unit bits of the formula type code.
struct SubStormRow {
    int type = 0;
    double storm = 0;
};

// What the calculation needs of the catalogue; the catalogue database implements it, tests may fake it.
class AutoCityLookup {
public:
    virtual ~AutoCityLookup() = default;
    // Throws Error with the database's message when a statement fails.
    virtual std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const = 0;
    virtual std::optional<SubStormRow> subStorm(int autocityid, int repeatYear, int stormTime) const = 0;
};
