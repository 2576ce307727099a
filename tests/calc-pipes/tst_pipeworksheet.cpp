/*
 * Feeds small networks to computePipeWorksheet and checks the sheet that comes back: times, flows,
 * sizes, warnings and the main path. The tests start from the fixture's segments and design
 * options, change the few values they are about, and pass no state from one to the next. The
 * helpers cut a result down to what is compared, such as the clause list or a single segment. Two
 * of the data functions name the value to move or the fault to plant by a short word, which the
 * matching test turns into a change of input, so the words must agree on both sides.
 */
#include "calc/pipes/pipesizing.h"
#include "calc/pipes/pipeworksheet.h"
#include "core/error.h"
#include "pipefixture.h"

#include <QTest>

// The rational method segment by segment: a network computed by hand, sizing, the code's checks at their
// thresholds, and the networks that are refused.
class TestPipeWorksheet : public QObject {
    Q_OBJECT

private slots:
    void handComputedNetwork();
    void sizing_data();
    void sizing();
    void warningAtThreshold_data();
    void warningAtThreshold();
    void coverAndJunction();
    void slopeAgainstInverts_data();
    void slopeAgainstInverts();
    void legacyReductionFactor();
    void refusals_data();
    void refusals();
    void durationWithoutIntensity();
};

namespace {
// Two heads, A and B, join at C, which drains through the steeper D to the outlet.
QList<PipeSegmentInput> joiningNetwork() {
    PipeSegmentInput a = segment("A", "C", 2.0, 0.6, 120, 0.004);
    a.t1Min = 10;
    PipeSegmentInput b = segment("B", "C", 0, 0, 90, 0.005);
    b.areaHa.reset();
    b.psi.reset();
    // Pairs of ψ and area in ha: 1.0 + 0.5 = 1.5 ha, and ψ = (0.9·1.0 + 0.2·0.5)/1.5 = 0.667, the
    // figures expected for B.
    b.surfaces = {{0.9, 1.0}, {0.2, 0.5}};
    b.t1Min = 8;
    // No t1 is set from here on: the time at C comes down from A or B. Its totals take in both
    // branches: 2.0 + 1.5 + 1.0 = 4.5 ha and ψ = (1.2 + 1.0 + 0.5)/4.5 = 0.6.
    PipeSegmentInput c = segment("C", "D", 1.0, 0.5, 150, 0.003);
    PipeSegmentInput d = segment("D", "", 0, 0, 100, 0.02);
    d.areaHa.reset();
    d.psi.reset();
    // The refusal tests and the expected main path address these by position, so the order must
    // hold.
    return {a, b, c, d};
}

// Relative above 1 and absolute below it: 1000 may be off by 1e-6, a slope of 0.005 by 1e-9.
bool close(double actual, double expected) {
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

// Keeps the order and the repeats of the warnings, so a comparison with a whole list also proves
// that nothing else was warned of.
QStringList clausesOf(const PipeSegmentResult& result) {
    QStringList clauses;
    for (const PipeWarning& warning : result.warnings)
        clauses << warning.clause;
    return clauses;
}

PipeSegmentResult single(const PipeSegmentInput& input, const PipeDesign& options = design()) {
    return computePipeWorksheet({input}, options, workedExampleIntensity()).segments.first();
}
} // namespace

void TestPipeWorksheet::handComputedNetwork() {
    // The formula's own Q at D (below C's) is kept here; carrying the upstream Q is tested on its own.
    PipeDesign options = design();
    options.carryUpstream = false;
    const PipeWorksheet sheet = computePipeWorksheet(joiningNetwork(), options, workedExampleIntensity());
    // Computed by hand: q = 2011(1+0.811·lg3)/(t+8)^0.711; v = (D/4)^(2/3)·I^(1/2)/n; Qfull = πD²/4·v;
    // t at C = 10 + 120/(60·v_A), the longer of A's 10 + 1.202 and B's 8 + 0.977.
    struct Expected {
        const char* id;
        double area, psi, t, q, flow, diameter, velocity, capacity, t2, fullness;
    };
    // The sizes can be checked by hand. At A's slope 600 mm would carry 434.17·√(0.004/0.005) ≈
    // 388 L/s, short of 428.7, so A gets 800. D, much steeper than C, may be narrower than C's
    // 1000 mm, yet 600 mm would carry about 868 L/s against 873.4, hence 800. D adds no area, and
    // its longer time lowers q from 341.2 to 323.5, which is why its flow falls below C's.
    const Expected expected[] = {
        {"A", 2.0, 0.6, 10, 357.250351217, 428.7004214604, 800, 1.6638211494, 836.3277279827, 1.2020522763,
         0.5125985988},
        {"B", 1.5, 0.6666666667, 8, 388.4562451132, 388.4562451132, 600, 1.5355683631, 434.1717259866,
         0.9768370045, 0.8947064534},
        {"C", 4.5, 0.6, 11.2020522763, 341.2017406297, 921.2446997001, 1000, 1.6720295461, 1313.2089346508,
         1.4951888894, 0.7015218031},
        {"D", 4.5, 0.6, 12.6972411656, 323.4876138201, 873.4165573142, 800, 3.7204171925, 1870.0856512372,
         0.4479784337, 0.4670462857},
    };
    QCOMPARE(sheet.segments.size(), 4);
    const QList<PipeSegmentInput> inputs = joiningNetwork();
    for (int i = 0; i < 4; ++i) {
        const PipeSegmentResult& r = sheet.segments[i];
        const Expected& e = expected[i];
        QCOMPARE(inputs[r.input].id, QString(e.id));
        // Purely relative, unlike close() above; this works because the expected figures are
        // positive and written to enough digits for 1e-9.
        const auto near = [](double actual, double wanted) {
            return std::abs(actual - wanted) <= 1e-9 * wanted;
        };
        QVERIFY2(near(r.areaHa, e.area) && near(r.psi, e.psi) && near(r.tMin, e.t) && near(r.q, e.q), e.id);
        QVERIFY2(near(r.flowLs, e.flow) && near(r.velocity, e.velocity) && near(r.capacityLs, e.capacity),
                 e.id);
        QVERIFY2(near(r.t2Min, e.t2) && near(r.fullness, e.fullness), e.id);
        QCOMPARE(r.diameterMm, e.diameter);
        QVERIFY(r.autoSized);
        // D's own Q below C's is said, nothing else.
        const qsizetype flowWarnings = i == 3 ? 1 : 0;
        QVERIFY2(r.warnings.size() == flowWarnings, qPrintable(clausesOf(r).join(u' ')));
        if (flowWarnings)
            QCOMPARE(r.warnings.first().field, PipeField::Flow);
    }
    QCOMPARE(sheet.segments[2].upstreamIds, QStringList({"A", "B"}));
    QCOMPARE(sheet.mainPath, QList<int>({0, 2, 3})); // A's time governs at C
}

void TestPipeWorksheet::sizing_data() {
    QTest::addColumn<double>("upstreamMm"); // 0: no upstream
    QTest::addColumn<double>("upstreamSlope");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("floorMm");

    QTest::newRow("a head starts at the minimum diameter") << 0.0 << 0.0 << 0.003 << 300.0;
    QTest::newRow("never smaller than upstream on an even slope") << 800.0 << 0.003 << 0.003 << 800.0;
    QTest::newRow("never smaller than upstream on a flatter slope") << 800.0 << 0.003 << 0.002 << 800.0;
    // Two steps down the series in sizing() from 800: 600, then 500.
    QTest::newRow("two grades less where the slope steepens") << 800.0 << 0.003 << 0.01 << 500.0;
    // 700 is no size of the series; the count starts at 600 and goes by 500 to 400.
    QTest::newRow("a size between grades counts from the grade below") << 700.0 << 0.003 << 0.01 << 400.0;
    // Two grades below 400 is 200, which the 300 mm minimum lifts to 300.
    QTest::newRow("never below the minimum diameter") << 400.0 << 0.003 << 0.01 << 300.0;
}

void TestPipeWorksheet::sizing() {
    QFETCH(double, upstreamMm);
    QFETCH(double, upstreamSlope);
    QFETCH(double, slope);
    QFETCH(double, floorMm);
    // There is no 700 between 600 and 800, and 200 lies below the minimum of 300 passed in; the
    // rows rely on both.
    const QList<double> series{200, 300, 400, 500, 600, 800, 1000};
    std::optional<UpstreamPipe> upstream;
    if (upstreamMm > 0)
        upstream = UpstreamPipe{upstreamMm, upstreamSlope};
    QCOMPARE(smallestAllowedMm(series, upstream, slope, 300), floorMm);
    // A size given by hand keeps the rule exactly down to the floor.
    if (upstream) {
        QVERIFY(reductionAllowed(series, *upstream, floorMm, slope, 300));
        QVERIFY(!reductionAllowed(series, *upstream, floorMm - 1, slope, 300));
    }
}

void TestPipeWorksheet::warningAtThreshold_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("clause"); // empty: no warning

