/*
 * Sizes a three-pipe network, runs the follow-up checks on the sized sheet, and compares their
 * numbers, warnings and refusals with values worked out here. The tests of the network share one
 * path: network() gives the inputs, computePipeWorksheet() sizes them, and the checks take those
 * same inputs together with the sheet, so the sheet must come first. What the checks do depends on
 * which optional fields of PipeCheckDesign and of the segments are filled in. The table tests skip
 * the network and ask the period and raise lookups directly. No state passes from one test to
 * another.
 */
#include "calc/export/reporthtml.h"
#include "calc/pipes/designperiod.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipeexport.h"
#include "calc/pipes/pipereport.h"
#include "core/error.h"
#include "pipefixture.h"

#include <QTest>
#include <cmath>

// The checks after sizing: Tables 4.1.3 and 4.1.4 as verified, the 内涝 re-run of 4.1.4 / 4.1.8-3 and the
// redevelopment comparison of 4.1.6, against hand-computed values.
class TestPipeChecks : public QObject {
    Q_OBJECT

private slots:
    // QTest feeds each test slot from the slot of the same name ending in _data, so the two names
    // must stay paired. The test body runs once for each row.
    void pipeTable_data();
    void pipeTable();
    void floodTable_data();
    void floodTable();
    void raiseBandsAtSharedEnds_data();
    void raiseBandsAtSharedEnds();
    void periodOutsideTheTableIsWarned_data();
    void periodOutsideTheTableIsWarned();
    void floodRerunCapsPsiAtOne_data();
    void floodRerunCapsPsiAtOne();
    void redevelopment_data();
    void redevelopment();
    void refusals_data();
    void refusals();
};

// QFETCH and addColumn carry the enums through Qt's meta-type system. The macro specializes a
// template of Qt's, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(CityClass)
Q_DECLARE_METATYPE(AreaType)

namespace {
// A and B drain to C: A has one ψ, B two surfaces, C its own ψ.
QList<PipeSegmentInput> network(double psiA, double psiC) {
    // A and B are heads and carry their own t1. C gets none, since its time follows from the pipes
    // above it.
    PipeSegmentInput a = segment("A", "C", 2.0, psiA, 120, 0.004);
    a.t1Min = 10;
    // The two zeros only fill the helper's parameters. Both fields are reset so that the surfaces
    // alone give B's area and ψ.
    PipeSegmentInput b = segment("B", "C", 0, 0, 90, 0.005);
    b.areaHa.reset();
    b.psi.reset();
    // Each pair is ψ and area in ha: (0.9·1.0 + 0.2·0.5)/1.5 = 0.667 over 1.5 ha. With A's 2.0 ha
    // and C's own 1.0 ha, 4.5 ha drain through C.
    b.surfaces = {{0.9, 1.0}, {0.2, 0.5}};
    b.t1Min = 8;
    PipeSegmentInput c = segment("C", "", 1.0, psiC, 150, 0.003);
    return {a, b, c};
}

// q = 2011(1+0.811 lgP)/(t+8)^0.711, the fixture's formula by hand.
double handQ(double P, double t) {
    // Written out apart from IntensitySource, so that a mistake there shows up as a difference. P
    // is in years and t in minutes: P = 3 and t = 10 give 2011·1.38695/18^0.711 ≈ 357 L/(s·ha).
    return 2011 * (1 + 0.811 * std::log10(P)) / std::pow(t + 8, 0.711);
}

// The sheet's rows need not follow the order of the inputs, so each row is traced back through its
// input index. The result indexes sheet.segments and equally checks.segments.
int positionOf(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet, const QString& id) {
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        if (inputs[sheet.segments[i].input].id == id)
            return int(i);
    }
    // Callers index with the result directly, so they must ask only for ids that are in the
    // network.
    return -1;
}

// Fixes P at 3, so the sheet passed in must also have been sized with design(3). A test that
// varies P calls computePipeChecks itself.
PipeChecks checksOf(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                    const PipeCheckDesign& choice) {
    return computePipeChecks(inputs, sheet, design(3), choice, workedExampleIntensity());
}
} // namespace

