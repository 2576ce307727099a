/*
 * Checks the storage engine against hydrographs, volumes and times worked out on paper.
 * threeBlocks and design supply a common storm and catchment; a test changes what it needs, hands
 * both to computeStorage and reads the series of the storm's single rain. Numbers go through
 * compareNear, while findings, summary rows, sheets and the report are matched on wording and cell
 * position, so a reworded text or a moved column fails here too. Refused input is checked both as
 * the text from storageFault and as the thrown Error.
 */
#include "calc/storage/storagecalc.h"
#include "calc/storage/storageoutput.h"
#include "core/error.h"

#include <QTest>
#include <cmath>

// The hydrographs and the volume on storms small enough to compute by hand.
class TestStorage : public QObject {
    Q_OBJECT

private slots:
    void threeBlocksByHand();
    void threeBlocksVolumeAndFullest();
    void limitAtThePeakNeedsNoStorage();
    void noStorageShowsNoTimes();
    void twoPeaksPartlyEmptyBetween();
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once for
    // each row added. Only the name ties the two, so rename them together.
    void emptyingAndChecks2021_data();
    void emptyingAndChecks2021();
    void refusals_data();
    void refusals();
};

namespace {
// Blocks of 2, 6 and 4 mm over 5 minutes on 1 hm² at ψ 0.5, tc = 2Δt.
StorageStorm threeBlocks() {
    StorageStorm storm;
    storm.label = QStringLiteral("试验");
    storm.method = QStringLiteral("交替区块法");
    storm.T = 15;
    storm.dt = 5;
    storm.r = 0.4;
    // The fields have to agree with each other: three blocks of 5 minutes make T = 15, and the
    // closing 12 mm is the sum of the depths.
    storm.rains << StorageRain{2, {2, 6, 4}, 12};
    return storm;
}

StorageDesign design(double limit) {
    StorageDesign d;
    d.catchment = {1, 0.5, 10};
    d.outflowLs = limit;
    return d;
}

void compareNear(double actual, double expected, const char* what) {
    // The tolerance is absolute up to 1 and relative above it: 1e-9 for an expected 0, about
    // 8.3e-8 for 250/3. A purely relative one would demand exact zeros at both ends of the
    // hydrograph. A failed check leaves only this helper; the calling test goes on with the
    // failure recorded.
    QVERIFY2(std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected)),
             qPrintable(
                 QStringLiteral("%1: %2 ≠ %3").arg(what).arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}
} // namespace

// Q(t) = ψ·F·(C(t) − C(t − tc))/tc, 1 mm/min on 1 hm² being 1000/6 L/s: 0, 50/3, 200/3, 250/3, 100/3, 0.
void TestStorage::threeBlocksByHand() {
    const StorageResult result = computeStorage(threeBlocks(), design(50));
    const std::vector<HydroPoint>& inflow = result.series[0].inflow;
    const QList<double> expected{0, 50.0 / 3, 200.0 / 3, 250.0 / 3, 100.0 / 3, 0};
    // Rain of 15 min and tc of 10 min keep water running until 25 min, which gives 25/5 + 1 = 6
    // points with both zero ends. Checked ahead of the loop, which indexes inflow by the length of
    // expected.
    QCOMPARE(inflow.size(), std::size_t(6));
    for (qsizetype k = 0; k < expected.size(); ++k) {
        compareNear(inflow[std::size_t(k)].t, 5.0 * double(k), "t");
        compareNear(inflow[std::size_t(k)].value, expected[k], "Q");
    }
    compareNear(result.series[0].inflowVolumeM3, 60, "∫Q dt");
    QVERIFY(result.series[0].passed());
    QVERIFY(
        result.series[0].checks[0].text.startsWith(QStringLiteral("进流总量 60.000 m³ 等于 10·ψ·F·H(T)")));
}

// L = 50 L/s is crossed at 25/3 and 55/3 min: V = (1/2·5/3·50/3 + 5·(50/3 + 100/3)/2 + 1/2·10/3·100/3)·0.06
// = 35/3 m³; the tank is fullest at 55/3 min and empty at 25 + 5/18 min.
void TestStorage::threeBlocksVolumeAndFullest() {
    const StorageResult result = computeStorage(threeBlocks(), design(50));
    const PeakShaving& s = result.series[0].shaving;
    compareNear(s.volumeM3, 35.0 / 3, "V");
    compareNear(s.maxStoredM3, 35.0 / 3, "most stored");
    compareNear(s.fullestMin, 55.0 / 3, "fullest");
    compareNear(s.peakInflowLs, 250.0 / 3, "peak in");
    compareNear(s.peakInflowMin, 15, "peak time");
    compareNear(s.peakOutflowLs, 50, "peak out");
    // The 35/3 m³ held at 55/3 min are about 194.4 L/s·min. The inflow's shortfall below 50 L/s
    // takes 13.9 of them by 20 min and 166.7 more by 25 min; the last 13.9 leave at 50 L/s in 5/18
    // min.
    compareNear(s.emptyAtMin, 25 + 5.0 / 18, "empty");
    compareNear(s.outflowVolumeM3, 60, "∫Q_out dt");
    for (const HydroPoint& point : s.outflow)
        QVERIFY(point.value <= 50 + 1e-12);
}

