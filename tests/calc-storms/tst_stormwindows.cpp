/*
 * Compares the fast search for the largest window of each length with a plain one that tries every
 * start. Synthetic depths cover ties, plateaus, second peaks, negative and infinite blocks, and
 * rounding, and the results must agree bit for bit. Further tests pin which inputs the fast search
 * settles in one pass, and that storms built from a formula are among them. The random rows use
 * fixed seeds.
 */
#include "calc/storms/designstorm.h"
#include "calc/storms/stormwindows.h"

#include <QTest>
#include <cmath>
#include <random>

// The largest k-block windows of a storm against comparing every window, to the last bit.
class TestStormWindows : public QObject {
    Q_OBJECT

private slots:
    void sameAsEveryWindow_data();
    void sameAsEveryWindow();
    void riseAndFallFoundAtOnce_data();
    void riseAndFallFoundAtOnce();
    void storms_data();
    void storms();
};

namespace {
using Depths = std::vector<double>;

// The check's definition, written out: every start for every k.
Depths everyWindow(const Depths& depths) {
    // Windows are taken as differences of prefix sums and not by adding their blocks, since the
    // two can differ in the last bit and the comparison is bitwise. Index k holds the largest sum
    // of k neighbouring blocks, with 0 at index 0. For 0.2, 0.5, 1.0, 0.5, 0.2 and k = 2 the sums
    // are 0.7, 1.5, 1.5 and 0.7, so about 1.5 is kept.
    const std::size_t count = depths.size();
    Depths prefix(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        prefix[i + 1] = prefix[i] + depths[i];
    Depths largest(count + 1, 0.0);
    for (std::size_t k = 1; k <= count; ++k) {
        // Starts from the window at block 0, whose sum is prefix[k] itself. The running best has
        // to stay the first argument of std::max: with an infinite block a later difference can be
        // infinity minus infinity, and a NaN in second place leaves the best unchanged.
        double best = prefix[k];
        for (std::size_t start = 1; start + k <= count; ++start)
            best = std::max(best, prefix[start + k] - prefix[start]);
        largest[k] = best;
    }
    return largest;
}

// A Chicago-like hyetograph: a/(x + b)^n per block around the peak, before it at distance x/r.
Depths hyetograph(int count, double r, double b, double n) {
    Depths depths;
    // Distances are measured in blocks and stretched by r or 1 - r, so both ends of the storm lie
    // about count away from the peak. With 1440 blocks and r = 0.4 the peak is at 576: the first
    // block gets 575.5 / 0.4 = 1438.75 and the last 863.5 / 0.6, about 1439.2. A positive b keeps
    // the power finite at the peak.
    const double peak = r * count;
    for (int k = 0; k < count; ++k) {
        const double middle = k + 0.5;
        const double x = middle < peak ? (peak - middle) / r : (middle - peak) / (1 - r);
        depths.push_back(10 / std::pow(x + b, n));
    }
    return depths;
}

// Few distinct values force ties: with 4, the depths are about 0, 0.1, 0.2 and 0.3. Above 1000 a
// second draw adds thousandths, which makes ties rare. The generator's sequence is fixed by the
// C++ standard but the distribution's is not, so a seed may give other depths with another
// standard library.
Depths randomDepths(unsigned seed, int count, int distinct) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    Depths depths;
    for (int k = 0; k < count; ++k)
        depths.push_back(0.1 * pick(random) + (distinct > 1000 ? 1e-3 * pick(random) : 0));
    return depths;
}

// Sorted random depths placed in turn before and after the largest: rises and falls, with ties.
Depths alternated(unsigned seed, int count, int distinct) {
    Depths values = randomDepths(seed, count, distinct);
    std::sort(values.begin(), values.end(), std::greater<>());
    std::vector<double> depths(values.size());
    // The largest value goes to the middle, then odd j fill leftwards and even j rightwards, so
    // depths never rise away from the peak. Sorted values 5, 4, 3, 2, 1 become 2, 4, 5, 3, 1.
    // There must be at least one value, since values[0] is read without a check.
    std::size_t before = values.size() / 2;
    std::size_t after = before;
    depths[before] = values[0];
    for (std::size_t j = 1; j < values.size(); ++j) {
        if ((j % 2 == 1 && before > 0) || after + 1 == values.size())
            depths[--before] = values[j];
        else
            depths[++after] = values[j];
    }
    return depths;
}
} // namespace