// Seven rows for each of the four city classes, 28 in all: four straight from the table and three
// for roads that follow 4.1.3-4.
void TestPipeChecks::pipeTable_data() {
    QTest::addColumn<CityClass>("city");
    QTest::addColumn<AreaType>("area");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high"); // 0: no upper end ("不应小于")

    // The order must match the first index of rows, because r picks both the city and its limits.
    const CityClass cities[] = {CityClass::Super, CityClass::Mega, CityClass::Large, CityClass::MediumSmall};
    // GB 50014-2021 Table 4.1.3: 超大城市和特大城市 / 大城市 / 中等城市和小城市.
    const double rows[4][4][2] = {{{3, 5}, {2, 3}, {5, 10}, {30, 50}},
                                  {{3, 5}, {2, 3}, {5, 10}, {30, 50}},
                                  {{2, 5}, {2, 3}, {5, 10}, {20, 30}},
                                  {{2, 3}, {2, 3}, {3, 5}, {10, 20}}};
    // The order must match the second index of rows. Index 3, the underground column, is used
    // again below for central underpasses.
    const AreaType columns[] = {AreaType::Central, AreaType::NonCentral, AreaType::CentralImportant,
                                AreaType::CentralUnderground};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            QTest::addRow("%s %s", qPrintable(cityClassName(cities[r])), qPrintable(areaTypeName(columns[c])))
                << cities[r] << columns[c] << rows[r][c][0] << rows[r][c][1];
        // 4.1.3-4: central underpasses take the 地下通道 column; others at least 10, viaducts at least 5.
        QTest::addRow("%s 中心城区下穿立交道路", qPrintable(cityClassName(cities[r])))
            << cities[r] << AreaType::CentralUnderpass << rows[r][3][0] << rows[r][3][1];
        QTest::addRow("%s 非中心城区下穿立交道路", qPrintable(cityClassName(cities[r])))
            << cities[r] << AreaType::NonCentralUnderpass << 10.0 << 0.0;
        QTest::addRow("%s 高架道路", qPrintable(cityClassName(cities[r])))
            << cities[r] << AreaType::Viaduct << 5.0 << 0.0;
    }
}

// Both ends belong to the range, so each end is tried as it stands and then 0.01 outside it. A
// range without an upper end must still accept 1000 years.
void TestPipeChecks::pipeTable() {
    QFETCH(CityClass, city);
    QFETCH(AreaType, area);
    QFETCH(double, low);
    QFETCH(double, high);
    const PeriodRange range = pipePeriodRange(city, area);
    QCOMPARE(range.low, low);
    // A missing upper end becomes 0 here, the mark the data rows use for it.
    QCOMPARE(range.high.value_or(0), high);
    QVERIFY(range.contains(low));
    QVERIFY(!range.contains(low - 0.01));
    if (high > 0)
        QVERIFY(range.contains(high) && !range.contains(high + 0.01));
    else
        QVERIFY(range.contains(1000));
}

void TestPipeChecks::floodTable_data() {
    QTest::addColumn<CityClass>("city");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("text");
    QTest::newRow("超大城市") << CityClass::Super << 100.0 << 100.0 << "100 年";
    QTest::newRow("特大城市") << CityClass::Mega << 50.0 << 100.0 << "50~100 年";
    QTest::newRow("大城市") << CityClass::Large << 30.0 << 50.0 << "30~50 年";
    QTest::newRow("中小城市") << CityClass::MediumSmall << 20.0 << 30.0 << "20~30 年";
}

// All four classes have an upper end, so it is read without a test for its presence. When both
// ends are equal, as with 100 and 100, the text must give one number and not a span. The class
// name must also convert back to the same class.
void TestPipeChecks::floodTable() {
    QFETCH(CityClass, city);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, text);
    const PeriodRange range = floodPeriodRange(city);
    QCOMPARE(range.low, low);
    QCOMPARE(*range.high, high);
    QCOMPARE(range.text(), text);
    QCOMPARE(cityClassFromName(cityClassName(city)), city);
}

void TestPipeChecks::raiseBandsAtSharedEnds_data() {
    QTest::addColumn<double>("P");
    QTest::addColumn<int>("bands");
    QTest::addColumn<double>("firstLowPercent");
    QTest::newRow("below 20") << 10.0 << 0 << 0.0;
    QTest::newRow("20") << 20.0 << 1 << 10.0;
    QTest::newRow("30 in two bands") << 30.0 << 2 << 10.0;
    QTest::newRow("40") << 40.0 << 1 << 20.0;
    QTest::newRow("50 in two bands") << 50.0 << 2 << 20.0;
    QTest::newRow("100") << 100.0 << 1 << 30.0;
    QTest::newRow("above 100") << 150.0 << 0 << 0.0;
}

