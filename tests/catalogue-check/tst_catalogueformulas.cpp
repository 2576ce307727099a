// Every catalogue formula, run through the program's calculation at the standard P and t where its conditions
// hold, gives a finite positive q that falls as t grows and rises as P grows.
#include "builtcatalogue.h"
#include "calculationprobe.h"
#include "checkgrid.h"
#include "conditiontext.h"

#include <QTest>
#include <cmath>

// Runs each catalogue formula over a grid of P and t and judges the results point by point, then
// as a whole. addFormulaRows supplies one data row per formula, whose entry and formula indices
// lead back into m_catalogue, so initTestCase must have built it first. Points outside the
// formula's condition must be refused by the run. Accepted values go into a grid, which
// monotonyFailures examines once both loops are done.
class CatalogueFormulas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formulaGivesSensibleIntensities_data();
    void formulaGivesSensibleIntensities();

private:
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

void CatalogueFormulas::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
    QVERIFY(!m_catalogue->entries().empty());
}

void CatalogueFormulas::formulaGivesSensibleIntensities_data() {
    addFormulaRows(*m_catalogue);
}

void CatalogueFormulas::formulaGivesSensibleIntensities() {
    QFETCH(int, entry);
    QFETCH(int, formula);
    const CatalogueEntry& city = m_catalogue->entries()[entry];
    const TFormulaObject& checked = *city.formulas[formula];
    const QString where = formulaName(checked, city.name());

    QStringList failures;
    // Takes only values that passed every check below, keyed by P and then t, so the monotony
    // check does not repeat faults already reported.
    QGrid grid;
    for (double p : periodsFor(checked)) {
        for (double t : StandardDurations) {
            const std::optional<bool> applies = ConditionText::holds(checked.A_condition, p, t);
            if (!applies) {
                failures
                    << QStringLiteral("%1: condition \"%2\" cannot be read").arg(where, checked.A_condition);
                // Leaves only the loop over t, so an unreadable condition is reported once for
                // each period instead of once for each duration.
                break;
            }
            // Run even where the condition does not hold, because the refusal itself is tested:
            // the outcome must then be NoFormula, and another error does not count as a refusal.
            const ProbeResult result = runSingleFormula(checked, p, t);
            if (!*applies) {
                if (result.outcome != ProbeResult::Outcome::NoFormula)
                    failures << QStringLiteral("%1: P=%2 t=%3 is outside \"%4\" but the run used the formula")
                                    .arg(where)
                                    .arg(p)
                                    .arg(t)
                                    .arg(checked.A_condition);
                continue;
            }
            if (!result.hasValue()) {
                failures << QStringLiteral("%1: P=%2 t=%3 gives no value: %4")
                                .arg(where)
                                .arg(p)
                                .arg(t)
                                .arg(result.message);
                continue;
            }
            // isfinite is needed beside the sign test, since NaN <= 0 is false and a NaN would
            // otherwise enter the grid.
            if (!std::isfinite(result.q) || result.q <= 0) {
                failures << QStringLiteral("%1: P=%2 t=%3 gives q=%4").arg(where).arg(p).arg(t).arg(result.q);
                continue;
            }
            grid[p][t] = result.q;
            // In a city without an automatic path the user picks the formula: that direct run must agree.
            if (!city.autoCity) {
                // The index of the formula is passed as the user's choice. Both runs must give the
                // identical double, so no tolerance is used.
                const ProbeResult direct =
                    runEntry(city.province, city.city, city.formulas, m_catalogue->database(), p, t, formula);
                if (!direct.hasValue() || direct.q != result.q)
                    failures << QStringLiteral("%1: P=%2 t=%3 chosen by the user gives %4, not q=%5")
                                    .arg(where)
                                    .arg(p)
                                    .arg(t)
                                    .arg(direct.hasValue() ? QString::number(direct.q) : direct.message)
                                    .arg(result.q);
            }
        }
    }
    // Reported only when nothing else has failed, since an empty grid may simply follow from the
    // failures already listed.
    if (grid.empty() && failures.isEmpty())
        failures << QStringLiteral("%1: its conditions \"%2\" hold at none of the checked P and t")
                        .arg(where, checked.A_condition);
    failures << monotonyFailures(grid, where);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(CatalogueFormulas)
#include "tst_catalogueformulas.moc"