void TestStorage::limitAtThePeakNeedsNoStorage() {
    for (const double limit : {250.0 / 3, 100.0, 1e6}) {
        const StorageResult result = computeStorage(threeBlocks(), design(limit));
        // Against 0.0 QCOMPARE allows no tolerance, so a sliver of volume left by rounding would
        // fail, above all at 250/3, where the limit equals the peak.
        QCOMPARE(result.series[0].shaving.volumeM3, 0.0);
        QVERIFY(result.series[0].findings.first().contains(QStringLiteral("不需调蓄，V = 0")));
        compareNear(result.series[0].shaving.peakOutflowLs, 250.0 / 3, "outflow follows the inflow");
    }
}

// A tank that never holds water has no fullest and no dry-again time: no "0.000 min" in any output.
void TestStorage::noStorageShowsNoTimes() {
    const StorageResult result = computeStorage(threeBlocks(), design(100));
    const auto rows = storageSummaryRows(result.series[0]);
    QCOMPARE(rows[3].second, QStringLiteral("0.000 m³（池内不蓄水）"));
    QCOMPARE(rows[4].second, QStringLiteral("池内不蓄水"));
    const ExportSheet summary = storageSheets(result, QStringLiteral("test")).first();
    QCOMPARE(summary.columns[7], QStringLiteral("最满时刻(min)"));
    // The cell must be empty, neither a 0 nor a text, so that a missing time can't be read as
    // minute 0.
    QVERIFY(std::holds_alternative<std::monostate>(summary.rows[0][7]));
    QVERIFY(std::holds_alternative<std::monostate>(summary.rows[0][8]));
    const ReportDocument report = storageReport(result, {});
    bool found = false;
    for (const ReportBlock& block : report.blocks) {
        if (block.kind == ReportBlock::Kind::Table) {
            // Comparing the lists compares their lengths too: the first row of each table has to
            // end with its seventh cell, with dashes in the last two.
            QCOMPARE(block.table.rows[0].mid(5), (QStringList{QStringLiteral("—"), QStringLiteral("—")}));
            found = true;
        }
    }
    // Without this a report holding no table would pass, as the loop would compare nothing.
    QVERIFY(found);
}

// Two 6 mm blocks with three dry ones between, tc = Δt: two triangles of 200 L/s; above 100 L/s each holds
// 1/2·5 min·100 L/s = 250 L/s·min = 15 m³, and the tank empties between them: V = 30 m³, at most 15 m³ held.
void TestStorage::twoPeaksPartlyEmptyBetween() {
    StorageStorm storm = threeBlocks();
    storm.T = 25;
    storm.rains = {StorageRain{2, {6, 0, 0, 0, 6}, 12}};
    StorageDesign d = design(100);
    d.catchment = {1, 1, 5};
    const StorageResult result = computeStorage(storm, d);
    const PeakShaving& s = result.series[0].shaving;
    // V adds up what both peaks bring above the limit, while the tank holds one peak's share at a
    // time, so the two numbers must differ here.
    compareNear(s.volumeM3, 30, "V");
    compareNear(s.maxStoredM3, 15, "most stored");
    // Dry again after its fullest (7.5 or 27.5 min, equal but for rounding): 250 − 125 L/s·min left when the
    // inflow stops drains at 100 L/s in 1.25 min more.
    compareNear(s.emptyAtMin, s.fullestMin + 3.75, "dry again");
    QVERIFY(result.series[0].findings.join(u'\n').contains(QStringLiteral("多个超过限值的峰")));
}