// Neighbouring bands share their end values, so P = 30 lies in two of them and both must be
// returned, the lower one first: its low end is 10 %, while P = 40 gives 20 %. Outside 20 to 100
// years the list is empty, and first() may not be called on it.
void TestPipeChecks::raiseBandsAtSharedEnds() {
    QFETCH(double, P);
    QFETCH(int, bands);
    QFETCH(double, firstLowPercent);
    const QList<PsiRaiseBand> at = psiRaiseBandsAt(P);
    QCOMPARE(int(at.size()), bands);
    if (bands > 0)
        QCOMPARE(at.first().lowPercent, firstLowPercent);
    QVERIFY(psiRaiseReference(P).contains(QStringLiteral("单一来源参考")));
}

void TestPipeChecks::periodOutsideTheTableIsWarned_data() {
    QTest::addColumn<AreaType>("area");
    QTest::addColumn<double>("P");
    QTest::addColumn<bool>("warned");
    QTest::newRow("at the low end") << AreaType::Central << 2.0 << false;
    QTest::newRow("at the high end") << AreaType::Central << 5.0 << false;
    QTest::newRow("below") << AreaType::Central << 1.9 << true;
    QTest::newRow("above") << AreaType::Central << 5.5 << true;
    QTest::newRow("viaduct at 5") << AreaType::Viaduct << 5.0 << false;
    QTest::newRow("viaduct below 5") << AreaType::Viaduct << 4.9 << true;
    QTest::newRow("underpass at 10") << AreaType::NonCentralUnderpass << 10.0 << false;
}

void TestPipeChecks::periodOutsideTheTableIsWarned() {
    QFETCH(AreaType, area);
    QFETCH(double, P);
    QFETCH(bool, warned);
    const QList<PipeSegmentInput> inputs = network(0.6, 0.5);
    const PipeDesign chosen = design(P);
    const PipeWorksheet sheet = computePipeWorksheet(inputs, chosen, workedExampleIntensity());
    PipeCheckDesign choice;
    choice.city = CityClass::Large;
    choice.area = area;
    const PipeChecks checks = computePipeChecks(inputs, sheet, chosen, choice, workedExampleIntensity());
    QCOMPARE(checks.warnings.size() == 1, warned);
    if (warned)
        QVERIFY(checks.warnings.first().contains(QStringLiteral("GB 50014-2021")));
    // Neither a flood period nor any earlier ψ was given, so both optional checks must stay off.
    QVERIFY(!checks.hasFlood);
    QVERIFY(!checks.hasRedevelopment);
}

void TestPipeChecks::floodRerunCapsPsiAtOne_data() {
    QTest::addColumn<double>("psiA");
    QTest::addColumn<double>("raise");
    QTest::addColumn<double>("psiAt50A");
    QTest::addColumn<double>("psiAt50B");
    // C's value covers everything that drains to it. With A capped this is (2.0 + 1.12 + 0.6)/4.5
    // = 0.827, where 0.6 is C's own 0.5 raised by 20 %.
    QTest::addColumn<double>("psiAt50C");
    // B: 0.9 raised by 20 % is 1.08, taken as 1; 0.2 → 0.24; (1·1.0 + 0.24·0.5)/1.5.
    QTest::newRow("A capped") << 0.9 << 20.0 << 1.0 << 1.12 / 1.5 << (2 * 1.0 + 1.12 + 0.6) / 4.5;
    QTest::newRow("A not capped") << 0.6 << 20.0 << 0.72 << 1.12 / 1.5 << (2 * 0.72 + 1.12 + 0.6) / 4.5;
    QTest::newRow("no raise") << 0.6 << 0.0 << 0.6 << 1.0 / 1.5 << (1.2 + 1.0 + 0.5) / 4.5;
    // 50 %: every coefficient of A and B at 1 or above is capped; C 0.5 → 0.75.
    QTest::newRow("all capped") << 0.9 << 50.0 << 1.0 << 1.15 / 1.5 << (2 + 1.15 + 0.75) / 4.5;
}

