// Every automatic city has what its path needs, and the path, run as the program runs it, gives sensible
// intensities at the standard P and t.
#include "builtcatalogue.h"
#include "calculationprobe.h"
#include "checkgrid.h"
#include "conditiontext.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {
// Return periods between the published ones: interpolation and the interval formulas are used there.
const QList<double> BetweenPeriods{1.5, 4, 7, 15, 25, 40, 70};

// An unreadable condition counts as not holding here; cityHasWhatItsPathNeeds() reports it
// separately.
bool anyFormulaHolds(const FormulaList& formulas, double p, double t) {
    return std::any_of(formulas.begin(), formulas.end(), [&](const auto& formula) {
        return ConditionText::holds(formula->A_condition, p, t).value_or(false);
    });
}

// What the interpolation and the period list need: one "P=<number>" clause per formula.
QStringList singlePeriodFailures(const CatalogueEntry& city, bool ascending) {
    QStringList failures;
    // Lies below any return period, so the first formula passes the order check.
    double previous = -1;
    for (const auto& formula : city.formulas) {
        const QString where = formulaName(*formula, city.name());
        const std::optional<double> period = ConditionText::singlePeriod(formula->A_condition);
        if (!period) {
            failures << QStringLiteral("%1: condition \"%2\" is not one clause P=<number>")
                            .arg(where, formula->A_condition);
            // Leaves the previous period as it was, so the next formula is compared with the last
            // readable one.
            continue;
        }
        // Equal periods fail as well: for 2, 5, 5 the third formula is reported.
        if (ascending && *period <= previous)
            failures << QStringLiteral("%1: P=%2 does not follow P=%3 in ascending order")
                            .arg(where)
                            .arg(*period)
                            .arg(previous);
        previous = *period;
    }
    return failures;
}

// Expects a city with an automatic path. For calc_type 4 just the formulas' own periods are run;
// the other types add the 8 standard and 7 in-between periods. The result can be empty for
// calc_type 4, which the intensity test reports as a city without any value.
QList<double> periodsToRun(const CatalogueEntry& city) {
    QList<double> periods;
    for (const auto& formula : city.formulas)
        if (const std::optional<double> own = ConditionText::equalPeriod(formula->A_condition))
            periods << *own;
    if (int(city.autoCity->calc_type) != 4)
        periods << StandardPeriods << BetweenPeriods;
    // std::unique removes neighbouring duplicates only, so the list has to be sorted first.
    std::sort(periods.begin(), periods.end());
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
    return periods;
}
} // namespace

// The first two checks walk the raw table rows in one go, while the two with _data functions run
// once per automatic city. All of them read the same catalogue and leave it unchanged.
class CatalogueAutoCities : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyAutoCityRowNamesAListedCity();
    void everyTableValueBelongsToATableCity();
    void cityHasWhatItsPathNeeds_data();
    void cityHasWhatItsPathNeeds();
    void cityPathGivesSensibleIntensities_data();
    void cityPathGivesSensibleIntensities();

private:
    void addAutoCityRows();
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

// Qt Test calls this once before the other slots, including the _data functions, which already
// need the catalogue to build their rows.
void CatalogueAutoCities::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
}

