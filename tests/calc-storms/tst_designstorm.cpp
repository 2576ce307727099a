#include "calc/storms/chicagostorm.h"
#include "calc/storms/designstorm.h"
#include "core/error.h"
#include "runfixture.h"

#include <QTest>
#include <cmath>

// Design storms of formulas given by hand, through the same run the main window uses.
class TestDesignStorm : public QObject {
    Q_OBJECT

private slots:
    void properties_data();
    void properties();
    void closedFormIsTheIntegralOfTheTextbookIntensity_data();
    void closedFormIsTheIntegralOfTheTextbookIntensity();
    void handCheckedSmallStorm_data();
    void handCheckedSmallStorm();
    void peakNextToTheHoldingBlock();
    void chicagoPeakOnANoisyBlockEdge_data();
    void chicagoPeakOnANoisyBlockEdge();
    void chicagoPeakJustOffABlockEdge_data();
    void chicagoPeakJustOffABlockEdge();
    void checkTextsWriteMinutesAsWritten_data();
    void checkTextsWriteMinutesAsWritten();
    void settingsFaults_data();
    void settingsFaults();
    void missingIntensityNamesPAndT();
};

namespace {
struct Params {
    double A; // mm/min
    double b;
    double n;
};

IntensitySelection formula(int type, const QString& a1, const QString& c, const QString& b, const QString& n,
                           const QString& condition = {}) {
    TFormulaObject f;
    f.Formula_Type = type;
    f.a1 = a1;
    f.c = c;
    f.b = b;
    f.n = n;
    f.A_title = QStringLiteral("试验");
    f.A_condition = condition;
    return selectionOfFormula(f, f.A_title);
}

// The formulas of the table, with their A(P), b(P), n(P) in mm/min written out for the closed form.
struct Case {
    IntensitySelection selection;
    Params (*params)(double P);
};

Case caseNamed(const QString& name) {
    if (name == u"q lg (北京 经典)")
        return {formula(4369, "2001", "0.811", "8", "0.711"), [](double P) {
                    return Params{2001 * (1 + 0.811 * std::log10(P)) * 0.006, 8, 0.711};
                }};
    if (name == u"mm/min lg (苏州)")
        return {formula(4386, "17.969", "1.24", "18.415", "0.785"), [](double P) {
                    return Params{17.969 * (1 + 1.24 * std::log10(P)), 18.415, 0.785};
                }};
    if (name == u"mm/min n > 0.9 (兰州)")
        return {formula(4386, "5.532", "3.198", "14.92", "0.942"), [](double P) {
                    return Params{5.532 * (1 + 3.198 * std::log10(P)), 14.92, 0.942};
                }};
    // 深圳 西部 interval parameters, an automatic city choosing by P: a1, b and n are expressions in P, which
    // the run evaluates and writes with five decimals before it computes q.
    static FakeCatalogue catalogue;
    catalogue.cities.insert({"广东", "深圳西部"}, AutoCityRow{7, CalcType::Condition});
    IntensitySelection selection;
    selection.province = "广东";
    selection.city = "深圳西部";
    selection.catalogue = &catalogue;
    selection.formulas = std::make_shared<FormulaList>();
    selection.formulas->push_back(makeFormula(8465, "167*(67.931-10.040LN(P-0.378))", "0",
                                              "31.178-1.281LN(P-0.836)", "0.986-0.106LN(P-0.247)", "P<10"));
    selection.formulas->push_back(makeFormula(8465, "167*(42.130-4.684LN(P-6.737))", "0",
                                              "30.239-3.067LN(P-4.527)", "0.848-0.068LN(P-3.422)", "P≥10"));
    return {selection, [](double P) {
                const auto five = [](double x) { return std::round(x * 1e5) / 1e5; };
                // The evaluator's LN is a logarithm to the base 2.71828, as the program has always computed
                // it.
                const auto ln = [](double x) { return std::log(x) / std::log(2.71828); };
                return Params{five(167 * (67.931 - 10.040 * ln(P - 0.378))) * 0.006,
                              five(31.178 - 1.281 * ln(P - 0.836)), five(0.986 - 0.106 * ln(P - 0.247))};
            }};
}

void compareRelative(double actual, double expected, double tolerance, const QString& what) {
    QVERIFY2(std::abs(actual - expected) <= tolerance * std::abs(expected),
             qPrintable(
                 QStringLiteral("%1: %2 ≠ %3").arg(what).arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}
} // namespace

void TestDesignStorm::properties_data() {
    QTest::addColumn<QString>("formulaName");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");

    const QStringList names{"q lg (北京 经典)", "mm/min lg (苏州)", "mm/min n > 0.9 (兰州)",
                            "interval parameters (深圳 西部)"};
    const QList<std::tuple<double, double, double, double>> storms{{2, 0.4, 120, 5},   {5, 0.35, 180, 1},
                                                                   {3, 0.5, 60, 10},   {2, 0.7, 1440, 60},
                                                                   {5, 0.43, 180, 15}, {1.5, 0.2, 90, 2.5}};
    for (const QString& name : names) {
        for (const auto& [P, r, T, dt] : storms)
            QTest::addRow("%s P=%g r=%g T=%g dt=%g", qPrintable(name), P, r, T, dt)
                << name << P << r << T << dt;
    }
}

// Every self-check passes for both methods, and the Chicago blocks equal the closed form within 1e-9.
void TestDesignStorm::properties() {
    QFETCH(QString, formulaName);
    QFETCH(double, P);
    QFETCH(double, r);
    QFETCH(double, T);
    QFETCH(double, dt);
    Case c = caseNamed(formulaName);
    c.selection.conversion = IntensityConversion::legacy(); // the closed forms' A(P) are q·0.006
    const IntensitySource source(c.selection);
    for (StormMethod method : {StormMethod::Chicago, StormMethod::AlternatingBlocks}) {
        const DesignStorm storm = buildDesignStorm(source, {{P}, T, dt, r, method});
        QCOMPARE(storm.series.size(), 1);
        const StormSeries& series = storm.series.first();
        QCOMPARE(int(series.depths.size()), int(std::lround(T / dt)));
        for (const StormCheck& check : series.checks)
            QVERIFY2(check.passed, qPrintable(methodName(method) + u' ' + check.text));
    }

    const DesignStorm storm = buildDesignStorm(source, {{P}, T, dt, r, StormMethod::Chicago});
    const Params p = c.params(P);
    const BlockGrid& grid = storm.grid;
    double previous = 0;
    for (int k = 0; k < grid.count; ++k) {
        const double next = chicagoCumulativeClosedForm(p.A, p.b, p.n, r, T, grid.edge(k + 1));
        const double depth = storm.series.first().depths[std::size_t(k)];
        // Block depths are differences of nearby values: compare them on the scale of the cumulative depth.
        QVERIFY2(std::abs(depth - (next - previous)) <= 1e-9 * next,
                 qPrintable(QStringLiteral("block %1: %2 ≠ %3")
                                .arg(k + 1)
                                .arg(depth, 0, 'g', 17)
                                .arg(next - previous, 0, 'g', 17)));
        previous = next;
    }
    compareRelative(storm.series.first().totalDepth, previous, 1e-9, QStringLiteral("H(T)"));
}

void TestDesignStorm::closedFormIsTheIntegralOfTheTextbookIntensity_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("t");
    QTest::newRow("before the peak") << 0.4 << 30.0;
    QTest::newRow("at the peak") << 0.4 << 48.0;
    QTest::newRow("after the peak") << 0.4 << 100.0;
    QTest::newRow("late peak") << 0.8 << 70.0;
}

// The r·H(x/r) construction against the textbook Keifer–Chu intensities integrated numerically (Simpson).
void TestDesignStorm::closedFormIsTheIntegralOfTheTextbookIntensity() {
    QFETCH(double, r);
    QFETCH(double, t);
    const double A = 20, b = 10, n = 0.7, T = 120, tp = r * T;
    const auto intensity = [&](double s) {
        const double u = s < tp ? (tp - s) / r : (s - tp) / (1 - r);
        return A * ((1 - n) * u + b) / std::pow(u + b, 1 + n);
    };
    const auto simpson = [&](double from, double to) {
        const int steps = 20000;
        const double h = (to - from) / steps;
        double sum = intensity(from) + intensity(to);
        for (int i = 1; i < steps; ++i)
            sum += intensity(from + i * h) * (i % 2 ? 4 : 2);
        return sum * h / 3;
    };
    const double integral = t <= tp ? simpson(0, t) : simpson(0, tp) + simpson(tp, t);
    compareRelative(chicagoCumulativeClosedForm(A, b, n, r, T, t), integral, 1e-10, QStringLiteral("C(t)"));
    const DepthFunction H = [&](double D) { return A * D / std::pow(D + b, n); };
    compareRelative(chicagoCumulative(H, r, T, t), integral, 1e-10, QStringLiteral("from H"));
}

void TestDesignStorm::handCheckedSmallStorm_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<double>>("depths");
    // i = 10/(t + 10) mm/min, H(D) = 10D/(D + 10); T = 20, Δt = 5, r = 0.25, peak at 5 min.
    // Chicago: C(5) = r·H(20) = 5/3; C(10) = 5/3 + 0.75·H(20/3) = 5/3 + 3; C(15) = 5/3 + 0.75·H(40/3) = 5/3 +
    // 30/7.
    QTest::newRow("chicago") << int(StormMethod::Chicago) << QList<double>{5.0 / 3, 3, 9.0 / 7, 5.0 / 7};
    // Increments 10/3, 5/3, 1, 2/3; the peak on the edge at 5 min belongs to the block after it (r < 0.5).
    QTest::newRow("alternating blocks")
        << int(StormMethod::AlternatingBlocks) << QList<double>{5.0 / 3, 10.0 / 3, 1, 2.0 / 3};
}

