// The official check points (published design rainfall depths) are reproduced by the catalogue: by every
// formula of the zone's entries that applies there within ±0.5 %, and by the table path exactly.
#include "builtcatalogue.h"
#include "calc/fit/fitfigures.h"
#include "calc/intensitysource.h"
#include "calculationprobe.h"
#include "checkgrid.h"
#include "conditiontext.h"
#include "core/error.h"
#include "officialdepths.h"

#include <QMap>
#include <QTest>
#include <cmath>

namespace {
// A fraction, not a percentage: 0.005 is ±0.5 %. Code that compares it with a percentage has to
// multiply it by 100.
constexpr double FormulaTolerance = 0.005;

// The sign shows the direction: 101 against an official 100 reads as 1.000 %, 99 as -1.000 %.
QString deviation(double q, double official) {
    return QStringLiteral("q=%1 against the official %2 (%3 %)")
        .arg(q, 0, 'f', 3)
        .arg(official, 0, 'f', 3)
        .arg(100.0 * (q / official - 1.0), 0, 'f', 3);
}
} // namespace

// Holds the catalogue and the check points that all the tests share; initTestCase fills both
// before any data function runs. The tests work in both directions, from the official points to
// the catalogue's answers and from the stored table rows back to the official points.
class CatalogueCheckPoints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checkPointIsReproduced_data();
    void checkPointIsReproduced();
    void everyTableValueIsAnOfficialDepth();
    void zoneTablesThroughCheckMode();

private:
    // The pointers lead into the entries held by m_catalogue, so they must not outlive it.
    std::vector<const CatalogueEntry*> entriesOfZone(const OfficialDepth& depth) const;
    std::unique_ptr<BuiltCatalogue> m_catalogue;
    QList<OfficialDepth> m_depths;
};

void CatalogueCheckPoints::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
    m_depths = readOfficialDepths();
    // With no check points the loops over m_depths would have nothing to compare, so an empty list
    // stops the whole run here.
    QVERIFY(!m_depths.isEmpty());
}

// The zone's own entry and the entries built on the same zone ("深圳（中部流域和水系）单一重现期公式").
std::vector<const CatalogueEntry*> CatalogueCheckPoints::entriesOfZone(const OfficialDepth& depth) const {
    std::vector<const CatalogueEntry*> found;
    for (const CatalogueEntry& city : m_catalogue->entries())
        if (city.province == depth.province && city.city.startsWith(depth.zone))
            found.push_back(&city);
    return found;
}

void CatalogueCheckPoints::checkPointIsReproduced_data() {
    QTest::addColumn<int>("index");
    // The row carries only the position in m_depths, so the list must keep its order after
    // initTestCase.
    for (int i = 0; i < m_depths.size(); ++i)
        QTest::newRow(qPrintable(m_depths[i].name())) << i;
}

