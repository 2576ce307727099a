#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <map>
#include <optional>

// How an automatic city finds its intensity (autocity.calc_type). Other stored numbers stay as they are and
// end the run without a report.
enum class CalcType : int {
    Interpolation = 1,        // the formula whose condition holds, else one interpolated or extrapolated
    Condition = 2,            // the formula whose condition holds
    Table = 3,                // the tabulated intensity, else the formula whose condition holds
    ConditionWithPeriods = 4, // as Condition; the window offers the formulas' periods as a list
};

// A city whose intensity is worked out automatically (table autocity).
struct AutoCityRow {
    int autocityid = 0;
    CalcType calc_type = CalcType(0);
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
    // Every tabulated intensity of a city by (repeatYear, stormTime), each as subStorm() gives it, for a
    // caller that asks for many through another thread; none where the lookup cannot list them.
    using SubStormTable = std::map<std::pair<int, int>, SubStormRow>;
    virtual std::optional<SubStormTable> subStorms(int autocityid) const {
        Q_UNUSED(autocityid);
        return std::nullopt;
    }
    // A city's catalogue formulas in chooser order, for a report that names another city's formula; none
    // where the lookup holds no formulas.
    virtual FormulaList cityFormulas(const QString& province, const QString& city) const {
        Q_UNUSED(province);
        Q_UNUSED(city);
        return {};
    }
};
