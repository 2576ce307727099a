/*
 * Compares the intensity that IntensitySource returns for a pair of P and t with the answer of a
 * run, with table values and with the formula worked out in plain C++. A test fills a RunFixture
 * with formulas and settings, turns it into a selection and builds the source from that, or skips
 * the fixture and wraps a single formula with selectionOfFormula. The value that comes back holds
 * an optional q, a reason for when there is none, the formula's title and marks for use outside
 * its condition. Fixture settings are made before the selection is taken.
 */
#include "calc/intensitysource.h"
#include "runfixture.h"

#include <QTest>
#include <cmath>

// q at (P, t) for a selection is the run's own q, for every path a city can take.
class TestIntensitySource : public QObject {
    Q_OBJECT

private slots:
    void equalsTheRunsIntensity_data();
    void equalsTheRunsIntensity();
    void noFormulaGivesReason();
    void handChosenFormulaOutsideItsCondition();
    void tableCityReadsTheTable();
    void formulaGivenByHand();
    void chosenFormulaGivesTheRunsAnswer_data();
    void chosenFormulaGivesTheRunsAnswer();
};

// The last row puts P=4 between the two formulas' P=2 and P=10, so no formula fits it directly and
// q has to be interpolated.
void TestIntensitySource::equalsTheRunsIntensity_data() {
    QTest::addColumn<int>("calcType"); // 0: chosen by hand
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("t");

    QTest::newRow("worked example") << 0 << "2"
                                    << "10";
    QTest::newRow("digits beyond the typed ones") << 0 << "2.7"
                                                  << "13.3";
    QTest::newRow("condition city") << 2 << "5"
                                    << "45";
    QTest::newRow("interpolated P") << 1 << "4"
                                    << "20";
}

void TestIntensitySource::equalsTheRunsIntensity() {
    QFETCH(int, calcType);
    QFETCH(QString, P);
    QFETCH(QString, t);
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P=2"));
    fixture.formulas.push_back(makeFormula(4369, "2400", "0.7", "9", "0.7", "P=10"));
    if (calcType)
        fixture.makeAutomatic(calcType);
    // At P=5 neither "P=2" nor the second formula's original "P=10" would hold. With "P≥2" exactly
    // one formula fits: the first still requires P to be 2.
    if (calcType == 2)
        fixture.formulas[1]->A_condition = "P≥2";
    // The run reads P and t as typed text, whereas the source takes doubles. Converting the same
    // two strings further down keeps both sides on the same input.
    fixture.inputs.parameters.repeatYear = P;
    fixture.inputs.parameters.stormTime = t;
    const RunResult run = fixture.run();
    // Checked first because a run that did not complete has no intensity worth comparing.
    QCOMPARE(run.status, RunStatus::Completed);

    const IntensitySource source(fixtureSelection(fixture));
    const IntensityValue value = source.at(P.toDouble(), t.toDouble());
    QVERIFY(value.q);
    QVERIFY(run.intensity);
    QCOMPARE(*value.q, *run.intensity); // bit for bit, not within a tolerance
    QCOMPARE(value.formulaTitle, run.currentFormula->A_title);
}

// With automatic choice, t=60 meets "T≤120" and gives a q. At t=150 no formula is left, so q stays
// empty and the reason carries the message for the user.
void TestIntensitySource::noFormulaGivesReason() {
    RunFixture fixture;
    fixture.makeAutomatic(2);
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "T≤120"));
    const IntensitySource source(fixtureSelection(fixture));
    QVERIFY(source.isAutomatic());
    QVERIFY(source.at(2, 60).q);
    const IntensityValue none = source.at(2, 150);
    QVERIFY(!none.q);
    QCOMPARE(none.reason, QStringLiteral("没有对应的公式"));
}

// Same formula and limit as in the automatic case above, with the opposite outcome: a formula
// picked by hand still gives a q at t=150. The limit itself is inside, so t=120 gets no mark.
void TestIntensitySource::handChosenFormulaOutsideItsCondition() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "T≤120"));
    const IntensitySource source(fixtureSelection(fixture));
    QVERIFY(!source.isAutomatic());
    QVERIFY(!source.at(2, 120).outsideCondition);
    const IntensityValue outside = source.at(2, 150);
    QVERIFY(outside.q); // the window computes it; the mark says it is outside
    QVERIFY(outside.outsideCondition);
}

void TestIntensitySource::tableCityReadsTheTable() {
    RunFixture fixture;
    fixture.makeAutomatic(3, 7);
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    // The key matches the 7 passed to makeAutomatic, then P=2 and t=10. The stored 333.3 is
    // deliberately far from the formula's value there, about 320.47, so the test can tell which of
    // the two was used.
    fixture.catalogue.table.insert({7, 2, 10}, SubStormRow{4369, 333.3});
    const IntensitySource source(fixtureSelection(fixture));
    QCOMPARE(*source.at(2, 10).q, 333.3);
    // The table has no entry for t=15, so the source falls back to the formula, here about 269.2.
    // lg is the base-10 logarithm, hence std::log10.
    const double formula = 2011 * (1 + 0.811 * std::log10(2.0)) / std::pow(15 + 8, 0.711);
    QVERIFY(std::abs(*source.at(2, 15).q - formula) < 1e-9 * formula);
}