// The cap has to act on each surface before the weighting. For B at 20 % that gives 1.12/1.5 =
// 0.747, whereas raising the mean 0.667 would give 0.8 and never reach the cap.
void TestPipeChecks::floodRerunCapsPsiAtOne() {
    QFETCH(double, psiA);
    QFETCH(double, raise);
    QFETCH(double, psiAt50A);
    QFETCH(double, psiAt50B);
    QFETCH(double, psiAt50C);
    const QList<PipeSegmentInput> inputs = network(psiA, 0.5);
    const PipeWorksheet sheet = computePipeWorksheet(inputs, design(3), workedExampleIntensity());
    PipeCheckDesign choice;
    choice.floodP = 50;
    choice.psiRaisePercent = raise;
    const PipeChecks checks = checksOf(inputs, sheet, choice);
    QVERIFY(checks.hasFlood);
    const double expected[] = {psiAt50A, psiAt50B, psiAt50C};
    const char* ids[] = {"A", "B", "C"};
    for (int k = 0; k < 3; ++k) {
        const int i = positionOf(inputs, sheet, ids[k]);
        const PipeSegmentResult& result = sheet.segments[i];
        // The checks keep the sheet's row order, so one index serves both lists.
        const PipeCheckSegment& s = checks.segments[i];
        QVERIFY(s.floodPsi <= 1.0);
        QVERIFY2(std::abs(s.floodPsi - expected[k]) < 1e-12, ids[k]);
        // The same t as the sized pipe, q at the 内涝 P.
        QVERIFY(std::abs(s.floodQ - handQ(50, result.tMin)) < 1e-9 * s.floodQ);
        QVERIFY(std::abs(s.floodFlowLs - expected[k] * s.floodQ * result.areaHa) < 1e-9 * s.floodFlowLs);
        // The flood flow is set against the capacity of the pipe already sized for P = 3; nothing
        // is resized. A ratio of exactly 1 does not count as over full.
        QCOMPARE(s.floodRatio, s.floodFlowLs / result.capacityLs);
        QCOMPARE(s.overFull, s.floodRatio > 1);
    }
    QVERIFY(checks.notes.join(u'\n').contains(QStringLiteral("3h~24h")));
    QVERIFY(checks.notes.join(u'\n').contains(QStringLiteral("15cm")));
}

void TestPipeChecks::redevelopment_data() {
    QTest::addColumn<double>("beforeA"); // own ψ of A before; B and C before equal their ψ after
    QTest::addColumn<bool>("withFlood");
    QTest::addColumn<bool>("fails");
    QTest::newRow("equal: passes") << 0.6 << false << false;
    QTest::newRow("equal at both P: passes") << 0.6 << true << false;
    // The margin is deliberately thin: ψ·area is 1.2 after against 1.1998 before at A, and 2.7
    // against 2.6998 at C. A tolerance in the comparison must stay below about 0.007 % or C's
    // failure is lost.
    QTest::newRow("after just above before: fails") << 0.5999 << false << true;
    QTest::newRow("just above at both P: fails") << 0.5999 << true << true;
    QTest::newRow("after below before: passes") << 0.7 << true << false;
}