    // Large against the rounding of doubles, which counts where the value is reached through a
    // computed slope or area, as for velocity and fullness. The limits themselves are allowed: a
    // row at the limit expects silence, its partner just past it expects the clause.
    const double eps = 1e-6;
    QTest::newRow("area at 2 km²") << "area" << 200.0 << "";
    QTest::newRow("area past 2 km²") << "area" << 200.0 + eps << "4.1.7";
    QTest::newRow("ψ at 0.7") << "psi" << 0.7 << "";
    QTest::newRow("ψ past 0.7") << "psi" << 0.7 + eps << "4.1.8";
    QTest::newRow("t1 at 5") << "t1" << 5.0 << "";
    QTest::newRow("t1 below 5") << "t1" << 5.0 - eps << "4.1.11";
    QTest::newRow("t1 at 15") << "t1" << 15.0 << "";
    QTest::newRow("t1 past 15") << "t1" << 15.0 + eps << "4.1.11";
    QTest::newRow("n at 0.014") << "n" << 0.014 << "";
    QTest::newRow("n past 0.014") << "n" << 0.014 + eps << "5.2.3";
    // Table 5.2.10's minimum slope belongs to the minimum diameter: the slope rows run at 300 mm.
    QTest::newRow("slope below 0.003 at 1000 mm") << "slope at 1000" << 0.003 - eps << "";
    QTest::newRow("slope at 0.003") << "slope" << 0.003 << "";
    QTest::newRow("slope below 0.003") << "slope" << 0.003 - eps << "5.2.10";
    QTest::newRow("plastic slope at 0.002") << "plastic slope" << 0.002 << "";
    QTest::newRow("plastic slope below 0.002") << "plastic slope" << 0.002 - eps << "5.2.10";
    QTest::newRow("diameter at 300") << "diameter" << 300.0 << "";
    QTest::newRow("diameter below 300") << "diameter" << 299.0 << "5.2.10";
    QTest::newRow("velocity at 0.75") << "velocity" << 0.75 << "";
    QTest::newRow("velocity below 0.75") << "velocity" << 0.75 - eps << "5.2.7";
    QTest::newRow("velocity at 5") << "velocity" << 5.0 << "";
    QTest::newRow("velocity past 5") << "velocity" << 5.0 + eps << "5.2.5";
    QTest::newRow("metal velocity at 10") << "metal velocity" << 10.0 << "";
    QTest::newRow("metal velocity past 10") << "metal velocity" << 10.0 + eps << "5.2.5";
    QTest::newRow("fullness at 1") << "fullness" << 1.0 << "";
    QTest::newRow("fullness past 1") << "fullness" << 1.0 + eps << "5.2.4";
}