void TestStorage::emptyingAndChecks2021_data() {
    QTest::addColumn<double>("emptyFlow");
    QTest::addColumn<double>("efficiency"); // 0: not given
    QTest::addColumn<double>("target");     // 0: not given
    QTest::addColumn<double>("downstream"); // 0: not given
    // The mark is -1 because a 0 is passed to the design as a real freeboard.
    QTest::addColumn<double>("freeboard");  // -1: not given
    QTest::addColumn<QString>("expected");

    // V = 35/3 m³ at 10 L/s × 0.5: 35/3 / 0.005 / 3600 = 0.648 h.
    QTest::newRow("emptying with η") << 10.0 << 0.5 << 0.0 << 0.0 << -1.0 << "= 0.65 h";
    QTest::newRow("η not given is said") << 10.0 << 0.0 << 0.0 << 0.0 << -1.0 << "1（未给η）";
    QTest::newRow("target met") << 10.0 << 0.5 << 1.0 << 0.0 << -1.0 << "不大于用户给定目标 1 h";
    // 0.648 h misses 0.5 h. The ending matters, as the wording for a met target also contains
    // 大于用户给定目标, with 不 in front.
    QTest::newRow("target missed") << 10.0 << 0.5 << 0.5 << 0.0 << -1.0 << "大于用户给定目标 0.5 h：不满足";
    QTest::newRow("gravity outlet within downstream")
        << 10.0 << 0.5 << 0.0 << 10.0 << -1.0
        << "不超过下游管渠排水能力 10 L/s（GB 50014-2021 第5.14.8条第2款）";
    QTest::newRow("gravity outlet above downstream")
        << 10.0 << 0.5 << 0.0 << 9.0 << -1.0 << "超过下游管渠排水能力 9 L/s：出水管排水能力不应超过";
    // This bound is strict, unlike the downstream capacity above, where 10 against 10 L/s still
    // counts as within.
    QTest::newRow("freeboard 0.3 is not above 0.3")
        << 10.0 << 0.5 << 0.0 << 0.0 << 0.3
        << "超高 0.3 m 不大于 0.3 m：超高应大于 0.3 m（GB 50014-2021 第5.14.7条第2款）";
    QTest::newRow("freeboard above 0.3") << 10.0 << 0.5 << 0.0 << 0.0 << 0.31 << "超高 0.31 m 大于 0.3 m";
}

void TestStorage::emptyingAndChecks2021() {
    QFETCH(double, emptyFlow);
    QFETCH(double, efficiency);
    QFETCH(double, target);
    QFETCH(double, downstream);
    QFETCH(double, freeboard);
    QFETCH(QString, expected);
    StorageDesign d = design(50);
    d.emptyFlowLs = emptyFlow;
    if (efficiency > 0)
        d.efficiency = efficiency;
    if (target > 0)
        d.targetHours = target;
    if (downstream > 0)
        d.downstreamLs = downstream;
    if (freeboard >= 0)
        d.freeboardM = freeboard;
    const StorageResult result = computeStorage(threeBlocks(), d);
    const QString findings = result.series[0].findings.join(u'\n');
    QVERIFY2(findings.contains(expected), qPrintable(findings));
    // 0.01 m³/s is the 10 L/s that every row gives as emptyFlow, so a row with another flow needs
    // this line changed. Rows without η are judged by their text alone.
    if (efficiency > 0)
        compareNear(*result.series[0].emptyingHours, 35.0 / 3 / (0.01 * efficiency) / 3600, "hours");
}

void TestStorage::refusals_data() {
    QTest::addColumn<double>("tc");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("psi");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("efficiency");
    QTest::addColumn<QString>("message");

    // One value per row is out of bounds while the others stay at tc 10, limit 50, ψ 0.5, F 1 and
    // η 0.5, so the message belongs to the value under test.
    QTest::newRow("tc 0") << 0.0 << 50.0 << 0.5 << 1.0 << 0.5 << "集水时间tc应大于 0：0";
    QTest::newRow("tc negative") << -5.0 << 50.0 << 0.5 << 1.0 << 0.5 << "集水时间tc应大于 0：-5";
    QTest::newRow("limit 0") << 10.0 << 0.0 << 0.5 << 1.0 << 0.5 << "出流限值Q应大于 0：0";
    QTest::newRow("storm shorter than tc")
        << 20.0 << 50.0 << 0.5 << 1.0 << 0.5
        << "降雨历时T = 15 分钟短于集水时间tc = 20 分钟：调蓄计算的降雨历时应不短于tc";
    QTest::newRow("psi above 1") << 10.0 << 50.0 << 1.2 << 1.0 << 0.5 << "径流系数ψ应大于 0 且不大于 1：1.2";
    QTest::newRow("no area") << 10.0 << 50.0 << 0.5 << 0.0 << 0.5 << "汇水面积F应大于 0：0";
    QTest::newRow("area above its limit")
        << 10.0 << 50.0 << 0.5 << 1e6 << 0.5 << "汇水面积F应在 0～100000 hm²之间：1000000";
    QTest::newRow("efficiency above 1")
        << 10.0 << 50.0 << 0.5 << 1.0 << 1.5 << "排放效率η应大于 0 且不大于 1：1.5";
}

void TestStorage::refusals() {
    QFETCH(double, tc);
    QFETCH(double, limit);
    QFETCH(double, psi);
    QFETCH(double, area);
    QFETCH(double, efficiency);
    QFETCH(QString, message);
    StorageDesign d = design(limit);
    d.catchment = {area, psi, tc};
    d.emptyFlowLs = 10;
    d.efficiency = efficiency;
    QCOMPARE(storageFault(threeBlocks(), d), message);
    try {
        computeStorage(threeBlocks(), d);
        // QFAIL records the failure and returns; it doesn't throw, so the handler below can't
        // swallow it.
        QFAIL("no Error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