void TestDesignStorm::handCheckedSmallStorm() {
    QFETCH(int, method);
    QFETCH(QList<double>, depths);
    const IntensitySource source(formula(4386, "10", "0", "10", "1"));
    const DesignStorm storm = buildDesignStorm(source, {{7}, 20, 5, 0.25, StormMethod(method)});
    const StormSeries& series = storm.series.first();
    QCOMPARE(series.peakBlock, 1);
    QCOMPARE(int(series.depths.size()), 4);
    for (int k = 0; k < 4; ++k) {
        compareRelative(series.depths[std::size_t(k)], depths[k], 1e-12,
                        QStringLiteral("block %1").arg(k + 1));
        compareRelative(series.intensity(k, 5), depths[k] * 12, 1e-12, QStringLiteral("mm/h %1").arg(k + 1));
    }
    compareRelative(series.totalDepth, 20.0 / 3, 1e-12, QStringLiteral("H(T)"));
    QVERIFY(series.passed());
}

// r·T just before a block edge with r < 0.5: the slower after-peak side makes the next block the largest.
void TestDesignStorm::peakNextToTheHoldingBlock() {
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711"));
    const DesignStorm storm = buildDesignStorm(source, {{2}, 115, 5, 0.3, StormMethod::Chicago});
    const StormSeries& series = storm.series.first();
    QCOMPARE(series.peakBlock, 6); // r·T = 34.5 min lies in 30–35
    QVERIFY(series.depths[7] > series.depths[6]);
    QVERIFY2(series.checks[1].passed, qPrintable(series.checks[1].text));
    QVERIFY(series.checks[1].text.contains(QStringLiteral("最大块为第 8 块")));
}

