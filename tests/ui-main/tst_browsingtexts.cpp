// The main window's texts and rules that need no widgets.
#include "core/error.h"
#include "ui/main/browsingtexts.h"
#include "ui/main/denominatorcentring.h"

#include <QtTest>

namespace {
// Builds a list that owns its formulas, in the order of the conditions. Only A_condition is set,
// so it serves functions that read nothing else.
FormulaList formulasWithConditions(const QStringList& conditions) {
    FormulaList formulas;
    for (const QString& condition : conditions) {
        formulas.push_back(std::make_unique<TFormulaObject>());
        formulas.back()->A_condition = condition;
    }
    return formulas;
}
} // namespace

class TestBrowsingTexts : public QObject {
    Q_OBJECT

private slots:
    // The slots here bear the names of the functions they test, so the calls need the leading ::
    // or they would find the slot itself.
    void formulaCountNote_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("note");
        QTest::newRow("chosen formulas") << 3 << false << "共包括3个公式";
        QTest::newRow("automatic city") << 2 << true << "共包括2个公式 [按P-t自动计算]";
        QTest::newRow("no formula left") << 0 << false << "共包括0个公式";
    }
    void formulaCountNote() {
        QFETCH(int, count);
        QFETCH(bool, automatic);
        QFETCH(QString, note);
        QCOMPARE(::formulaCountNote(count, automatic), note);
    }

    // The period is what follows the first two characters, so P=0.5 gives 0.5 and P≥20 gives 20.
    // Order is kept, not sorted.
    void repeatYearPeriods_data() {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QStringList>("periods");
        QTest::newRow("in formula order") << QStringList{"P=5", "P=2", "P=10"} << QStringList{"5", "2", "10"};
        QTest::newRow("fractional period") << QStringList{"P=0.5"} << QStringList{"0.5"};
        QTest::newRow("any two-character operator") << QStringList{"P≥20"} << QStringList{"20"};
        QTest::newRow("no formulas") << QStringList{} << QStringList{};
    }
    void repeatYearPeriods() {
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, periods);
        QCOMPARE(::repeatYearPeriods(formulasWithConditions(conditions)), periods);
    }

    // P≥10年 leaves 10年, which is no number; the whole call throws, although P=5 before it is
    // valid.
    void periodThatIsNoNumberFails() {
        QVERIFY_THROWS_EXCEPTION(Error, ::repeatYearPeriods(formulasWithConditions({"P=5", "P≥10年"})));
    }

    // The widths follow (numerator - denominator - exponent) / 2 + denominator in integers: (100 -
    // 50) / 2 + 30 = 55. For 45 the half is -2.5, cut to -2, hence 28; rounding down would give
    // 27.
    void centredDenominatorWidth_data() {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("width");
        QTest::newRow("100/30/20 centres at 55") << 100 << 30 << 20 << 55;
        QTest::newRow("odd remainder is cut") << 101 << 30 << 20 << 55;
        QTest::newRow("numerator narrower than both: below w1") << 40 << 30 << 20 << 25;
        QTest::newRow("negative half is cut toward zero") << 45 << 30 << 20 << 28;
    }
    void centredDenominatorWidth() {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, exponent);
        QFETCH(int, width);
        QCOMPARE(::centredDenominatorWidth(numerator, denominator, exponent), width);
    }
};

// Runs without a GUI application, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestBrowsingTexts)
#include "tst_browsingtexts.moc"
