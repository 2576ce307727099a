/*
 * Checks the volume calculation in process, from table text to result. Surfaces and facilities are
 * parsed from small tables, whose headers give the units, and go with a depth H into the volume
 * check, which returns area, mean φ, volume, shortfall and warnings. Bad tables and bad arguments
 * must throw an Error with a message that places the fault. The last test covers the built-in
 * table of reference depths, which takes no part in the calculation.
 */
#include "calc/sponge/spongereference.h"
#include "calc/sponge/volumemethod.h"
#include "core/error.h"

#include <QTest>

// The 容积法 arithmetic, the facilities' sum and check, the site tables' refusals, and the reference table.
class TestVolumeMethod : public QObject {
    Q_OBJECT

private slots:
    void volumeIsTenTimesDepthPhiAndArea();
    void facilitiesAreSummedAndCompared_data();
    void facilitiesAreSummedAndCompared();
    void areaUnitsComeFromTheHeader();
    void tableRefusals_data();
    void tableRefusals();
    void referenceTableIsLoadedAndLabelled();
};

namespace {
// The user's surfaces: 1 hm² in all; Σφ·F = 0.2·0.9 + 0.3·0.3 + 0.5·0.5 = 0.52 hm².
const QString Surfaces =
    QStringLiteral("名称,面积(m²),雨量径流系数\n屋面,2000,0.9\n绿地,3000,0.3\n道路,5000,0.5\n");

// Turns a refusal into its message. No Error gives an empty string, which contains none of the
// expected texts, so a missing refusal fails the caller. Other exceptions pass through.
QString failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}
} // namespace

void TestVolumeMethod::volumeIsTenTimesDepthPhiAndArea() {
    const VolumeCheck check = volumeCheck(25.3, parseSurfaces(Surfaces), {});
    QCOMPARE(check.areaHa, 1.0);
    // φ is weighted by area: 0.52 hm² of Σφ·F over 1.0 hm².
    QCOMPARE(check.phi, 0.52);
    // V = 10 × 25.3 × 0.52 × 1.0
    QCOMPARE(check.volumeM3, 131.56);
    QVERIFY(!check.hasFacilities);
}

// The middle row holds 51.56 + 80 = 131.56 m³, exactly V, and must pass: the limit itself is
// enough. In the last row the surplus of 68.44 m³ gives a shortfall of 0, not a negative one.
void TestVolumeMethod::facilitiesAreSummedAndCompared_data() {
    QTest::addColumn<QString>("facilities");
    QTest::addColumn<double>("held");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<double>("shortfall");
    const QString head = QStringLiteral("名称,类型,有效调蓄容积(m³),服务面积(hm²)\n");
    QTest::newRow("short by 1.56 m³") << head + "花园一,雨水花园,50,0.3\n池一,蓄水池,80,0.6\n"
                                      << 130.0 << false << 1.56;
    QTest::newRow("exactly V") << head + "花园一,雨水花园,51.56,0.3\n池一,蓄水池,80,0.6\n"
                               << 131.56 << true << 0.0;
    QTest::newRow("more than V") << head + "池一,蓄水池,200,1\n" << 200.0 << true << 0.0;
}

void TestVolumeMethod::facilitiesAreSummedAndCompared() {
    QFETCH(QString, facilities);
    QFETCH(double, held);
    QFETCH(bool, passes);
    QFETCH(double, shortfall);
    const VolumeCheck check = volumeCheck(25.3, parseSurfaces(Surfaces), parseFacilities(facilities));
    QCOMPARE(check.facilitiesM3, held);
    QCOMPARE(check.passes(), passes);
    // An absolute tolerance, since QCOMPARE's relative one is of little use where 0 is expected.
    QVERIFY(qAbs(check.shortfallM3() - shortfall) < 1e-9);
    // The served areas are 0.9, 0.9 and 1 hm² against a catchment of 1 hm²; serving exactly the
    // whole of it gives no warning.
    QVERIFY(check.warnings.isEmpty());
}

// The three tables also differ in separator (tab, semicolon, comma) and in the style of brackets.
// 2000 m² and 0.2 公顷 must both come out as 0.2 hm², and 20000 m² served as 2 hm².
void TestVolumeMethod::areaUnitsComeFromTheHeader() {
    const auto inHa = parseSurfaces(QStringLiteral("名称\t面积（公顷）\tφ\n屋面\t0.2\t0.9\n"));
    const auto inM2 = parseSurfaces(QStringLiteral("名称;面积 m2;φ\n屋面;2000;0.9\n"));
    QCOMPARE(inHa.front().areaHa, 0.2);
    QCOMPARE(inM2.front().areaHa, 0.2);
    const auto facilities =
        parseFacilities(QStringLiteral("名称,类型,容积,服务面积(m²)\n池,蓄水池,10,20000\n"));
    const VolumeCheck check = volumeCheck(10, inHa, facilities);
    QCOMPARE(check.servedHa, 2.0);
    QCOMPARE(check.warnings.size(), 1); // serves more than the 0.2 hm² of the catchment
    QVERIFY(check.warnings.front().contains(u"服务面积 2.0000 hm² 大于汇水面积 0.2000 hm²"));
}