void TestDesignStorm::chicagoPeakOnANoisyBlockEdge_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("r");
    // r·T in doubles lands a rounding step off a block edge (0.55·100 = 55.00000000000001), and the edge's
    // distance from the peak came out as 1e-14 minutes instead of 0: the formula was asked for q at it. These
    // are every such storm with T of 60…1440 min, Δt of 1, 2, 5, 10 min and r of 0.05…0.95 by 0.05, and the
    // command line's example.
    const QList<std::tuple<double, double, double>> storms{
        {100, 5, 0.55}, {60, 1, 0.55}, {90, 1, 0.7},    {120, 1, 0.55}, {120, 2, 0.55},  {180, 1, 0.55},
        {180, 1, 0.7},  {180, 2, 0.7}, {240, 1, 0.55},  {240, 2, 0.55}, {360, 1, 0.55},  {360, 1, 0.7},
        {360, 2, 0.55}, {360, 2, 0.7}, {480, 1, 0.55},  {480, 2, 0.55}, {720, 1, 0.55},  {720, 1, 0.7},
        {720, 2, 0.55}, {720, 2, 0.7}, {1440, 1, 0.55}, {1440, 1, 0.7}, {1440, 2, 0.55}, {1440, 2, 0.7}};
    for (const auto& [T, dt, r] : storms)
        QTest::addRow("T=%g dt=%g r=%g", T, dt, r) << T << dt << r;
}

