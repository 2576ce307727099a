/*
 * Checks the peak ratios that come with a source, from two sides. The built-in catalogue is read
 * through CatalogueStormPatterns and searched by duration with patternForDuration, while
 * hand-written tables go to CsvStormPatterns, whose constructor must reject a bad one with an
 * exact message.
 */
#include "calc/storms/stormpatterns.h"
#include "catalogue/cataloguesession.h"
#include "core/error.h"

#include <QTemporaryDir>
#include <QTest>

// The sourced peak ratios: the catalogue's table and the faults of a list.
class TestStormPatterns : public QObject {
    Q_OBJECT

private slots:
    void catalogueOffersSuzhou();
    void faults_data();
    void faults();
};

void TestStormPatterns::catalogueOffersSuzhou() {
    QTemporaryDir folder;
    // The second path names a file that the test never creates, in a folder of its own. The folder
    // is declared first, so it outlives the session.
    const auto session = CatalogueSession::opened({QStringLiteral(":/STORM"), folder.filePath("none.txt")});
    const CatalogueStormPatterns patterns(*session);
    const QList<StormPattern> suzhou = patterns.patterns(QStringLiteral("江苏"), QStringLiteral("苏州"));
    QCOMPARE(suzhou.size(), 2);
    // The duration has to match a listed one: 180 and 1440 minutes are found, while 120 gives null
    // and not the nearest entry. Callers must test the pointer before using it.
    const StormPattern* threeHours = patternForDuration(suzhou, 180);
    QVERIFY(threeHours);
    QCOMPARE(threeHours->r, 0.43);
    QCOMPARE(threeHours->area, QStringLiteral("苏州市区"));
    QCOMPARE(threeHours->method, QStringLiteral("K.C"));
    QVERIFY(threeHours->citation.startsWith(QStringLiteral("https://")));
    QVERIFY(threeHours->citation.contains(QStringLiteral("r=0.43")));
    QVERIFY2(!threeHours->citation.contains(QStringLiteral("入库")), qPrintable(threeHours->citation));
    QCOMPARE(patternForDuration(suzhou, 1440)->r, 0.77);
    QVERIFY(!patternForDuration(suzhou, 120));
    QVERIFY(patterns.patterns(QStringLiteral("北京"), QStringLiteral("北京")).isEmpty());
}

// Messages count the header as row 1, so the first data row is row 2. The quoted "x, y" is one
// field despite its comma; split there, the row would have eight columns and fail on the count
// before its r is looked at.
void TestStormPatterns::faults_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray header = "province,city,area,storm_duration,method,r,citation\r\n";
    QTest::newRow("other header")
        << QByteArray("province,city,r\r\n")
        << "雨型参数表的表头应为 province,city,area,storm_duration,method,r,citation";
    QTest::newRow("r of 1.2") << header + "江苏,苏州,,180,K.C,1.2,\"x, y\"\r\n"
                              << "雨型参数表第 2 行的 r 应在 0 与 1 之间：1.2";
    QTest::newRow("duration not a number") << header + "江苏,苏州,,三小时,K.C,0.4,x\r\n"
                                           << "雨型参数表第 2 行的 storm_duration 不是数值：三小时";
    QTest::newRow("missing column") << header + "江苏,苏州,,180,0.4,x\r\n"
                                    << "雨型参数表第 2 行应有 7 列，实有 6 列";
}

void TestStormPatterns::faults() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    try {
        // Constructing the object is enough to raise the error, as the table is checked there and
        // not at the first lookup.
        CsvStormPatterns patterns(csv);
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestStormPatterns)
#include "tst_stormpatterns.moc"
