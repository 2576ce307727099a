#include "calc/export/reporthtml.h"
#include "calc/pipes/pipeelevations.h"
#include "calc/pipes/pipeexport.h"
#include "calc/pipes/pipereport.h"
#include "calc/pipes/pipeworksheet.h"
#include "pipefixture.h"

#include <QTest>
#include <algorithm>

// The profile carried down from the heads, and the flow rules: a five-segment network worked by hand for both
// ways of matching at a manhole, the cover at its threshold, and Q carried from upstream.
class TestPipeElevations : public QObject {
    Q_OBJECT

private slots:
    void fiveSegments_data();
    void fiveSegments();
    void coverAtThreshold_data();
    void coverAtThreshold();
    void depthAndUphill();
    void upstreamFlowCarried_data();
    void upstreamFlowCarried();
    void seriesExhausted();
    void depthOfFlow_data();
    void depthOfFlow();
    void reportHasTheProfile();
};

namespace {
// A (given invert 18.5) and B (from the minimum cover) join at C, which drains through D and E. Ground falls
// faster than the pipes at D: a drop keeps its cover.
QList<PipeSegmentInput> fiveSegmentNetwork() {
    const auto make = [](const char* id, const char* to, double area, double length, double slope,
                         double diameter, double groundUp, double groundDown) {
        PipeSegmentInput s = segment(id, to, area, 0.6, length, slope);
        s.diameterMm = diameter;
        s.groundUp = groundUp;
        s.groundDown = groundDown;
        return s;
    };
    PipeSegmentInput a = make("A", "C", 1.0, 100, 0.004, 500, 20.0, 19.6);
    a.t1Min = 10;
    a.invertUp = 18.5;
    PipeSegmentInput b = make("B", "C", 0.8, 80, 0.005, 500, 20.2, 19.6);
    b.t1Min = 10;
    return {a, b, make("C", "D", 0.5, 120, 0.003, 800, 19.6, 19.3),
            make("D", "E", 0.3, 100, 0.004, 800, 19.3, 18.5),
            make("E", "", 0.2, 80, 0.005, 1000, 18.5, 18.2)};
}

PipeDesign elevationDesign(PipeMatching matching) {
    PipeDesign options = design();
    options.matching = matching;
    options.minCoverM = 0.7;
    return options;
}

bool close(double actual, double expected) {
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

QStringList clausesOf(const PipeSegmentResult& result) {
    QStringList clauses;
    for (const PipeWarning& warning : result.warnings)
        clauses << warning.clause;
    return clauses;
}

using Row = QList<double>; // invert up, invert down, I·L, drop (-1: none), cover up/down, depth up/down
} // namespace

void TestPipeElevations::fiveSegments_data() {
    QTest::addColumn<int>("matching");
    QTest::addColumn<QList<Row>>("rows");
    // Worked by hand with the heads' t1 = 10 min: 管顶平接 sets crowns level (C: 18.6 − 0.8 = 17.8 at A's and
    // B's crown 18.6); D's downstream cover would be 0.66 m, so it drops 0.04 m to 0.7 m.
    QTest::newRow("crown") << int(PipeMatching::Crown)
                           << QList<Row>{{18.5, 18.1, 0.4, -1, 1.0, 1.0, 1.5, 1.5},
                                         {18.8, 18.4, 0.4, -1, 0.9, 0.7, 1.4, 1.2},
                                         {17.8, 17.44, 0.36, -1, 1.0, 1.06, 1.8, 1.86},
                                         {17.4, 17.0, 0.4, 0.04, 1.1, 0.7, 1.9, 1.5},
                                         {16.8, 16.4, 0.4, -1, 0.7, 0.8, 1.7, 1.8}};
    // 水面平接 with the uniform depths h/D at the design Q (B's water 18.1 + 0.5·0.582779 governs C); at E
    // the water line would put the invert above D's 17.0, which the practice rule does not allow, and the
    // cover then asks for 0.2 m more.
    QTest::newRow("water surface") << int(PipeMatching::WaterSurface)
                                   << QList<Row>{{18.5, 18.1, 0.4, -1, 1.0, 1.0, 1.5, 1.5},
                                                 {18.8, 18.4, 0.4, -1, 0.9, 0.7, 1.4, 1.2},
                                                 {18.0019920202, 17.6419920202, 0.36, -1, 0.798007979793,
                                                  0.858007979793, 1.59800797979, 1.65800797979},
                                                 {17.4, 17.0, 0.4, 0.241992020207, 1.1, 0.7, 1.9, 1.5},
                                                 {16.8, 16.4, 0.4, 0.2, 0.7, 0.8, 1.7, 1.8}};
}

void TestPipeElevations::fiveSegments() {
    QFETCH(int, matching);
    QFETCH(QList<Row>, rows);
    const PipeWorksheet sheet = computePipeWorksheet(
        fiveSegmentNetwork(), elevationDesign(PipeMatching(matching)), workedExampleIntensity());
    QCOMPARE(sheet.segments.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const PipeSegmentResult& r = sheet.segments[i];
        const Row& e = rows[i];
        const QByteArray id = fiveSegmentNetwork()[r.input].id.toUtf8();
        QVERIFY2(r.invertUp && close(*r.invertUp, e[0]), id);
        QVERIFY2(r.invertDown && close(*r.invertDown, e[1]), id);
        QVERIFY2(close(r.fallM, e[2]), id);
        QVERIFY2(e[3] < 0 ? !r.dropM.has_value() : r.dropM && close(*r.dropM, e[3]), id);
        QVERIFY2(close(*r.coverUp, e[4]) && close(*r.coverDown, e[5]), id);
        QVERIFY2(close(*r.depthUp, e[6]) && close(*r.depthDown, e[7]), id);
        QVERIFY2(close(*r.groundUp, *fiveSegmentNetwork()[r.input].groundUp), id);
        // Covers of exactly 0.7 m (B and D downstream, E upstream) are at the minimum, not below it.
        QVERIFY2(!clausesOf(r).contains(QStringLiteral("5.3.7")), id);
        QVERIFY2(!clausesOf(r).contains(QStringLiteral("5.3.1")), id);
    }
}

void TestPipeElevations::coverAtThreshold_data() {
    QTest::addColumn<double>("minCover");
    QTest::addColumn<QStringList>("clauses");
    // A alone: invert 18.5, ground 20.0 / 19.6, 500 mm, fall 0.4: cover 1.0 m at both ends.
    QTest::newRow("at 1.0") << 1.0 << QStringList();
    QTest::newRow("below 1.000001") << 1.000001 << QStringList{"5.3.7", "5.3.7"};
}

void TestPipeElevations::coverAtThreshold() {
    QFETCH(double, minCover);
    QFETCH(QStringList, clauses);
    PipeSegmentInput a = fiveSegmentNetwork().first();
    a.to.clear();
    PipeDesign options = design();
    options.minCoverM = minCover;
    const PipeSegmentResult r = computePipeWorksheet({a}, options, workedExampleIntensity()).segments.first();
    QCOMPARE(clausesOf(r), clauses);
    if (!clauses.isEmpty())
        QVERIFY(r.warnings.first().fullText().endsWith(QStringLiteral("（GB 50014-2021 第5.3.7条）")));
}

void TestPipeElevations::depthAndUphill() {
    QList<PipeSegmentInput> network = fiveSegmentNetwork();
    PipeDesign options = elevationDesign(PipeMatching::Crown);
    options.maxDepthM = 1.8;      // E: 1.7 m upstream, 1.8 m downstream (at it); D 1.9 m upstream
    network[4].invertDown = 16.9; // above E's carried 16.8 upstream: uphill
    const PipeWorksheet sheet = computePipeWorksheet(network, options, workedExampleIntensity());
    const auto texts = [&](int i) {
        QStringList all;
        for (const PipeWarning& warning : sheet.segments[i].warnings)
            all << warning.text;
        return all.join(u'|');
    };
    QVERIFY2(texts(3).contains(QStringLiteral("上游端埋深 1.900 m 大于用户给定的最大埋深 1.8 m")),
             qPrintable(texts(3)));
    QVERIFY2(!texts(3).contains(QStringLiteral("下游端埋深")), qPrintable(texts(3)));
    QVERIFY2(texts(4).contains(QStringLiteral("下游管内底 16.900 高于上游管内底 16.800，管段逆坡")),
             qPrintable(texts(4)));
}

void TestPipeElevations::upstreamFlowCarried_data() {
    QTest::addColumn<bool>("carry");
    QTest::newRow("carried (the default)") << true;
    QTest::newRow("the user's switch off") << false;
}

// A long flat segment and a short steep one after it with little area of its own: its longer t lowers q more
// than its area adds, so its own Q falls below the Q coming in.
void TestPipeElevations::upstreamFlowCarried() {
    QFETCH(bool, carry);
    PipeSegmentInput flat = segment("1", "2", 12.0, 0.6, 900, 0.001);
    flat.t1Min = 10;
    PipeSegmentInput steep = segment("2", "", 0.2, 0.6, 60, 0.02);
    PipeDesign options = design();
    options.seriesMm = {300, 400, 500, 600, 800, 1000, 1200, 1500, 1800, 2000};
    options.carryUpstream = carry;
    QVERIFY(PipeDesign().carryUpstream);
    const PipeWorksheet sheet = computePipeWorksheet({flat, steep}, options, workedExampleIntensity());
    const PipeSegmentResult& up = sheet.segments[0];
    const PipeSegmentResult& down = sheet.segments[1];
    // Its own Q by hand: 0.6·q(t)·12.2 at t = 10 + t2 of the flat segment.
    QVERIFY(close(down.formulaFlowLs,
                  0.6 * 12.2 * 2011 * (1 + 0.811 * std::log10(3.0)) / std::pow(down.tMin + 8, 0.711)));
    QVERIFY(down.formulaFlowLs < up.flowLs);
    QCOMPARE(down.carriedUpstream, carry);
    QVERIFY(close(down.flowLs, carry ? up.flowLs : down.formulaFlowLs));
    QVERIFY(close(down.fullness, down.flowLs / down.capacityLs));
    QCOMPARE(down.warnings.first().field, PipeField::Flow);
    QVERIFY(down.warnings.first().clause.isEmpty()); // practice, said in its text
    QVERIFY(down.warnings.first().text.contains(QStringLiteral("不是规范条文")));
    QVERIFY(up.warnings.isEmpty() || up.warnings.first().field != PipeField::Flow);
}

void TestPipeElevations::seriesExhausted() {
    PipeSegmentInput big = segment("1", "", 20.0, 0.6, 100, 0.003);
    big.t1Min = 10;
    PipeDesign options = design();
    options.seriesMm = {300, 400};
    const PipeSegmentResult r =
        computePipeWorksheet({big}, options, workedExampleIntensity()).segments.first();
    QCOMPARE(r.diameterMm, 400.0);
    QCOMPARE(clausesOf(r).count(QStringLiteral("5.2.4")), 1);
    const PipeWarning& warning = r.warnings.last();
    QCOMPARE(warning.field, PipeField::Diameter);
    QVERIFY2(warning.text.startsWith(QStringLiteral("管径系列中没有满流能输送")), qPrintable(warning.text));
    QVERIFY(warning.text.contains(QStringLiteral("取最大的 400 mm")));
    QVERIFY(!warning.text.contains(QStringLiteral("充满度")));
}

void TestPipeElevations::depthOfFlow_data() {
    QTest::addColumn<double>("flowRatio");
    QTest::addColumn<double>("depthRatio");
    // (A/Af)(R/Rf)^(2/3) of the part-full circle, solved independently to 12 digits.
    QTest::newRow("half depth carries half") << 0.5 << 0.5;
    QTest::newRow("A's 0.8976") << 0.897568024744 << 0.7399954665;
    QTest::newRow("full flow: lower branch") << 1.0 << 0.819629448615;
    QTest::newRow("beyond the part-full maximum") << 1.08 << 1.0;
    QTest::newRow("none") << 0.0 << 0.0;
}

void TestPipeElevations::depthOfFlow() {
    QFETCH(double, flowRatio);
    QFETCH(double, depthRatio);
    const double tolerance = 1e-9;
    QVERIFY2(std::abs(flowDepthRatio(flowRatio) - depthRatio) <= tolerance,
             qPrintable(QString::number(flowDepthRatio(flowRatio), 'g', 15)));
}

// The 计算书 gives the profile a table of its own, after the hydraulics, with the choices in its basis.
void TestPipeElevations::reportHasTheProfile() {
    PipeSheetView view;
    view.design = elevationDesign(PipeMatching::Crown);
    view.inputs = fiveSegmentNetwork();
    view.sheet = computePipeWorksheet(view.inputs, view.design, workedExampleIntensity());
    const ReportDocument document = pipeReportDocument(view, {}, {}, 3);
    const QString report = reportHtml(document);
    const qsizetype results = report.indexOf(QStringLiteral("计算结果"));
    const qsizetype profile = report.indexOf(QStringLiteral("标高、覆土与埋深"));
    QVERIFY(results > 0 && profile > results);
    // D's drop of 0.04 m and its carried inverts, in the profile's table only.
    const auto isProfile = [](const ReportBlock& block) {
        return block.kind == ReportBlock::Kind::Table && block.table.caption == u"标高、覆土与埋深";
    };
    const auto table = std::find_if(document.blocks.cbegin(), document.blocks.cend(), isProfile);
    QVERIFY(table != document.blocks.cend());
    const QStringList drop{"17.400", "17.000", "0.400", "0.040"};
    const bool found =
        std::any_of(table->table.rows.cbegin(), table->table.rows.cend(),
                    [&drop](const QStringList& row) { return row.join(u'|').contains(drop.join(u'|')); });
    QVERIFY(found);
    QVERIFY(report.contains(QStringLiteral("检查井内管顶平接（用户选择，GB 50014-2021 第5.3.1条）")));
}

QTEST_GUILESS_MAIN(TestPipeElevations)
#include "tst_pipeelevations.moc"
