/*
 * Compares two ways to the value of a rain formula and requires the same bits from both. The
 * reference is evaluateFormulaText, which works from the formula's text; FormulaProgram::of
 * prepares the formula once and evaluate is then called for many P and t. writtenValue is tested
 * on its own: it must give the number that would be read back from the written text. Where a
 * shortcut gives no value its caller uses the text, so an empty result passes except where a row
 * demands one.
 */
#include "calc/flowreport.h"
#include "calc/formulaoperand.h"
#include "calc/formulaprogram.h"
#include "calc/numbertext.h"
#include "core/error.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <random>

// A formula scanned once gives the text path's value at every point, to the bit: the same written P and t,
// the same operators in the same order.
class TestFormulaProgram : public QObject {
    Q_OBJECT

private slots:
    void writtenValueAsTheText_data();
    void writtenValueAsTheText();
    void writtenValueOfManyValues();
    void programAsTheTextPath_data();
    void programAsTheTextPath();
    void noProgram_data();
    void noProgram();
};

namespace {
// What the scanner reads from the text the run writes.
double readBack(double value) {
    return readOperand(GeneralNumberText(value, ExponentDigits::AsNeeded));
}

bool sameBits(double a, double b) {
    // Compares memory and not with ==, which would take 0.0 and -0.0 as equal and a NaN as
    // different from itself.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void compareWritten(double value) {
    const std::optional<double> written = writtenValue(value);
    if (!written)
        return; // the caller writes the text
    if (!sameBits(*written, readBack(value)))
        QFAIL(qPrintable(QStringLiteral("%1: %2, the text reads %3")
                             .arg(value, 0, 'g', 17)
                             .arg(*written, 0, 'g', 17)
                             .arg(readBack(value), 0, 'g', 17)));
}

TFormulaObject formulaOf(int type, const QString& a1, const QString& c, const QString& b, const QString& n,
                         const QString& a1c = {}) {
    TFormulaObject formula;
    formula.Formula_Type = type;
    formula.a1 = a1;
    formula.c = c;
    formula.a1c = a1c;
    formula.b = b;
    formula.n = n;
    return formula;
}
} // namespace

void TestFormulaProgram::writtenValueAsTheText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("whole") << 1440.0 << true;
    QTest::newRow("short decimal") << 2.7 << true;
    QTest::newRow("0.1 + 0.2 (17 digits)") << 0.1 + 0.2 << true;
    QTest::newRow("1/3") << 1.0 / 3 << true;
    QTest::newRow("a Chicago edge, 1440 − 1/0.35") << 1440 - 1 / 0.35 << true;
    // At 15 digits 999.9999999999999 rounds up to 1000, so the written number gains a digit before
    // the point.
    QTest::newRow("just below a power of ten") << std::nextafter(1000.0, 0.0) << true;
    QTest::newRow("just above a power of ten") << std::nextafter(1000.0, 2000.0) << true;
    QTest::newRow("nines that carry") << 99.999999999999995 << true;
    QTest::newRow("the smallest: 0.0001") << 1e-4 << true;
    QTest::newRow("just above 0.0001") << std::nextafter(1e-4, 1.0) << true;
    // Values are expected from 0.0001 inclusive up to but not including 10^15, apart from exact
    // ties.
    QTest::newRow("below 0.0001: the text") << 9e-5 << false;
    QTest::newRow("10^15: the text") << 1e15 << false;
    QTest::newRow("just below 10^15") << 999999999999999.9 << true;
    // The number has 16 digits and .125 is exact in binary, so it lies halfway between the endings
    // .12 and .13; that choice is left to the text.
    QTest::newRow("a 15th digit on an exact tie: the text") << 1234567890123.125 << false;
}

void TestFormulaProgram::writtenValueAsTheText() {
    QFETCH(double, value);
    QFETCH(bool, found);
    // compareWritten passes an empty result, so without this check a writtenValue that found
    // nothing at all would go unnoticed.
    QCOMPARE(writtenValue(value).has_value(), found);
    compareWritten(value);
}

