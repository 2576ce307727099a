#include "calc/storms/designstorm.h"
#include "catalogue/cataloguesession.h"

#include <QTemporaryDir>
#include <QTest>

// Every city of the built-in catalogue and every chooser entry: a Chicago storm passes every self-check, or,
// where the city's own selection switches formula within the storm, fails it with the reason.
class TestStormCatalogue : public QObject {
    Q_OBJECT

private slots:
    void everyCityPasses_data();
    void everyCityPasses();
};

void TestStormCatalogue::everyCityPasses_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("r");
    QTest::newRow("two hours at 5 min") << 120.0 << 5.0 << 0.4;
    QTest::newRow("three hours at 1 min, late peak") << 180.0 << 1.0 << 0.6;
}

void TestStormCatalogue::everyCityPasses() {
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(double, r);
    QTemporaryDir folder;
    const auto session = CatalogueSession::opened({QStringLiteral(":/STORM"), folder.filePath("none.txt")});
    CatalogueSession& catalogue = *session;
    int storms = 0;
    for (const QString& province : catalogue.provinces()) {
        for (const QString& city : catalogue.cities(province)) {
            const std::size_t entries = catalogue.formulas(province, city).size();
            for (std::size_t entry = 0; entry < entries; ++entry) {
                const IntensitySource source(selectionOfCity(catalogue, province, city, int(entry)));
                // Return periods every formula of the catalogue covers (重庆 沙坪坝 2013 stops at 10 a).
                const DesignStorm storm =
                    buildDesignStorm(source, {{1, 2, 5, 10}, T, dt, r, StormMethod::Chicago});
                for (const StormSeries& series : storm.series) {
                    // A city that switches formula with the duration (北京 I/II区 at 5 min, 广州 总公式 at
                    // 180 min) may bend its depth curve there; such a storm must fail openly and say why.
                    const bool switches = series.formulaTitles.size() > 1;
                    for (const StormCheck& check : series.checks)
                        QVERIFY2(check.passed || (switches && !series.notes.isEmpty()),
                                 qPrintable(source.selection().label + u' ' + check.text));
                }
                ++storms;
            }
        }
    }
    QVERIFY(storms > 100);
}

QTEST_GUILESS_MAIN(TestStormCatalogue)
#include "tst_stormcatalogue.moc"