void TestStormWindows::sameAsEveryWindow_data() {
    QTest::addColumn<Depths>("depths");
    QTest::newRow("one block") << Depths{3.5};
    QTest::newRow("two equal blocks") << Depths{0.1, 0.1};
    QTest::newRow("all equal: every window ties") << Depths(37, 0.1);
    QTest::newRow("all zero") << Depths(9, 0.0);
    QTest::newRow("rising only") << Depths{0.1, 0.2, 0.3, 0.7, 1.1};
    QTest::newRow("falling only") << Depths{1.1, 0.7, 0.3, 0.2, 0.1};
    QTest::newRow("flat top") << Depths{0.1, 0.3, 0.9, 0.9, 0.9, 0.3, 0.2};
    // With the window on the 1.0, both neighbours offer 0.5, so either way of growing it is a tie
    // that rounding may decide.
    QTest::newRow("equal neighbours of the window") << Depths{0.2, 0.5, 1.0, 0.5, 0.2};
    QTest::newRow("plateaus on both sides") << Depths{0.1, 0.1, 0.3, 0.3, 1.0, 0.3, 0.3, 0.1, 0.1};
    QTest::newRow("two peaks") << Depths{0.1, 2.0, 0.1, 0.1, 1.9, 0.1};
    QTest::newRow("a dip beside the peak") << Depths{0.4, 0.5, 0.45, 3.0, 0.5, 0.1};
    // A longer window need not hold more: here the largest sums for 3 and 4 blocks are about 1.4
    // and -0.2, so a search may not assume that they grow with k.
    QTest::newRow("negative blocks") << Depths{-0.1, 0.5, 1.0, -2.0, 0.3};
    QTest::newRow("a negative block at the end of a rise and fall") << Depths{0.2, 0.5, 1.0, 0.4, -0.3};
    // Adding 1e-17 to a sum near 1e15 changes nothing, so the last block on its own measures 0 as
    // a difference of prefix sums. The fast search has to reproduce that result too.
    QTest::newRow("tiny and huge") << Depths{1e-300, 1e-17, 1.0, 1e15, 1.0, 1e-17};
    QTest::newRow("depths that do not add exactly") << Depths{0.1, 0.2, 0.3, 0.3, 0.2, 0.1, 0.1};
    QTest::newRow("infinite block") << Depths{0.1, INFINITY, 0.1};
    QTest::newRow("Chicago r = 0.4, 1440 blocks") << hyetograph(1440, 0.4, 8, 0.711);
    QTest::newRow("Chicago r = 0.5, 200 blocks (symmetric: ties)") << hyetograph(200, 0.5, 8, 0.711);
    QTest::newRow("Chicago r = 0.05, 333 blocks") << hyetograph(333, 0.05, 12.3, 0.9);
    QTest::newRow("Chicago r = 0.95, 333 blocks") << hyetograph(333, 0.95, 0.5, 0.5);
    // The alternated rows use an odd and an even count: 301 blocks leave 150 on each side of the
    // largest, 300 leave 150 before it and 149 after.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        QTest::addRow("random, few values (ties), seed %u", seed) << randomDepths(seed, 150, 4);
        QTest::addRow("random, many values, seed %u", seed) << randomDepths(seed, 150, 100000);
        QTest::addRow("alternated, few values (ties), seed %u", seed) << alternated(seed, 301, 5);
        QTest::addRow("alternated, many values, seed %u", seed) << alternated(seed, 300, 100000);
    }
}

