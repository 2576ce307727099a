// A table city's intensities read all at once (what a worker's calculation asks for) are the rows one
// question at a time finds, and a calculation through them gives the same numbers.
#include "builtcatalogue.h"
#include "ui/common/mainthreadlookup.h"

#include <QSet>
#include <QTest>

class CatalogueSubStorms : public QObject {
    Q_OBJECT

private slots:
    void everyRowAsOneQuestionFindsIt();
    void aCalculationThroughThemIsTheSame();

private:
    BuiltCatalogue m_catalogue;
};

void CatalogueSubStorms::everyRowAsOneQuestionFindsIt() {
    const CatalogueDatabase& database = m_catalogue.database();
    // A set, so a city id that occurs in more than one row is asked about once.
    QSet<int> cities;
    for (const StoredAutoCity& city : m_catalogue.autoCityRows())
        cities << city.autocityid;
    int checked = 0;
    for (int id : cities) {
        const std::optional<AutoCityLookup::SubStormTable> table = database.subStorms(id);
        QVERIFY(table);
        // The distinct pairs of P and t stored for this city. Each row is looked up in the table
        // below, and at the end the two sizes must agree: together this rules out a missing key as
        // well as a surplus one, which the lookups alone would not show.
        QSet<QPair<int, int>> stored;
        for (const StoredSubStorm& row : m_catalogue.subStormRows()) {
            if (row.autocityid != id)
                continue;
            stored << qMakePair(row.repeatyear, row.stormtime);
            const auto found = table->find({row.repeatyear, row.stormtime});
            QVERIFY2(
                found != table->end(),
                qPrintable(QStringLiteral("%1: P=%2 t=%3").arg(id).arg(row.repeatyear).arg(row.stormtime)));
            const std::optional<SubStormRow> one = database.subStorm(id, row.repeatyear, row.stormtime);
            QVERIFY(one);
            QCOMPARE(found->second.type, one->type);
            QCOMPARE(found->second.storm, one->storm);
            ++checked;
        }
        QCOMPARE(qsizetype(table->size()), stored.size());
        // A key the table does not hold is not found either way.
        QVERIFY(!table->count({7, 7}) && !database.subStorm(id, 7, 7));
    }
    // With an empty catalogue neither loop would run and the test would pass without having
    // compared a row.
    QVERIFY(checked > 0);
}

void CatalogueSubStorms::aCalculationThroughThemIsTheSame() {
    const CatalogueEntry* city =
        m_catalogue.entry(QStringLiteral("广东"), QStringLiteral("深圳（东部流域和水系）"));
    QVERIFY(city && city->autoCity);
    const IntensitySelection selection = m_catalogue.selectionOf(*city, 0);
    const IntensitySource direct(selection);
    // Declared before the lookup that is given both, so they are destroyed after it.
    QObject context;
    CalculationProgress progress;
    const MainThreadLookup lookup(selection.catalogue, &context, progress);
    // Made from the same selection as the direct source, so the two should differ only in how the
    // table's rows are reached.
    const IntensitySource throughTable(lookup.redirect(selection));
    for (double P : {1.0, 2.0, 3.0, 5.0, 7.0, 10.0, 50.0, 100.0}) {
        for (double t : {1.0, 5.0, 10.0, 15.0, 60.0, 90.0, 120.0, 1440.0, 2000.0}) {
            const IntensityValue a = direct.at(P, t);
            const IntensityValue b = throughTable.at(P, t);
            QCOMPARE(b.q, a.q);
            // A point without a value is compared too: q is then empty on both sides, and the
            // reason has to match.
            QCOMPARE(b.reason, a.reason);
            QCOMPARE(b.formulaTitle, a.formulaTitle);
        }
    }
}

QTEST_GUILESS_MAIN(CatalogueSubStorms)
#include "tst_cataloguesubstorms.moc"
