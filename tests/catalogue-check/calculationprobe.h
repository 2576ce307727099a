#pragma once

#include "catalogue/autocitylookup.h"
#include "catalogue/formulaobject.h"

#include <QString>
#include <optional>

// What one run through the program's calculation gave: the report's q, or why there is none.
struct ProbeResult {
    enum class Outcome { Value, NoFormula, Error };
    Outcome outcome = Outcome::Error;
    double q = 0; // the report's "暴雨强度q", L/(s·ha), three decimals as the user reads it
    std::optional<double> tableQ; // the table path's "在数据库中查询到…暴雨强度：", full precision
    QString message;              // the run's error message, or the report when q could not be read

    bool hasValue() const { return outcome == Outcome::Value; }
};

// Runs the program's calculation for P and t (k 1, F 10000 m², ψ 1) on a city's formulas, exactly as the
// window does with the given chooser entry selected (the first after a city click), the catalogue deciding
// the path.
ProbeResult runEntry(const QString& province, const QString& city, const FormulaList& formulas,
                     const AutoCityLookup& catalogue, double p, double t, int chosenEntry = 0);

// Runs one formula on its own, through the condition path, so its conditions and interval variables count as
// they do in the catalogue: Outcome::NoFormula when its conditions do not hold at P and t.
ProbeResult runSingleFormula(const TFormulaObject& formula, double p, double t);