void TestStormWindows::sameAsEveryWindow() {
    QFETCH(Depths, depths);
    const Depths expected = everyWindow(depths);
    const Depths found = largestWindows(depths);
    // Both vectors have one entry more than there are blocks, for k = 0. Comparing bytes is
    // stricter than ==, which would accept -0.0 for 0.0.
    QCOMPARE(found.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Bit for bit: the check prints these and compares them with H(D).
        if (std::memcmp(&found[k], &expected[k], sizeof(double)) != 0)
            QFAIL(qPrintable(QStringLiteral("W(%1) = %2, every window: %3")
                                 .arg(k)
                                 .arg(found[k], 0, 'g', 17)
                                 .arg(expected[k], 0, 'g', 17)));
    }
}

void TestStormWindows::riseAndFallFoundAtOnce_data() {
    QTest::addColumn<Depths>("depths");
    QTest::addColumn<bool>("single");
    QTest::newRow("Chicago") << hyetograph(1440, 0.4, 8, 0.711) << true;
    // 0.25 and its multiples up to 5 are exact in binary, so windows of equal length tie exactly
    // here. Equal blocks of 0.1 carry no such guarantee.
    QTest::newRow("flat") << Depths(20, 0.25) << true;
    QTest::newRow("alternated") << alternated(3, 301, 100000) << true;
    QTest::newRow("two peaks") << Depths{0.1, 2.0, 0.1, 0.1, 1.9, 0.1} << false;
    QTest::newRow("infinite block") << Depths{0.1, INFINITY, 0.1} << false;
}

// The storms that pass are the ones found in one pass; a second peak is compared window by window, and so
// are equal blocks whose prefix sums round apart (0.3 after 0.3 can add 0.29999999999999993).
void TestStormWindows::riseAndFallFoundAtOnce() {
    QFETCH(Depths, depths);
    QFETCH(bool, single);
    QCOMPARE(LargestWindows(depths).single(), single);
}

void TestStormWindows::storms_data() {
    // The method travels through the table as an int and is cast back to StormMethod in storms().
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("r");
    QTest::newRow("Chicago, a day at 1 min, r = 0.4") << int(StormMethod::Chicago) << 1440.0 << 1.0 << 0.4;
    QTest::newRow("Chicago, r = 0.5") << int(StormMethod::Chicago) << 120.0 << 5.0 << 0.5;
    QTest::newRow("Chicago, r = 0.35, peak off the edges")
        << int(StormMethod::Chicago) << 180.0 << 1.0 << 0.35;
    // 10000 blocks exceed the limit of 2000 in storms(), so this row checks the self-checks and
    // the single pass but skips the comparison with every window.
    QTest::newRow("Chicago, a week at 1 min") << int(StormMethod::Chicago) << 10000.0 << 1.0 << 0.4;
    QTest::newRow("alternating blocks, a day") << int(StormMethod::AlternatingBlocks) << 1440.0 << 1.0 << 0.4;
    QTest::newRow("alternating blocks, r = 0.5")
        << int(StormMethod::AlternatingBlocks) << 120.0 << 5.0 << 0.5;
}

// The storms a formula gives take the one pass, and it gives what comparing every window gives.
void TestStormWindows::storms() {
    QFETCH(int, method);
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(double, r);
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2001");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    const IntensitySource source(selectionOfFormula(formula, QStringLiteral("北京")));
    const DesignStorm storm = buildDesignStorm(source, {{2, 50}, T, dt, r, StormMethod(method)});
    for (const StormSeries& series : storm.series) {
        QVERIFY(series.passed());
        QVERIFY(LargestWindows(series.depths).single());
        // The plain search grows with the square of the count: n blocks have n(n + 1) / 2 windows,
        // about a million for 1440 blocks but 50 million for 10000. The comparison below uses ==
        // on the values, not on their bytes.
        if (series.depths.size() <= 2000)
            QVERIFY(largestWindows(series.depths) == everyWindow(series.depths));
    }
}

QTEST_APPLESS_MAIN(TestStormWindows)
#include "tst_stormwindows.moc"
