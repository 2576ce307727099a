/*
 * Table-driven tests that hand expression texts to TFormula::Calc and check either the number it
 * returns or the message of the Error it throws. A test function runs once per row that its _data
 * twin adds and fetches the columns by name, so the names and types in both must agree. The value
 * rows pin the evaluator's own rules, such as left-associative powers and a quotient of 0 for
 * division by 0, and the failure rows pin the message texts to the character.
 */
#include "calc/tformula.h"
#include "core/error.h"

#include <QTest>
#include <cmath>

class TestTFormula : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void failures_data();
    void failures();
};

void TestTFormula::values_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("'*' binds tighter than '+'") << "2+3*4" << 14.0;
    QTest::newRow("parentheses first") << "(2+3)*4" << 20.0;
    // (2^3)^2 = 8^2 = 64; grouping from the right would give 2^9 = 512.
    QTest::newRow("'^' is left-associative") << "2^3^2" << 64.0;
    QTest::newRow("'/' is left-associative") << "8/2/2" << 2.0;
    QTest::newRow("'-' is left-associative") << "10-4-3" << 3.0;
    QTest::newRow("g is the logarithm") << "10g100" << 2.0;
    QTest::newRow("g binds tighter than '*'") << "2*10g100" << 4.0;
    QTest::newRow("g and '^' share precedence, left to right") << "10g100^2" << 4.0;
    // The base is the registered 2.71828, not the exact constant. The two logarithms differ by
    // about 7 parts in 10 million, far more than the tolerance in values(), so the expected value
    // must use the rounded base too.
    QTest::newRow("egP uses the registered e") << "(eg2)" << std::log(2.0) / std::log(2.71828);
    QTest::newRow("division by 0 gives 0") << "8/0" << 0.0;
    QTest::newRow("0/0 gives 0 as well") << "0/0" << 0.0;
    QTest::newRow("the product sign is 3.1415926") << "∏*2" << 6.2831852;
    QTest::newRow("a lone constant") << "e" << 2.71828;
    QTest::newRow("spaces join digits") << "1 0+1" << 11.0;
    QTest::newRow("spaces around operators") << " 2 * 3 " << 6.0;
    QTest::newRow("only spaces give 0") << "   " << 0.0;
    QTest::newRow("empty parentheses give 0") << "()" << 0.0;
    QTest::newRow("two operands without operator give 0") << "2(3)" << 0.0;
    QTest::newRow("a single number") << "42.5" << 42.5;
    QTest::newRow("a number in parentheses") << "(7)" << 7.0;
    QTest::newRow("stray ')' is ignored") << "2+3)" << 5.0;
    QTest::newRow("exponent literal") << "1e5+1" << 100001.0;
    QTest::newRow("exponent literal with capital E") << "2.5E2" << 250.0;
    // Negative operands are written as a subtraction from 0, because a leading minus is an error
    // (see failures_data).
    QTest::newRow("integral power of a negative base") << "(0-2)^3" << -8.0;
    QTest::newRow("negative integral power") << "2^(0-2)" << 0.25;
    QTest::newRow("power 0 gives 1") << "0^0" << 1.0;
    QTest::newRow("0 to a fractional power gives 0") << "0^0.5" << 0.0;
    QTest::newRow("fractional power") << "18^0.711" << std::pow(18.0, 0.711);
    // 10g2 is 0.30103, so the numerator is 2011 * 1.244135 = 2501.96; divided by 18^0.711 = 7.807
    // this gives about 320.5.
    QTest::newRow("worked example with P 2, t 10")
        << "2011*(1+0.811*(10g2))/(10+8)^(0.711)"
        << 2011 * (1 + 0.811 * std::log10(2.0)) / std::pow(18.0, 0.711);
    // 400 zeros after the point make 1e-401, below the smallest double, and the result is a plain
    // 0. The opposite end, 1e400, is an error in failures_data.
    QTest::newRow("tiny literal underflows to 0") << QString("0." + QString(400, '0') + "1") << 0.0;
}

void TestTFormula::values() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = TFormula().Calc(text);
    // The tolerance below is relative: an expected 320 allows an error of 3.2e-10, but an expected
    // 0 would allow none, so zeros are compared directly. A NaN fails in both branches.
    if (expected == 0)
        QCOMPARE(value, 0.0);
    else
        QVERIFY2(std::abs(value - expected) <= 1e-12 * std::abs(expected),
                 qPrintable(QString::number(value, 'g', 17)));
}

void TestTFormula::failures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString invalid = QStringLiteral("无效的表达式");
    const QString unknown = QStringLiteral("无法识别的数值!");
    const QString unbalanced = QStringLiteral("无效的表达式：运算符缺少数值");
    QTest::newRow("empty text") << "" << invalid;
    QTest::newRow("unmatched '('") << "(2+3" << unknown;
    QTest::newRow("capital E is no constant") << "E" << unknown;
    QTest::newRow("unknown name") << "x" << unknown;
    QTest::newRow("unreplaced variable") << "2*P" << unknown;
    QTest::newRow("pi is not the product sign") << "π" << unknown;
    // Without the sign an exponent is accepted: 1e5+1 is a row of values_data.
    QTest::newRow("'-' splits an exponent literal") << "1e-5" << unknown;
    QTest::newRow("a lone operator is read as an operand") << "+" << unknown;
    QTest::newRow("decimal comma") << "2,5" << unknown;
    QTest::newRow("point without digits after it") << "5." << unknown;
    QTest::newRow("leading minus") << "-5" << unbalanced;
    QTest::newRow("two operators in a row") << "2*-3" << unbalanced;

    const QString logarithm = QStringLiteral("浮点运算错误：对0或负数取对数");
    QTest::newRow("logarithm of 0") << "10g0" << logarithm;
    QTest::newRow("logarithm of a negative number") << "10g(0-1)" << logarithm;
    // The message covers the base as well as the argument: 5 is valid here, the base is not.
    QTest::newRow("logarithm to base 0") << "0g5" << logarithm;
    QTest::newRow("logarithm to base 1") << "1g5" << QStringLiteral("浮点运算错误：以1为底的对数");
    QTest::newRow("negative base, fractional exponent")
        << "(0-8)^0.5" << QStringLiteral("浮点运算错误：负数的非整数次幂");
    QTest::newRow("0 to a negative power") << "0^(0-1)" << QStringLiteral("浮点运算错误：0的负数次幂");
    const QString overflow = QStringLiteral("浮点运算错误：数值溢出");
    QTest::newRow("power overflows") << "10^400" << overflow;
    QTest::newRow("fractional power overflows") << "10^400.5" << overflow;
    QTest::newRow("product overflows") << "1e300*1e300" << overflow;
    // The quotient would be 1e310, beyond the double limit of about 1.8e308. Dividing by exactly 0
    // is no error and gives 0.
    QTest::newRow("division overflows") << "1e300/0.0000000001" << overflow;
    QTest::newRow("literal beyond the double range") << "1e400" << overflow;
}

void TestTFormula::failures() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        const double value = TFormula().Calc(text);
        QFAIL(qPrintable(QStringLiteral("no error, value %1").arg(value)));
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestTFormula)
#include "tst_tformula.moc"
