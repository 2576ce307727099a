/*
 * Supplies the periods and durations a table has when the user gives none. defaultDurations
 * gathers the formulas the selection may use and asks conditionAllowsDuration which long durations
 * their conditions let it append to the standard ones.
 */
#include "calc/tables/tabledurations.h"

#include "calc/formulaconditions.h"
#include "core/error.h"

#include <QStringList>

QList<double> defaultPeriods() {
    return {1, 2, 3, 5, 10, 20, 30, 50, 100};
}

QList<double> standardDurations() {
    return {5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180};
}

QList<double> longDurations() {
    return {240, 360, 720, 1440};
}

bool conditionAllowsDuration(const QString& condition, double t) {
    bool stated = false;
    for (const QString& part : condition.split(u'|')) {
        if (!part.toUpper().startsWith(u'T'))
            continue;
        stated = true;
        try {
            // P is passed as 0 because parts that do not start with T were skipped above.
            if (!conditionHolds(part, 0, t))
                return false;
        } catch (const Error&) {
            return false; // a limit that cannot be read allows nothing
        }
    }
    return stated;
}

QList<double> defaultDurations(const IntensitySource& source) {
    QList<const TFormulaObject*> usable;
    if (source.isAutomatic()) {
        for (const auto& formula : *source.selection().formulas)
            usable << formula.get();
    } else if (const TFormulaObject* chosen = source.chosenFormula()) {
        usable << chosen;
    }
    QList<double> durations = standardDurations();
    for (double t : longDurations()) {
        for (const TFormulaObject* formula : usable) {
            if (conditionAllowsDuration(formula->A_condition, t)) {
                durations << t;
                // One formula that allows t is enough; without the break t would be added once per
                // such formula and the table would repeat its row.
                break;
            }
        }
    }
    return durations;
}
