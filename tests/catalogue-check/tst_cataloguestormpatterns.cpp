// Table stormpattern: the design-storm peak ratios, read as the design-storm feature reads them; the formula
// count of the About box stays the count of formulas.
#include "builtcatalogue.h"

#include <QTest>

// Checks the peak ratios from two sides: known cities and durations are asked for through the
// database's stormPattern lookup, and every stored row is examined for plausible content. A last
// test compares the database's formula count with the number of storm ids, so pattern rows cannot
// slip into it. All tests read the one catalogue built in initTestCase.
class TestCatalogueStormPatterns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ratioForCityAndDuration_data();
    void ratioForCityAndDuration();
    void everyRowBelongsToACatalogueCity();
    void formulaCountCountsFormulasOnly();

private:
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

void TestCatalogueStormPatterns::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
}

void TestCatalogueStormPatterns::ratioForCityAndDuration_data() {
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("r"); // 0: no ratio published
    QTest::newRow("苏州 180 min") << "江苏"
                                  << "苏州" << 180 << 0.43;
    QTest::newRow("苏州 1440 min") << "江苏"
                                   << "苏州" << 1440 << 0.77;
    QTest::newRow("苏州, a duration not published") << "江苏"
                                                    << "苏州" << 120 << 0.0;
    QTest::newRow("a city without ratios") << "湖北"
                                           << "武汉" << 180 << 0.0;
}

void TestCatalogueStormPatterns::ratioForCityAndDuration() {
    QFETCH(QString, province);
    QFETCH(QString, city);
    QFETCH(int, minutes);
    QFETCH(double, r);
    const std::optional<StormPatternRow> pattern =
        m_catalogue->database().stormPattern(province, city, minutes);
    // The exact comparison works because the 0.0 comes straight from the data row and is not
    // calculated. Such a row passes only if the lookup returns nothing, not a pattern with ratio
    // 0.
    if (r == 0) {
        QVERIFY(!pattern);
        return;
    }
    QVERIFY(pattern);
    QCOMPARE(pattern->r, r);
    QCOMPARE(pattern->stormtime, minutes);
    // Method and area are fixed texts, which fits only while 苏州 is the one city with ratios in the
    // data rows. A row for another city would need them as columns.
    QCOMPARE(pattern->method, QStringLiteral("K.C"));
    QCOMPARE(pattern->area, QStringLiteral("苏州市区"));
    // Ties the number to its source: for r = 0.43 the citation must contain "r=0.43", so changing
    // the ratio alone fails.
    QVERIFY(pattern->citation.contains(QStringLiteral("r=%1").arg(r)));
}

void TestCatalogueStormPatterns::everyRowBelongsToACatalogueCity() {
    // An empty table would otherwise pass, since the loop below would have nothing to check.
    QVERIFY(!m_catalogue->stormPatternRows().isEmpty());
    QStringList failures;
    for (const StoredStormPattern& row : m_catalogue->stormPatternRows()) {
        const QString where =
            QStringLiteral("stormpattern %1/%2 %3 min").arg(row.province, row.city).arg(row.stormtime);
        if (!m_catalogue->entry(row.province, row.city))
            failures << where + QStringLiteral(": no such catalogue city");
        if (row.stormtime <= 0)
            failures << where + QStringLiteral(": the duration is not a positive number of minutes");
        // Written as a negated range so that NaN fails as well; both ends, 0 and 1, are excluded.
        if (!(row.r > 0 && row.r < 1))
            failures << where + QStringLiteral(": r = %1 is not between 0 and 1").arg(row.r);
        if (row.method.trimmed().isEmpty() || row.citation.trimmed().isEmpty())
            failures << where + QStringLiteral(": no method or citation");
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestCatalogueStormPatterns::formulaCountCountsFormulasOnly() {
    // formulaCount is compared as text, so the number of ids is converted first.
    QCOMPARE(m_catalogue->database().formulaCount(), QString::number(m_catalogue->stormIds().size()));
}

QTEST_GUILESS_MAIN(TestCatalogueStormPatterns)
#include "tst_cataloguestormpatterns.moc"
