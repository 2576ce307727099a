#include "calc/coefficientcheck.h"
#include "runfixture.h"

#include <QTest>

// A coefficient the run cannot evaluate is found and named, in the add dialog and in the run's message.
class TestCoefficientCheck : public QObject {
    Q_OBJECT

private slots:
    void unusableCoefficientIsNamed_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("coefficients"); // a1, second, b, n
        QTest::addColumn<QString>("field");            // empty: all usable
        QTest::newRow("the worked example") << 4369 << QStringList{"2011", "0.811", "8", "0.711"} << "";
        QTest::newRow("letters in b") << 4369 << QStringList{"2011", "0.811", "abc", "0.711"} << "b";
        QTest::newRow("the first of two") << 4369 << QStringList{"2011", "x", "abc", "0.711"} << "C";
        QTest::newRow("style two q") << 4626 << QStringList{"2011", "1631?", "8", "0.711"} << "167A1C";
        QTest::newRow("i formula") << 4386 << QStringList{"12(", "0.8", "8", "0.7"} << "A1";
        QTest::newRow("n usable above P 6.185")
            << 4369 << QStringList{"2011", "0.811", "8", "22.609-0.760LN(P-6.185)"} << "";
        QTest::newRow("never usable in P") << 4369 << QStringList{"2011", "0.811", "8", "LN(0-P)"} << "n";
    }
    void unusableCoefficientIsNamed() {
        QFETCH(int, type);
        QFETCH(QStringList, coefficients);
        QFETCH(QString, field);
        TFormulaObject formula;
        formula.Formula_Type = type;
        formula.a1 = coefficients[0];
        (type & 512 ? formula.a1c : formula.c) = coefficients[1];
        formula.b = coefficients[2];
        formula.n = coefficients[3];
        const std::optional<CoefficientField> found = firstUnusableCoefficient(formula);
        QCOMPARE(found ? coefficientFieldName(*found, type) : QString(), field);
    }

    // A stored formula (one with an id) that fails names its place, its entry and the coefficient.
    void storedFormulaFailureNamesItsField() {
        RunFixture fixture;
        fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
        fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "abc", "0.711"));
        fixture.formulas[1]->id = QStringLiteral("50001");
        fixture.inputs.chosenEntry = 1;
        const RunResult result = fixture.run();
        QCOMPARE(result.status, RunStatus::Failed);
        QCOMPARE(result.message, QStringLiteral("省-市 公式二 自定义：[b]“abc”无法计算：无法识别的数值!"));
    }

    // A coefficient in P that cannot be worked out at this P is named; a formula that fails as a whole (t + b
    // below 0) names its place alone, with the evaluator's reason.
    void storedFormulaFailureAtThisP_data() {
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("message");
        QTest::newRow("n in LN P at P 2")
            << "8"
            << "22.609-0.760LN(P-6.185)"
            << "省-市 公式一 目录：[n]“22.609-0.760LN(P-6.185)”无法计算：浮点运算错误：对0或负数取对数";
        QTest::newRow("t + b below 0") << "-20"
                                       << "0.711"
                                       << "省-市 公式一 目录：浮点运算错误：负数的非整数次幂";
    }
    void storedFormulaFailureAtThisP() {
        QFETCH(QString, b);
        QFETCH(QString, n);
        QFETCH(QString, message);
        RunFixture fixture;
        fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", b, n));
        fixture.formulas[0]->id = QStringLiteral("12");
        fixture.formulas[0]->A_title = QStringLiteral("目录");
        const RunResult result = fixture.run();
        QCOMPARE(result.status, RunStatus::Failed);
        QCOMPARE(result.message, message);
    }
};

QTEST_GUILESS_MAIN(TestCoefficientCheck)
#include "tst_coefficientcheck.moc"
