/*
 * Picks the return periods a formula is checked at and tests a grid of q values for strict
 * monotony. The grid's ordered maps supply the sequence: a row runs through rising t and the rows
 * through rising P, so a point is compared just with its predecessor. An empty result list means
 * that the grid passed.
 */
#include "checkgrid.h"

#include "conditiontext.h"

#include <algorithm>
#include <set>

QList<double> periodsFor(const TFormulaObject& formula) {
    QList<double> periods = StandardPeriods;
    const std::optional<double> own = ConditionText::equalPeriod(formula.A_condition);
    // A period already in the list is not added twice; P=30 is sorted in between 20 and 50.
    if (own && !periods.contains(*own)) {
        periods.append(*own);
        std::sort(periods.begin(), periods.end());
    }
    return periods;
}

QStringList monotonyFailures(const QGrid& grid, const QString& where) {
    QStringList failures;
    // Rows may have gaps, so the durations are collected from all of them; the first row alone
    // could miss some.
    std::set<double> durations;
    for (const auto& [p, row] : grid) {
        const double* previous = nullptr;
        double previousT = 0;
        for (const auto& [t, q] : row) {
            durations.insert(t);
            // Written as a negation so that an equal value fails too, and so does NaN, for which
            // every comparison is false.
            if (previous && !(q < *previous))
                failures << QStringLiteral("%1: P=%2 t=%3 gives q=%4, not below q=%5 at t=%6")
                                .arg(where)
                                .arg(p)
                                .arg(t)
                                .arg(q)
                                .arg(*previous)
                                .arg(previousT);
            previous = &q;
            previousT = t;
        }
    }
    for (double t : durations) {
        const double* previous = nullptr;
        double previousP = 0;
        for (const auto& [p, row] : grid) {
            const auto found = row.find(t);
            // A missing point is skipped and the predecessor kept: without a value at P=3, P=5 is
            // compared with P=2.
            if (found == row.end())
                continue;
            if (previous && !(found->second > *previous))
                failures << QStringLiteral("%1: P=%2 t=%3 gives q=%4, not above q=%5 at P=%6")
                                .arg(where)
                                .arg(p)
                                .arg(t)
                                .arg(found->second)
                                .arg(*previous)
                                .arg(previousP);
            previous = &found->second;
            previousP = p;
        }
    }
    return failures;
}

QString formulaName(const TFormulaObject& formula, const QString& city) {
    return QStringLiteral("storm id %1 (%2, %3)").arg(formula.id, city, formula.A_title);
}