void TestIntensitySource::formulaGivenByHand() {
    const auto formula = makeFormula(4369, "2011", "0.811", "8", "0.711");
    const IntensitySource source(selectionOfFormula(*formula, "自定义"));
    QVERIFY(!source.isAutomatic());
    QCOMPARE(source.chosenFormula()->a1, QStringLiteral("2011"));
    const double expected = 2011 * (1 + 0.811 * std::log10(2.0)) / std::pow(10 + 8, 0.711);
    // The tolerance is relative: 1e-12 of about 320 is some 3e-10. It leaves room for rounding
    // where the two computations order their steps differently.
    QVERIFY(std::abs(*source.at(2, 10).q - expected) < 1e-12 * expected);
    // Repeated evaluation does not disturb the lent records.
    QCOMPARE(*source.at(2, 10).q, *source.at(2, 10).q);
}

namespace {
// Everything a caller sees of a value, the q to the bit.
QString described(const IntensityValue& value) {
    // 17 significant digits are enough to tell any two doubles apart, so equal texts mean equal
    // values. Comparing text also lets a NaN match a NaN, which a comparison of the numbers would
    // not.
    return QStringLiteral("q=%1 reason=%2 title=%3 outside=%4 warning=%5")
        .arg(value.q ? QString::number(*value.q, 'g', 17) : QStringLiteral("none"), value.reason,
             value.formulaTitle)
        .arg(value.outsideCondition)
        .arg(value.rangeWarnings.join(u'；'));
}
} // namespace

void TestIntensitySource::chosenFormulaGivesTheRunsAnswer_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("t");
    QTest::newRow("worked example") << 4369 << "8"
                                    << "" << 2.0 << 10.0;
    // Neither 1/3 nor 0.1 + 0.2 has a short decimal form. A path that passed them through a
    // rounded text would end with a different q.
    QTest::newRow("digits no text holds") << 4369 << "8"
                                          << "" << 1.0 / 3 << 0.1 + 0.2;
    QTest::newRow("i in mm/min") << 4386 << "8"
                                 << "" << 5.0 << 45.0;
    QTest::newRow("outside its condition") << 4369 << "8"
                                           << "T≤120" << 2.0 << 150.0;
    QTest::newRow("below its stated range") << 4369 << "8"
                                            << "T≥5|T≤1440" << 2.0 << 3.0;
    // The base is t + b: 10 - 10 = 0 here and 10 - 20 = -10 in the next row. Neither can be raised
    // to 0.711 and divided by for a usable q, so the message is what gets compared.
    QTest::newRow("a zero base: the run's message") << 4369 << "-10"
                                                    << "" << 2.0 << 10.0;
    QTest::newRow("a negative base: the run's message") << 4369 << "-20"
                                                        << "" << 2.0 << 10.0;
    QTest::newRow("P written with an exponent") << 4369 << "8"
                                                << "" << 1e-7 << 10.0;
    QTest::newRow("t of zero: refused by the run") << 4369 << "8"
                                                   << "" << 2.0 << 0.0;
    QTest::newRow("negative P: refused by the run") << 4369 << "8"
                                                    << "" << -2.0 << 10.0;
    QTest::newRow("not a number") << 4369 << "8"
                                  << "" << std::nan("") << 10.0;
    QTest::newRow("overflow") << 4369 << "8"
                              << "" << 1e300 << 1e-300;
    // Coefficients in P are worked out by the run as by the tables: the screen's q is the table's.
    QTest::newRow("b written in P") << 4369 << "8+P"
                                    << "" << 5.0 << 10.0;
    // At P=20 the logarithm is LN(13.815), about 2.626, so b is about 22.609 - 1.996 = 20.613. At
    // P=2, in the next row, its argument is -4.185 and b has no value.
    QTest::newRow("b of an interval formula") << 4369 << "22.609-0.760LN(P-6.185)"
                                              << "" << 20.0 << 10.0;
    QTest::newRow("b in P outside its domain: the run's message") << 4369 << "22.609-0.760LN(P-6.185)"
                                                                  << "" << 2.0 << 10.0;
}

// A formula chosen by hand is evaluated by the run's text path without the rest of the run; what a caller
// gets is still the whole run's answer, message and marks included.
void TestIntensitySource::chosenFormulaGivesTheRunsAnswer() {
    QFETCH(int, type);
    QFETCH(QString, b);
    QFETCH(QString, condition);
    QFETCH(double, P);
    QFETCH(double, t);
    const auto formula = makeFormula(type, "2011", "0.811", b, "0.711", condition);
    const IntensitySource source(selectionOfFormula(*formula, "自定义"));
    // at() takes the shorter path and runAt() the whole run. Comparing the descriptions covers
    // refusals too, where there is no q and only the reason and the marks can differ.
    QCOMPARE(described(source.at(P, t)), described(source.runAt(P, t)));
}

QTEST_GUILESS_MAIN(TestIntensitySource)
#include "tst_intensitysource.moc"