// The edge on the peak holds r·H(T) exactly; the storm holds H(T) like the storms of the neighbouring r.
void TestDesignStorm::chicagoPeakOnANoisyBlockEdge() {
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(double, r);
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711"));
    DesignStorm storm;
    try {
        storm = buildDesignStorm(source, {{2}, T, dt, r, StormMethod::Chicago});
    } catch (const Error& error) {
        QFAIL(qPrintable(error.message()));
    }
    const StormSeries& series = storm.series.first();
    for (const StormCheck& check : series.checks)
        QVERIFY2(check.passed, qPrintable(check.text));
    const int peakEdge = int(std::lround(r * T / dt));
    compareRelative(storm.cumulative(0, peakEdge - 1), r * series.totalDepth, 1e-12,
                    QStringLiteral("depth up to the peak"));
    double sum = 0;
    for (double depth : series.depths)
        sum += depth;
    for (double neighbour : {r - 0.05, r + 0.05}) {
        const DesignStorm other = buildDesignStorm(source, {{2}, T, dt, neighbour, StormMethod::Chicago});
        compareRelative(sum, other.series.first().totalDepth, 1e-12, QStringLiteral("H(T)"));
    }
}

void TestDesignStorm::chicagoPeakJustOffABlockEdge_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("edgesBeforePeak");
    // r·T = 55.00001 and 54.99999 min at T = 100: the edge at 55 lies 0.00001 min from the peak, a duration
    // below what a run can be asked for.
    QTest::newRow("peak just after the edge") << 0.5500001 << 11;
    QTest::newRow("peak just before the edge") << 0.5499999 << 10;
}

// The storm is built, checks itself and holds H(T); the depth up to the edge is r·H(T) less the sliver.
void TestDesignStorm::chicagoPeakJustOffABlockEdge() {
    QFETCH(double, r);
    QFETCH(int, edgesBeforePeak);
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711"));
    DesignStorm storm;
    try {
        storm = buildDesignStorm(source, {{2}, 100, 5, r, StormMethod::Chicago});
    } catch (const Error& error) {
        QFAIL(qPrintable(error.message()));
    }
    const StormSeries& series = storm.series.first();
    for (const StormCheck& check : series.checks)
        QVERIFY2(check.passed, qPrintable(check.text));
    compareRelative(storm.cumulative(0, 10), r * series.totalDepth, 1e-5,
                    QStringLiteral("depth up to 55 min"));
    QCOMPARE(storm.cumulative(0, 10) < r * series.totalDepth, edgesBeforePeak == 11);
    double sum = 0;
    for (double depth : series.depths)
        sum += depth;
    const DesignStorm other = buildDesignStorm(source, {{2}, 100, 5, 0.5, StormMethod::Chicago});
    compareRelative(sum, other.series.first().totalDepth, 1e-12, QStringLiteral("H(T)"));
}

void TestDesignStorm::checkTextsWriteMinutesAsWritten_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("peakText");
    // 0.35·1440 = 503.99999999999994 in doubles.
    QTest::newRow("alternating blocks, r·T off by a rounding step")
        << int(StormMethod::AlternatingBlocks) << 1440.0 << 5.0 << 0.35
        << "雨峰 r·T = 504 分钟在第 101 块（500–505 分钟），最大块即此块";
    QTest::newRow("chicago, r·T off by a rounding step") << int(StormMethod::Chicago) << 1440.0 << 5.0 << 0.35
                                                         << "雨峰 r·T = 504 分钟在第 101 块（500–505 分钟）";
    // 3·0.1 = 0.30000000000000004: the block edges carry the noise too.
    QTest::newRow("block edges off by a rounding step")
        << int(StormMethod::AlternatingBlocks) << 1.0 << 0.1 << 0.35
        << "雨峰 r·T = 0.35 分钟在第 4 块（0.3–0.4 分钟）";
}