// One segment, 1000 mm given by hand, everything else well inside the limits; one value moved to the edge.
void TestPipeWorksheet::warningAtThreshold() {
    QFETCH(QString, what);
    QFETCH(double, value);
    QFETCH(QString, clause);
    PipeSegmentInput input = segment("S1", "", 1.0, 0.5, 100, 0.005);
    input.t1Min = 10;
    // At slope 0.005 and n 0.013 this pipe runs at about 2.16 m/s and carries about 1695 L/s,
    // while 1 ha at ψ 0.5 and q ≈ 357 brings about 179.
    input.diameterMm = 1000;
    PipeDesign options = design();
    // 200 ha at ψ 0.5 would bring some 35,700 L/s and a fullness warning as well; at 0.01 it is
    // about 715.
    if (what == u"area") {
        input.areaHa = value;
        input.psi = 0.01; // keeps the flow within the pipe
    } else if (what == u"psi")
        input.psi = value;
    else if (what == u"t1")
        input.t1Min = value;
    else if (what == u"n")
        input.n = value;
    else if (what.contains(u"slope"))
        input.slope = value;
    // "slope at 1000" has had its slope set above but is kept out of this block, so it stays at
    // 1000 mm, where the minimum slope does not apply.
    if (what == u"slope" || what == u"plastic slope") {
        input.diameterMm = 300;
        // 1 ha would bring about 179 L/s, over three times what 300 mm at 0.003 can carry (about
        // 53).
        input.areaHa = 0.1;
        options.minVelocity = 0; // 300 mm at 0.003 runs just under 0.75 m/s: only the slope is checked here
    } else if (what == u"diameter")
        input.diameterMm = value;
    if (what == u"diameter")
        input.areaHa = 0.1;
    if (what == u"plastic slope") {
        input.material = PipeMaterial::Plastic;
        input.n = 0.01;
    }
    // endsWith takes in both "velocity" and "metal velocity"; they differ in material and n, and
    // so in the upper limit, 5 or 10 m/s.
    if (what.endsWith(u"velocity")) {
        input.material = what == u"metal velocity" ? PipeMaterial::Metal : PipeMaterial::Other;
        input.n = what == u"metal velocity" ? 0.012 : 0.013;
        // Worked back from the wanted velocity, so the diameter and n must be those of the
        // segment; 0.75 m/s at n 0.013 needs a slope of about 0.0006.
        input.slope = slopeForVelocity(value, 1000, *input.n);
        input.areaHa = 0.01;       // keeps the flow far below the capacity
        options.minSlopeOther = 0; // the user's limit: only the velocity is checked here
    }
    if (what == u"fullness") {
        // Q = K·ψ·q·F with q at t1 = 10: the area that fills the pipe exactly, times the value.
        const PipeSegmentResult probe = single(input, options);
        input.areaHa = value * probe.capacityLs / (0.5 * probe.q);
        options.maxAreaHa = 1e9;
    }
    const PipeSegmentResult result = single(input, options);
    const QStringList clauses = clausesOf(result);
    if (clause.isEmpty())
        QVERIFY2(clauses.isEmpty(), qPrintable(clauses.join(u' ')));
    else
        QCOMPARE(clauses, QStringList{clause});
}