// Values over the whole range, values of few digits, and values a rounding step beside a tie.
void TestFormulaProgram::writtenValueOfManyValues() {
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> exponent(-4, 15);
    std::uniform_int_distribution<long long> digits(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> power(-18, 0);
    for (int i = 0; i < 200000; ++i) {
        compareWritten(std::pow(10.0, exponent(random)));
        // A 15-digit integer plus a half has 5 as its sixteenth digit, such as 123456789012345.5.
        // Scaling by 10^-18 to 10^0 spreads these from about 0.0001 to 10^15, and the neighbours
        // on both sides test the rounding just off the tie.
        const double tie = (double(digits(random)) + 0.5) * std::pow(10.0, power(random));
        compareWritten(tie);
        compareWritten(std::nextafter(tie, 0.0));
        compareWritten(std::nextafter(tie, 1e300));
        compareWritten(double(i % 9973) / 7);
    }
}

void TestFormulaProgram::programAsTheTextPath_data() {
    QTest::addColumn<TFormulaObject>("formula");
    QTest::addColumn<bool>("scanned"); // whether it has a program
    QTest::newRow("q, lg (北京)") << formulaOf(4369, "2001", "0.811", "8", "0.711") << true;
    QTest::newRow("i in mm/min, lg") << formulaOf(4386, "17.969", "1.24", "18.415", "0.785") << true;
    QTest::newRow("q, ln (the constant e)") << formulaOf(0x2111, "1600", "0.7", "10", "0.75") << true;
    QTest::newRow("second style, A + C lg P") << formulaOf(0x1211, "20.1", "", "12", "0.8", "11.5") << true;
    QTest::newRow("b of 0, n of 1") << formulaOf(4386, "10", "0", "0", "1") << true;
    // "1500*(1+0.7**p)/…": the operators in the text path's own odd order, or the text path.
    QTest::newRow("no logarithm: an empty operand")
        << formulaOf(0x0111, "1500", "0.7", "6.5", "0.65") << false;
    QTest::newRow("lg P over 0") << formulaOf(4369, "2001", "0.811", "0", "0.711") << true;
}

void TestFormulaProgram::programAsTheTextPath() {
    QFETCH(TFormulaObject, formula);
    QFETCH(bool, scanned);
    const std::optional<FormulaProgram> program = FormulaProgram::of(formula);
    // A row with scanned false does not forbid a program: if there is one it is compared as well,
    // and if not the row is done.
    if (scanned)
        QVERIFY(program);
    if (!program)
        return;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> logT(-4, 3.5);
    // Below 1 the logarithm is negative and at 1 it is 0; 1/3 has no exact decimal text.
    const QList<double> periods{0.25, 1, 2, 2.7, 5, 10, 1.0 / 3, 100};
    for (double P : periods) {
        for (int i = 0; i < 3000; ++i) {
            // Edges of a Chicago storm (T − t/r), random durations and whole minutes.
            const double t =
                i % 3 == 0 ? 1440 - (i / 3) / 0.35 : (i % 3 == 1 ? std::pow(10.0, logT(random)) : i);
            // The storm edges fall below 0 once i / 3 passes 504, since 504 / 0.35 = 1440.
            if (!(t > 0))
                continue;
            double expected = 0;
            QString fault;
            try {
                expected = evaluateFormulaText(formula, P, t);
            } catch (const Error& error) {
                fault = error.message();
            }
            try {
                const std::optional<double> value = program->evaluate(P, t);
                if (!value)
                    continue;
                // If the text path threw, a value from the program is a failure, however
                // plausible.
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                QVERIFY2(sameBits(*value, expected), qPrintable(QStringLiteral("P=%1 t=%2: %3, text %4")
                                                                    .arg(P)
                                                                    .arg(t, 0, 'g', 17)
                                                                    .arg(*value, 0, 'g', 17)
                                                                    .arg(expected, 0, 'g', 17)));
            } catch (const Error& error) {
                // Both paths must fail with the same message. If the text path gave a value, fault
                // is empty and this comparison fails.
                QCOMPARE(error.message(), fault);
            }
        }
    }
}

void TestFormulaProgram::noProgram_data() {
    QTest::addColumn<TFormulaObject>("formula");
    QTest::newRow("interval variable in b") << formulaOf(4369, "2001", "0.811", "8+0.1*T", "0.711");
    QTest::newRow("empty coefficients") << formulaOf(4369, "", "", "", "");
}

// Formulas whose text changes with P and t, or that cannot be read, stay on the text path.
void TestFormulaProgram::noProgram() {
    QFETCH(TFormulaObject, formula);
    std::optional<FormulaProgram> program;
    // An Error counts as no program, so either way of declining leaves the optional empty.
    try {
        program = FormulaProgram::of(formula);
    } catch (const Error&) {
    }
    QVERIFY(!program);
}

QTEST_APPLESS_MAIN(TestFormulaProgram)
#include "tst_formulaprogram.moc"