void TestPipeChecks::redevelopment() {
    QFETCH(double, beforeA);
    QFETCH(bool, withFlood);
    QFETCH(bool, fails);
    QList<PipeSegmentInput> inputs = network(0.6, 0.5);
    // Indexes 0 and 2 are A and C in the order network() returns them. B is left without a value,
    // so it takes the overall one set below.
    inputs[0].psiBefore = beforeA;
    inputs[2].psiBefore = 0.5;
    const PipeWorksheet sheet = computePipeWorksheet(inputs, design(3), workedExampleIntensity());
    PipeCheckDesign choice;
    choice.psiBefore = 1.0 / 1.5; // B's weighted ψ, for the segment without its own
    if (withFlood) {
        choice.floodP = 50;
        choice.psiRaisePercent = 20;
    }
    const PipeChecks checks = checksOf(inputs, sheet, choice);
    QVERIFY(checks.hasRedevelopment);
    const int a = positionOf(inputs, sheet, "A");
    const int b = positionOf(inputs, sheet, "B");
    const int c = positionOf(inputs, sheet, "C");
    // B is a head whose ψ before equals its ψ after, so a change at A must not touch it.
    QCOMPARE(checks.segments[b].fails, false);
    QCOMPARE(checks.segments[a].fails, fails);
    QCOMPARE(checks.segments[c].fails, fails); // A's flow reaches C
    const PipeCheckSegment& sa = checks.segments[a];
    // A has nothing upstream, so its flow before is simply ψ·q·2.0 ha, with the same q as after.
    QVERIFY(std::abs(sa.beforeLs - beforeA * sheet.segments[a].q * 2.0) < 1e-9 * sa.beforeLs);
    QVERIFY(std::abs(sa.afterLs - sheet.segments[a].flowLs) < 1e-9 * sa.afterLs);
    if (withFlood) {
        QCOMPARE(checks.segments[a].floodFails, fails);
        QCOMPARE(checks.segments[c].floodFails, fails);
        // The ψ before is raised by the same 20 % as the ψ after. Even 0.7 becomes only 0.84, so
        // the cap does not enter this product.
        QVERIFY(std::abs(sa.floodBeforeLs - beforeA * 1.2 * handQ(50, sheet.segments[a].tMin) * 2.0) <
                1e-9 * sa.floodBeforeLs);
    }
    const QString warnings = checks.warnings.join(u'\n');
    QCOMPARE(warnings.contains(QStringLiteral("第4.1.6条，强制性条文")), fails);
    // The 计算书 carries the same notes, table and warnings.
    PipeSheetView view;
    view.design = design(3);
    view.inputs = inputs;
    view.sheet = sheet;
    view.checks = checks;
    const QString report = reportHtml(pipeReportDocument(view, {}, {}, 2));
    QVERIFY(report.contains(QStringLiteral("校核结果")));
    QCOMPARE(report.contains(QStringLiteral("不满足")), fails);
    // The second view has the same design, inputs and sheet but no checks, which gives the base
    // column count. Redevelopment alone adds 5 columns, and with the flood check it is 14. The
    // braces fill the members by position, so they depend on the member order of PipeSheetView.
    QCOMPARE(pipeExportSheet(view).columns.size(),
             pipeExportSheet(
                 PipeSheetView{view.formulaLabel, {}, {}, view.design, inputs, sheet, std::nullopt, {}})
                     .columns.size() +
                 (withFlood ? 14 : 5));
    QVERIFY(checks.notes.join(u'\n').contains(QStringLiteral("强制性条文")));
}

void TestPipeChecks::refusals_data() {
    QTest::addColumn<bool>("flood");
    QTest::addColumn<bool>("raise");
    QTest::addColumn<bool>("areaOnly");
    QTest::addColumn<double>("psiBeforeA"); // 0: none given
    QTest::addColumn<QString>("message");
    QTest::newRow("内涝 P without raise")
        << true << false << false << 0.0
        << "内涝校核需要径流系数提高百分数（第4.1.8条第3款，用户选择，不提高填0）";
    QTest::newRow("raise without 内涝 P")
        << false << true << false << 0.0 << "径流系数提高百分数只用于内涝校核，还需内涝防治设计重现期";
    QTest::newRow("area type without city class")
        << false << false << true << 0.0 << "选了城区类型，还需选城镇类型（表4.1.3）";
    // One segment with its own earlier ψ is enough to start the redevelopment check, which then
    // needs a value for every segment. B is named because it comes before C, which has none
    // either.
    QTest::newRow("ψ before missing on B") << false << false << false << 0.5
                                           << "管段 B 没有改建前径流系数（psi_before 列或一个总值）：改建校核"
                                              "（第4.1.6条）需要每个管段的值，未改建的管段填其现值";
    // B has no value in this row either, so the out-of-range value at A must be reported ahead of
    // the missing one.
    QTest::newRow("ψ before above 1")
        << false << false << false << 1.2 << "管段 A 的改建前径流系数须大于0且不大于1：1.2";
}

void TestPipeChecks::refusals() {
    QFETCH(bool, flood);
    QFETCH(bool, raise);
    QFETCH(bool, areaOnly);
    QFETCH(double, psiBeforeA);
    QFETCH(QString, message);
    QList<PipeSegmentInput> inputs = network(0.6, 0.5);
    if (psiBeforeA > 0)
        inputs[0].psiBefore = psiBeforeA;
    // Sized outside the try block, so an error from the sizing cannot pass for the refusal being
    // tested.
    const PipeWorksheet sheet = computePipeWorksheet(inputs, design(3), workedExampleIntensity());
    PipeCheckDesign choice;
    if (flood)
        choice.floodP = 50;
    if (raise)
        choice.psiRaisePercent = 20;
    if (areaOnly)
        choice.area = AreaType::Central;
    try {
        checksOf(inputs, sheet, choice);
        QFAIL("not refused");
    } catch (const Error& error) {
        // The whole message is compared, so any change to its wording must be made in the data
        // rows too.
        QCOMPARE(error.message(), message);
    }
}

// Runs without a GUI application. The moc file has to be included because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPipeChecks)
#include "tst_pipechecks.moc"