void TestPipeWorksheet::coverAndJunction() {
    PipeSegmentInput up = segment("U", "W", 0.5, 0.5, 100, 0.005);
    // With the slope blank it has to follow from the inverts: (10.9 − 10.4)/100 m = 0.005.
    up.slope.reset();
    up.t1Min = 10;
    up.diameterMm = 400;
    up.groundUp = 12.0;
    up.groundDown = 11.5;
    up.invertUp = 10.9; // crown 11.3: cover 0.7 at the carriageway minimum
    up.invertDown = 10.4;
    up.location = PipeLocation::Carriageway;
    // The copy takes over the blank slope, the location and t1, so what tells W apart must be set
    // again below; with `to` cleared it is the outlet.
    PipeSegmentInput down = up;
    down.id = "W";
    down.to.clear();
    down.diameterMm = 500;
    down.groundUp = 11.6;
    down.groundDown = 11.0;
    // The invert lies 0.05 below U's, yet the wider pipe puts the crown 0.05 above it, so the
    // junction warning can come from the crowns alone.
    down.invertUp = 10.35; // crown 10.85, above U's outlet crown 10.8
    down.invertDown = 9.85;
    const PipeWorksheet sheet = computePipeWorksheet({up, down}, design(), workedExampleIntensity());
    QVERIFY(close(*sheet.segments[0].coverUp, 0.7));
    QVERIFY(close(sheet.segments[0].slope, 0.005)); // from the inverts
    QVERIFY2(sheet.segments[0].warnings.isEmpty(),
             qPrintable(sheet.segments[0].warnings.value(0).fullText()));
    // W: cover 11.0 - (9.85 + 0.5) = 0.65 < 0.7 at its downstream end, and its crown above U's.
    QCOMPARE(clausesOf(sheet.segments[1]), QStringList({"5.3.7", "5.3.1"}));
    down.location = PipeLocation::Footway; // 0.6 m: the cover holds
    const PipeWorksheet footway = computePipeWorksheet({up, down}, design(), workedExampleIntensity());
    QCOMPARE(clausesOf(footway.segments[1]), QStringList{"5.3.1"});
}