// Runs one check point against every entry of its zone, first formula by formula and then along
// the entry's automatic path. Failures are collected instead of stopping at the first, so one run
// names every formula and city that is off.
void CatalogueCheckPoints::checkPointIsReproduced() {
    QFETCH(int, index);
    const OfficialDepth& depth = m_depths[index];
    // The unrounded 167·H/t, used for the ±0.5 % comparisons; the exact table comparison below
    // takes storedQ() instead.
    const double official = depth.officialQ();
    const double p = depth.repeatYear;
    const double t = depth.stormTime;
    const std::vector<const CatalogueEntry*> cities = entriesOfZone(depth);
    QVERIFY2(!cities.empty(),
             qPrintable(depth.name() + QStringLiteral(": no catalogue entry for this zone")));

    QStringList failures;
    for (const CatalogueEntry* city : cities) {
        int formulasUsed = 0;
        for (const auto& formula : city->formulas) {
            // A condition that cannot be read gives nullopt and counts here as not applying, so
            // its formula is passed over and does not add to formulasUsed.
            if (!ConditionText::holds(formula->A_condition, p, t).value_or(false))
                continue;
            ++formulasUsed;
            const ProbeResult result = runSingleFormula(*formula, p, t);
            const QString where = formulaName(*formula, city->name());
            if (!result.hasValue())
                failures << where + QStringLiteral(": no value: ") + result.message;
            else if (std::abs(result.q / official - 1.0) > FormulaTolerance)
                failures << where + QStringLiteral(": ") + deviation(result.q, official);
        }
        // Without this an entry whose conditions leave a gap at P and t would add no failure in
        // the loop above. Entries with calc_type 3 answer from the table and need no formula, and
        // entries without an automatic path may cover only some of the points.
        if (formulasUsed == 0 && city->autoCity && int(city->autoCity->calc_type) != 3)
            failures << city->name() + QStringLiteral(": no formula applies at this check point");
        if (!city->autoCity)
            continue;

        // No chooser entry is passed, so the run uses the default 0, the first one.
        const ProbeResult path =
            runEntry(city->province, city->city, city->formulas, m_catalogue->database(), p, t);
        const QString where =
            QStringLiteral("%1 (calc_type %2)").arg(city->name()).arg(int(city->autoCity->calc_type));
        if (!path.hasValue()) {
            failures << where + QStringLiteral(": no value: ") + path.message;
        } else if (int(city->autoCity->calc_type) == 3) {
            if (!path.tableQ)
                failures << where + QStringLiteral(": the table path did not find the check point");
            else if (*path.tableQ != depth.storedQ())
                failures << where + QStringLiteral(": the table gives %1, 167·H/t is %2")
                                        .arg(*path.tableQ, 0, 'g', 15)
                                        .arg(depth.storedQ(), 0, 'g', 15);
        } else if (std::abs(path.q / official - 1.0) > FormulaTolerance) {
            failures << where + QStringLiteral(": ") + deviation(path.q, official);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Table values come only from the official tables: each stored row is one of the check points, converted
// exactly.
void CatalogueCheckPoints::everyTableValueIsAnOfficialDepth() {
    // Goes from the stored rows to the check points, the reverse of checkPointIsReproduced, so a
    // surplus row is noticed as well as a wrong one.
    QStringList failures;
    for (const StoredSubStorm& row : m_catalogue->subStormRows()) {
        const QString where = QStringLiteral("substorm autocityid %1 P=%2 t=%3")
                                  .arg(row.autocityid)
                                  .arg(row.repeatyear)
                                  .arg(row.stormtime);
        QString city;
        QString province;
        // A row refers to its city by id only, so the names needed for the comparison are looked
        // up first. An id without a city leaves them empty and the row is then reported as
        // unmatched.
        for (const StoredAutoCity& autoCity : m_catalogue->autoCityRows())
            if (autoCity.autocityid == row.autocityid) {
                city = autoCity.city;
                province = autoCity.province;
            }
        const OfficialDepth* match = nullptr;
        for (const OfficialDepth& depth : m_depths)
            if (depth.province == province && depth.zone == city && depth.repeatYear == row.repeatyear &&
                depth.stormTime == row.stormtime)
                match = &depth;
        if (!match)
            failures << where + QStringLiteral(": not an official check point of %1").arg(city);
        else if (row.type != 16 || row.storm != match->storedQ())
            failures << where + QStringLiteral(": stored %1 (type %2), 167·H/t in L/(s·ha) is %3")
                                    .arg(row.storm, 0, 'g', 15)
                                    .arg(row.type)
                                    .arg(match->storedQ(), 0, 'g', 15);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The same check points through the fit window's check mode, a zone's whole table at once: every entry of the
// zone that picks its formula from P and t by formulas (not the table path, checked exactly above) reproduces
// every point within ±0.5 %, with the figures a designer would see.
void CatalogueCheckPoints::zoneTablesThroughCheckMode() {
    QMap<QPair<QString, QString>, FitTable> zones;
    for (const OfficialDepth& depth : m_depths) {
        // The first point of a zone creates its table and later ones extend it, so the points keep
        // the order of the CSV. Province and zone together form the key, which keeps zones of the
        // same name in different provinces apart.
        FitTable& table = zones[{depth.province, depth.zone}];
        table.unit = FitUnit::Depth;
        table.points.push_back({double(depth.repeatYear), double(depth.stormTime), depth.depth.toDouble()});
    }
    QStringList failures;
    int checked = 0;
    for (auto zone = zones.cbegin(); zone != zones.cend(); ++zone) {
        for (const CatalogueEntry& city : m_catalogue->entries()) {
            // The null test has to come before calc_type is read. Entries without an automatic
            // path are left out along with the table ones.
            if (city.province != zone.key().first || !city.city.startsWith(zone.key().second) ||
                !city.autoCity || int(city.autoCity->calc_type) == 3)
                continue;
            ++checked;
            // An Error from one entry becomes a failure line, so the remaining entries and zones
            // are still checked.
            try {
                const FitFigures figures =
                    checkTable(zone.value(), IntensitySource(m_catalogue->selectionOf(city, 0)));
                // relativePercent is already in percent, so the tolerance becomes 0.005 * 100 =
                // 0.5. Testing the largest residual covers every point of the zone at once.
                if (std::abs(figures.largestResidual().relativePercent) > FormulaTolerance * 100)
                    failures << city.name() + QStringLiteral(": ") + figuresSummary(figures);
            } catch (const Error& error) {
                failures << city.name() + QStringLiteral(": ") + error.message();
            }
        }
    }
    // If the filters above skipped every entry, the failure list would be empty and the test would
    // pass without having compared anything.
    QVERIFY(checked > 0);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Supplies main() without needing a display. The .moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CatalogueCheckPoints)
#include "tst_cataloguecheckpoints.moc"