void CatalogueAutoCities::everyAutoCityRowNamesAListedCity() {
    // Failures are collected and verified once at the end, because QVERIFY2 leaves the function at
    // the first failure and would hide the remaining rows.
    QStringList failures;
    QSet<int> ids;
    for (const StoredAutoCity& row : m_catalogue->autoCityRows()) {
        const QString where =
            QStringLiteral("autocity %1/%2 (autocityid %3)").arg(row.province, row.city).arg(row.autocityid);
        const CatalogueEntry* city = m_catalogue->entry(row.province, row.city);
        if (!city || city->formulas.empty())
            failures << where + QStringLiteral(": no such city with formulas in table storm");
        if (row.calc_type < 1 || row.calc_type > 4)
            failures << where + QStringLiteral(": calc_type %1 is not 1, 2, 3 or 4").arg(row.calc_type);
        // Table substorm refers to a city by this number alone, so two cities sharing it could not
        // be told apart there.
        if (ids.contains(row.autocityid))
            failures << where + QStringLiteral(": autocityid used twice");
        ids.insert(row.autocityid);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void CatalogueAutoCities::everyTableValueBelongsToATableCity() {
    QStringList failures;
    QSet<QString> keys;
    for (const StoredSubStorm& row : m_catalogue->subStormRows()) {
        const QString where = QStringLiteral("substorm autocityid %1 P=%2 t=%3")
                                  .arg(row.autocityid)
                                  .arg(row.repeatyear)
                                  .arg(row.stormtime);
        const auto& cities = m_catalogue->autoCityRows();
        // A table value counts as belonging to a city only if that city takes the table path; a
        // matching id with another calc_type is reported too.
        const bool tableCity = std::any_of(cities.begin(), cities.end(), [&](const StoredAutoCity& city) {
            return city.autocityid == row.autocityid && city.calc_type == 3;
        });
        if (!tableCity)
            failures << where + QStringLiteral(": no autocity row with calc_type 3 has this autocityid");
        if (row.type != 16 && row.type != 32 && row.type != 48)
            failures << where + QStringLiteral(": type %1 is not a unit (16, 32, 48)").arg(row.type);
        // The check for finite values is needed besides the sign: NaN <= 0 is false and would slip
        // through.
        if (!std::isfinite(row.storm) || row.storm <= 0)
            failures << where + QStringLiteral(": storm %1 is not a positive number").arg(row.storm);
        // The slashes keep keys distinct: 1/11/5 and 11/1/5 would both be 1115 without them.
        const QString key =
            QStringLiteral("%1/%2/%3").arg(row.autocityid).arg(row.repeatyear).arg(row.stormtime);
        if (keys.contains(key))
            failures << where + QStringLiteral(": stored twice");
        keys.insert(key);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Shared by both data-driven tests. Entries without an automatic path get no row, which is why the
// tests may dereference autoCity without asking first.
void CatalogueAutoCities::addAutoCityRows() {
    QTest::addColumn<int>("entry");
    const auto& entries = m_catalogue->entries();
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        if (entries[e].autoCity)
            QTest::newRow(qPrintable(QStringLiteral("%1 calc_type %2")
                                         .arg(entries[e].name())
                                         .arg(int(entries[e].autoCity->calc_type))))
                << e;
}

void CatalogueAutoCities::cityHasWhatItsPathNeeds_data() {
    addAutoCityRows();
}

void CatalogueAutoCities::cityHasWhatItsPathNeeds() {
    QFETCH(int, entry);
    const CatalogueEntry& city = m_catalogue->entries()[entry];
    const int calcType = int(city.autoCity->calc_type);
    QStringList failures;
    if (city.formulas.empty())
        failures << city.name() + QStringLiteral(": no formulas");

    if (calcType == 1) {
        // This test and the next ones are independent, so a city with several defects gets them
        // all listed in one run.
        if (city.formulas.size() < 2)
            failures << city.name() + QStringLiteral(": interpolation needs at least two formulas");
        failures << singlePeriodFailures(city, true);
        for (const auto& formula : city.formulas) {
            // Only the success flags matter; the converted numbers are dropped. The coefficients
            // are stored as text, so an expression or an empty text leaves its flag false.
            bool a1 = false, b = false, n = false;
            formula->a1.toDouble(&a1);
            formula->b.toDouble(&b);
            formula->n.toDouble(&n);
            if (!a1 || !b || !n)
                failures << formulaName(*formula, city.name()) +
                                QStringLiteral(": interpolation needs plain numbers in a1, b and n");
        }
    }
    // Same clause rule as for interpolation, but the order of the periods is not checked.
    if (calcType == 4)
        failures << singlePeriodFailures(city, false);
    // Looks from the city towards the table, the opposite direction to
    // everyTableValueBelongsToATableCity(). The fallback is then tried at 15 periods times 11
    // durations, 165 points, whether or not the table has a value there.
    if (calcType == 3) {
        const auto& rows = m_catalogue->subStormRows();
        if (std::none_of(rows.begin(), rows.end(), [&](const StoredSubStorm& row) {
                return row.autocityid == city.autoCity->autocityid;
            }))
            failures << city.name() + QStringLiteral(": table city without rows in table substorm");
        // The fallback must find a formula wherever the table has no value.
        for (double p : StandardPeriods + BetweenPeriods)
            for (double t : StandardDurations)
                if (!anyFormulaHolds(city.formulas, p, t))
                    failures
                        << city.name() +
                               QStringLiteral(": no formula for the fallback at P=%1 t=%2").arg(p).arg(t);
    }
    for (const auto& formula : city.formulas) {
        // This tests whether the optional is empty, not whether the condition is true. P=1 and t=5
        // are arbitrary, since readability does not depend on them.
        if (!ConditionText::holds(formula->A_condition, 1, 5))
            failures << formulaName(*formula, city.name()) +
                            QStringLiteral(": condition \"%1\" cannot be read").arg(formula->A_condition);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void CatalogueAutoCities::cityPathGivesSensibleIntensities_data() {
    addAutoCityRows();
}

// Runs the city at each chosen P and t with its first chooser entry, sorts the results into
// permitted gaps, failures and grid values, and finally checks the grid as a whole.
void CatalogueAutoCities::cityPathGivesSensibleIntensities() {
    QFETCH(int, entry);
    const CatalogueEntry& city = m_catalogue->entries()[entry];
    const int calcType = int(city.autoCity->calc_type);
    QStringList failures;
    QGrid grid;
    for (double p : periodsToRun(city)) {
        for (double t : StandardDurations) {
            const ProbeResult result =
                runEntry(city.province, city.city, city.formulas, m_catalogue->database(), p, t);
            const QString where = QStringLiteral("%1 P=%2 t=%3").arg(city.name()).arg(p).arg(t);
            // Only the condition paths may find nothing, and only where no formula's conditions hold.
            const bool mayFindNothing =
                (calcType == 2 || calcType == 4) && !anyFormulaHolds(city.formulas, p, t);
            // A permitted gap leaves no point in the grid; monotonyFailures() then compares across
            // it. For calc_type 1 and 3 no gap is permitted.
            if (result.outcome == ProbeResult::Outcome::NoFormula && mayFindNothing)
                continue;
            // Catches errors as well as a NoFormula result at a point where some formula's
            // conditions do hold.
            if (!result.hasValue()) {
                failures << where + QStringLiteral(": no value: ") + result.message;
                continue;
            }
            // Guards the opposite case: the run used a formula outside its conditions. The value
            // still goes on to the checks below.
            if (mayFindNothing)
                failures << where + QStringLiteral(": a value although no formula's conditions hold");
            // q is read with the report's three decimals, so an intensity such as 0.0004 arrives
            // as 0 and fails here. Rejected values stay out of the grid and cause no second
            // failure there.
            if (!std::isfinite(result.q) || result.q <= 0)
                failures << where + QStringLiteral(": q=%1").arg(result.q);
            else
                grid[p][t] = result.q;
        }
    }
    // Without this, a city whose every point is a permitted gap would pass with nothing checked.
    if (grid.empty() && failures.isEmpty())
        failures << city.name() + QStringLiteral(": no value at any checked P and t");
    failures << monotonyFailures(grid, city.name());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Creates an application object without a GUI, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CatalogueAutoCities)
#include "tst_catalogueautocities.moc"