void TestPipeWorksheet::slopeAgainstInverts_data() {
    QTest::addColumn<std::optional<double>>("slope");
    QTest::addColumn<std::optional<double>>("invertDown"); // the upstream invert is 10.0, the length 100 m
    QTest::addColumn<double>("used");
    QTest::addColumn<QString>("warning"); // empty: none

    const std::optional<double> none;
    QTest::newRow("agreeing") << std::optional(0.005) << std::optional(9.5) << 0.005 << "";
    QTest::newRow("slope blank: the inverts'") << none << std::optional(9.0) << 0.01 << "";
    QTest::newRow("one invert: nothing to compare") << std::optional(0.003) << none << 0.003 << "";
    // The larger of 1 % (0.0002 here) and 0.0001.
    QTest::newRow("within 1 %") << std::optional(0.02) << std::optional(7.99) << 0.02 << "";
    // (10 − 7.97)/100 = 0.0203, which is 0.0003 from the entered slope where 0.0002 is allowed;
    // 7.99 in the row above gives 0.0201 and passes.
    QTest::newRow("past 1 %") << std::optional(0.02) << std::optional(7.97) << 0.02 << "0.0203";
    // 1 % of 0.004 would be 0.00004, so 0.0001 governs: 0.00409 is 0.00009 off and passes, 0.00412
    // in the next row is 0.00012 off.
    QTest::newRow("within 0.0001") << std::optional(0.004) << std::optional(9.591) << 0.004 << "";
    QTest::newRow("past 0.0001") << std::optional(0.004) << std::optional(9.588) << 0.004 << "0.00412";
    QTest::newRow("inverts rising") << std::optional(0.004) << std::optional(10.4) << 0.004 << "-0.004";
}

// Both given and apart: the entered slope is used and the disagreement is a warning on the slope.
void TestPipeWorksheet::slopeAgainstInverts() {
    QFETCH(std::optional<double>, slope);
    QFETCH(std::optional<double>, invertDown);
    QFETCH(double, used);
    QFETCH(QString, warning);
    PipeSegmentInput input = segment("S1", "", 1.0, 0.5, 100, 0.005);
    input.slope = slope;
    input.t1Min = 10;
    input.invertUp = 10.0;
    input.invertDown = invertDown;
    const PipeSegmentResult result = single(input);
    QVERIFY(close(result.slope, used));
    QList<PipeWarning> found;
    // The warning on disagreeing slopes cites no clause, which sets it apart from the code's
    // checks that a row's slope or size may also raise.
    for (const PipeWarning& each : result.warnings) {
        if (each.clause.isEmpty())
            found << each;
    }
    if (warning.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.value(0).text));
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].field, PipeField::Slope);
    const QString expected =
        QStringLiteral("输入坡度 %1 与两端管内底标高算得的坡度 %2 不符（相差超过输入坡度的 1% 与 0.0001 "
                       "中的较大者），计算用输入坡度")
            .arg(QString::number(*slope), warning);
    QCOMPARE(found[0].text, expected);
    QCOMPARE(found[0].fullText(), expected); // no clause speaks of it: none is cited
}

void TestPipeWorksheet::legacyReductionFactor() {
    PipeDesign options = design();
    const PipeWorksheet plain = computePipeWorksheet(joiningNetwork(), options, workedExampleIntensity());
    options.legacyM = 2;
    const PipeWorksheet legacy = computePipeWorksheet(joiningNetwork(), options, workedExampleIntensity());
    const PipeSegmentResult& a = legacy.segments[0];
    // A governs at C in both runs: 10 + 2·1.202 = 12.40 min against B's 8 + 2·0.977 = 9.95;
    // without the factor C stands at 11.20.
    QVERIFY(close(legacy.segments[2].tMin, 10 + 2 * a.t2Min)); // t = t1 + m·t2
    QVERIFY(close(plain.segments[2].tMin, 10 + plain.segments[0].t2Min));
}