// Rows and columns in the messages count from 1 with the header as row 1, so the first data row is
// row 2. The flag chooses which of the two parsers reads the text.
void TestVolumeMethod::tableRefusals_data() {
    QTest::addColumn<bool>("facilities");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no unit") << false << "名称,面积,φ\n屋面,2000,0.9\n"
                             << "应注明面积单位";
    QTest::newRow("phi above 1") << false << "名称,面积m²,φ\n屋面,2000,1.2\n"
                                 << "第2行第3列的雨量径流系数φ应在 0～1 之间";
    QTest::newRow("area not a number") << false << "名称,面积m²,φ\n屋面,二千,0.9\n"
                                       << "第2行第2列的面积不是数";
    // With semicolons as separators, 0,9 stays one cell and reaches the number check whole.
    QTest::newRow("phi with a decimal comma")
        << false << "名称;面积m²;φ\n屋面;2000;0,9\n"
        << "第2行第3列的雨量径流系数φ不是数：0,9（小数点应为“.”，不用逗号）";
    // The comma inside the quoted header must not split the cell, or φ would no longer be in
    // column 3.
    QTest::newRow("quoted header, full-width phi")
        << false << QStringLiteral("名称,\"面积, m²\",φ\n屋面,2000,０.９\n")
        << "第2行第3列的雨量径流系数φ不是数：０.９（数字应为半角）";
    QTest::newRow("no name") << false << "名称,面积m²,φ\n,2000,0.9\n"
                             << "第2行没有下垫面名称";
    QTest::newRow("no rows") << false << "名称,面积m²,φ\n"
                             << "下垫面表没有数据";
    // The expected text stops before the upper limit, so the test does not fix its value.
    QTest::newRow("negative volume") << true << "名称,类型,容积,服务面积m²\n池,蓄水池,-5,100\n"
                                     << "第2行第3列的有效调蓄容积应在 0～";
    QTest::newRow("too many cells") << true << "名称,类型,容积,服务面积m²\n池,蓄水池,5,100,9\n"
                                    << "第2行的格数多于 4 列";
}

void TestVolumeMethod::tableRefusals() {
    QFETCH(bool, facilities);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString fault = failure([&] {
        if (facilities)
            parseFacilities(text);
        else
            parseSurfaces(text);
    });
    QVERIFY2(fault.contains(message), qPrintable(fault));
    // These two do not depend on the row: a depth of 0 and an empty list of surfaces are refused
    // by the calculation itself, not by a parser.
    QVERIFY(failure([] { volumeCheck(0, parseSurfaces(Surfaces), {}); }).contains(u"设计降雨量H"));
    QVERIFY(failure([] { volumeCheck(10, {}, {}); }).contains(u"没有下垫面"));
}

void TestVolumeMethod::referenceTableIsLoadedAndLabelled() {
    const std::vector<ReferenceRainfall> table = referenceRainfall();
    // 31 cities with five rates each make 155 entries.
    QCOMPARE(table.size(), std::size_t(155));
    const QStringList cities = referenceCities(table);
    QCOMPARE(cities.size(), 31);
    QCOMPARE(cities.front(), QStringLiteral("酒泉"));
    QCOMPARE(cities.back(), QStringLiteral("海口"));
    const std::vector<ReferenceRainfall> beijing = referenceFor(table, QStringLiteral("北京"));
    QCOMPARE(beijing.size(), std::size_t(5));
    // Index 2 is the third of the rates 60, 70, 75, 80 and 85, so the order within a city matters
    // here.
    QCOMPARE(beijing[2].ratePercent, 75.0);
    QCOMPARE(beijing[2].depthMm, 22.8);
    QCOMPARE(referenceLabel(),
             QStringLiteral("参考值（GB 50014-2021 条文说明表1，转引《海绵城市建设技术指南》，"
                            "1983—2012年资料；以当地规划为准）"));
    // An unknown city gives an empty list rather than an Error.
    QVERIFY(referenceFor(table, QStringLiteral("深圳")).empty());
}

QTEST_GUILESS_MAIN(TestVolumeMethod)
#include "tst_volumemethod.moc"