void TestDesignStorm::checkTextsWriteMinutesAsWritten() {
    QFETCH(int, method);
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(double, r);
    QFETCH(QString, peakText);
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711"));
    const DesignStorm storm = buildDesignStorm(source, {{2}, T, dt, r, StormMethod(method)});
    const QString text = storm.series.first().checks[1].text;
    QVERIFY2(text.startsWith(peakText), qPrintable(text));
}

void TestDesignStorm::settingsFaults_data() {
    QTest::addColumn<QList<double>>("periods");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("message");
    const QList<double> two{2};
    QTest::newRow("T not a multiple of dt")
        << two << 120.0 << 7.0 << 0.4 << "降雨历时T应为时间步长Δt的整数倍";
    QTest::newRow("dt above T") << two << 10.0 << 20.0 << 0.4 << "时间步长Δt应大于 0 且不大于T";
    QTest::newRow("r of 1") << two << 120.0 << 5.0 << 1.0 << "雨峰位置系数r应在 0 与 1 之间（不含 0 与 1）";
    QTest::newRow("r of 0") << two << 120.0 << 5.0 << 0.0 << "雨峰位置系数r应在 0 与 1 之间（不含 0 与 1）";
    QTest::newRow("too many blocks") << two << 20000.0 << 1.0 << 0.4 << "时段数 T/Δt 不应超过 10000";
    // "2,2.0" reads as 2 twice: one series drawn twice, and SWMM gets RG_P2 twice.
    QTest::newRow("P repeated") << QList<double>{2, 2.0} << 120.0 << 5.0 << 0.4 << "重现期重复：2";
    QTest::newRow("P repeated apart") << QList<double>{5, 2, 10, 5} << 120.0 << 5.0 << 0.4 << "重现期重复：5";
    // The second 2 comes before the second 5: the period that repeats an earlier one first is named.
    QTest::newRow("P repeated, two pairs")
        << QList<double>{5, 2, 2, 5} << 120.0 << 5.0 << 0.4 << "重现期重复：2";
    QTest::newRow("P repeated after a fault")
        << QList<double>{2, 0, 2} << 120.0 << 5.0 << 0.4 << "重现期P应大于 0";
    QTest::newRow("P repeated fraction")
        << QList<double>{0.5, 1, 0.5} << 120.0 << 5.0 << 0.4 << "重现期重复：0.5";
    QTest::newRow("P not positive") << QList<double>{2, 0} << 120.0 << 5.0 << 0.4 << "重现期P应大于 0";
    // 20,000 periods took 5.7 GB; a P of 1e308 printed a number of 309 digits.
    QList<double> many;
    for (int i = 1; i <= 101; ++i)
        many << i;
    QTest::newRow("101 periods") << many << 120.0 << 5.0 << 0.4 << "重现期最多 100 个（给出了 101 个）";
    QTest::newRow("P of 1e308") << QList<double>{2, 1e308} << 120.0 << 5.0 << 0.4
                                << "重现期P应在 0.001～10000 年之间：1E308";
    QTest::newRow("T beyond a week") << two << 20160.0 << 20160.0 << 0.4
                                     << "降雨历时T不应大于 10080 分钟：20160";
}

void TestDesignStorm::settingsFaults() {
    QFETCH(QList<double>, periods);
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(double, r);
    QFETCH(QString, message);
    const StormSettings settings{periods, T, dt, r, StormMethod::Chicago};
    QCOMPARE(stormSettingsFault(settings), message);
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711"));
    try {
        buildDesignStorm(source, settings);
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestDesignStorm::missingIntensityNamesPAndT() {
    const IntensitySource source(formula(4369, "2001", "0.811", "8", "0.711", QStringLiteral("P=2")));
    const IntensitySelection noFormula;
    try {
        buildDesignStorm(IntensitySource(noFormula), {{5}, 60, 5, 0.4, StormMethod::Chicago});
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("P=5 年、t=60 分钟没有暴雨强度：")),
                 qPrintable(error.message()));
    }
    // A hand-chosen formula outside its condition still gives the storm, marked.
    const DesignStorm storm = buildDesignStorm(source, {{5}, 60, 30, 0.4, StormMethod::Chicago});
    QVERIFY(!storm.series.first().outsideCondition.isEmpty());
}

QTEST_GUILESS_MAIN(TestDesignStorm)
#include "tst_designstorm.moc"