void TestPipeWorksheet::refusals_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("cycle") << "cycle"
                           << "管段构成环路：C → D → C";
    // D loses its feeder here and is left a head without area or t1, yet the bad reference is what
    // must be reported. The same holds for the next row, where the count of outlets comes first.
    QTest::newRow("dangling to") << "dangling"
                                 << "管段 C 的下游管段 X9 不存在";
    QTest::newRow("two outlets") << "two outlets"
                                 << "要求一个出水口，但有 2 个：C、D";
    QTest::newRow("repeated id") << "repeated"
                                 << "管段编号重复：A";
    QTest::newRow("zero length") << "length"
                                 << "管段 A 的管长须大于0：0";
    QTest::newRow("negative slope") << "slope"
                                    << "管段 A 的坡度须大于0：-0.001";
    QTest::newRow("zero area at a head") << "area"
                                         << "管段 A 的汇水面积须大于0：0";
    QTest::newRow("ψ above 1") << "psi"
                               << "管段 A 的径流系数ψ须在0与1之间（大于0）：1.2";
    QTest::newRow("no t1 at a head") << "t1"
                                     << "管段 B 缺少地面集水时间t1";
    QTest::newRow("no diameter and no series") << "series"
                                               << "管段 A 没有给出管径，需要管径系列以自动选管径";
    QTest::newRow("series out of order") << "order"
                                         << "管径系列须从小到大排列：300 在 400 之后";
    // Finite but absurd, as the window's fields take them: refused with the range, not printed in 300 digits.
    QTest::newRow("P of 1e308") << "P"
                                << "重现期P应在 0.001～10000 年之间：1E308";
    QTest::newRow("K of 1e308") << "K"
                                << "流量校正系数K不应大于 100：1e+308";
    // Appended at the end, so the series stays in order and the size limit is what refuses it.
    QTest::newRow("series size of 1e308") << "size"
                                          << "管径系列中的管径不应大于 20000 mm：1e+308";
    QTest::newRow("ground of 1e308") << "ground"
                                     << "管段 A 的上游地面标高应在 -10000～10000 m 之间：1e+308";
    QTest::newRow("plan x of 1e308") << "x"
                                     << "管段 A 的X坐标应在 -1000000000～1000000000 之间：1e+308";
    // 8 · 1440 = 11520 min, one day over the 7 · 1440 = 10080 allowed.
    QTest::newRow("t1 of a week and a day") << "long t1"
                                            << "管段 A 的地面集水时间t1不应大于 10080 min：11520";
}

void TestPipeWorksheet::refusals() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    // A fresh, valid network for each row, with one fault planted; a word that matches no branch
    // below would leave it valid and end in QFAIL.
    QList<PipeSegmentInput> network = joiningNetwork();
    PipeDesign options = design();
    if (fault == u"cycle")
        network[3].to = "C";
    else if (fault == u"dangling")
        network[2].to = "X9";
    else if (fault == u"two outlets")
        network[2].to.clear();
    else if (fault == u"repeated")
        network[1].id = "A";
    else if (fault == u"length")
        network[0].lengthM = 0;
    else if (fault == u"slope")
        network[0].slope = -0.001;
    else if (fault == u"area")
        network[0].areaHa = 0;
    else if (fault == u"psi")
        network[0].psi = 1.2;
    else if (fault == u"t1")
        network[1].t1Min.reset();
    else if (fault == u"series")
        options.seriesMm.clear();
    else if (fault == u"order")
        options.seriesMm = {400, 300};
    else if (fault == u"P")
        options.P = 1e308;
    else if (fault == u"K")
        options.K = 1e308;
    else if (fault == u"size")
        options.seriesMm << 1e308;
    else if (fault == u"ground")
        network[0].groundUp = 1e308;
    else if (fault == u"x")
        network[0].x = 1e308;
    else if (fault == u"long t1")
        network[0].t1Min = 11520;
    try {
        // The call has to throw, so its result is dropped. The message is then compared in full,
        // which makes the wording and the number format both count.
        computePipeWorksheet(network, options, workedExampleIntensity());
        QFAIL("not refused");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestPipeWorksheet::durationWithoutIntensity() {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = "2011";
    formula.c = "0.811";
    formula.b = "8";
    formula.n = "0.711";
    formula.A_condition = "T≤5";
    PipeSegmentInput input = segment("S1", "", 1.0, 0.5, 100, 0.005);
    input.t1Min = 10;
    // A formula chosen by hand outside its condition still gives q, marked; the sheet carries the mark.
    const IntensitySource source(selectionOfFormula(formula, "f"));
    const PipeWorksheet sheet = computePipeWorksheet({input}, design(), source);
    // S1 is a head, so its time is t1 = 10, and asking the source directly for return period 3 and
    // 10 min must give the same mark.
    QCOMPARE(sheet.segments.first().outsideCondition, source.at(3, 10).outsideCondition);
}

QTEST_GUILESS_MAIN(TestPipeWorksheet)
#include "tst_pipeworksheet.moc"
