/*
 * Pins down how numbers become text and how text becomes numbers. One group of tests covers the
 * formatters: general, fixed, shortest, significant digits and a set count of decimals. The others
 * cover rounding to a number of decimals, strict parsing of a decimal, and the hint shown for text
 * that is not a plain number. Expected values are literal strings or doubles in data tables, so
 * each row states one rule of the format.
 */
#include "calc/decimaltext.h"
#include "calc/numbertext.h"

#include <QLocale>
#include <QTest>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void generalText_data();
    void generalText();
    void fixedText_data();
    void fixedText();
    void policyText_data();
    void policyText();
    void roundHalfUp_data();
    void roundHalfUp();
    void decimal_data();
    void decimal();
    void numberHint_data();
    void numberHint();
};

// Both columns come from the same value and differ only in the exponent: the report form pads it
// to at least three digits, the formula form does not. Rows without an exponent therefore read the
// same in both.
void TestNumberText::generalText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("formula");

    QTest::newRow("integer") << 2.0 << "2"
                             << "2";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    QTest::newRow("decimals") << 2.5 << "2.5"
                              << "2.5";
    QTest::newRow("negative") << -7.5 << "-7.5"
                              << "-7.5";
    QTest::newRow("15 significant digits") << 320.46524128374421 << "320.465241283744"
                                           << "320.465241283744";
    // Fifteen significant digits leave fourteen after the point here. The dropped 6 raises the
    // last kept digit, so ...345 becomes ...346.
    QTest::newRow("16 significant digits round to 15") << 1.234567890123456 << "1.23456789012346"
                                                       << "1.23456789012346";
    QTest::newRow("rounding carries into a new digit") << 9.9999999999999995 << "10"
                                                       << "10";
    QTest::newRow("binary noise is dropped") << 0.1 + 0.2 << "0.3"
                                             << "0.3";
    QTest::newRow("0.0001 is still fixed") << 0.0001 << "0.0001"
                                           << "0.0001";
    // The switch to scientific form lies just below 0.0001. 0.00001 becomes 1E-005 in a report and
    // 1E-5 in a formula.
    QTest::newRow("below 0.0001 is scientific") << 0.00001 << "1E-005"
                                                << "1E-5";
    QTest::newRow("scientific with digits") << 0.000015 << "1.5E-005"
                                            << "1.5E-5";
    QTest::newRow("15 integer digits are fixed") << 123456789012345.0 << "123456789012345"
                                                 << "123456789012345";
    // Fifteen integer digits still fit the precision and stay fixed, while 1e15 needs sixteen and
    // changes form. A positive exponent is written without a plus sign.
    QTest::newRow("16 integer digits are scientific") << 1e15 << "1E015"
                                                      << "1E15";
    QTest::newRow("large exponent") << 1e20 << "1E020"
                                    << "1E20";
    // An exponent that already has three digits needs no padding, so the two forms agree again.
    QTest::newRow("three-digit exponent") << -2.5e-300 << "-2.5E-300"
                                          << "-2.5E-300";
}

void TestNumberText::generalText() {
    QFETCH(double, value);
    QFETCH(QString, report);
    QFETCH(QString, formula);
    QCOMPARE(GeneralNumberText(value, ExponentDigits::AtLeastThree), report);
    QCOMPARE(GeneralNumberText(value, ExponentDigits::AsNeeded), formula);
}

void TestNumberText::fixedText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer") << 2150.0 << "2150";
    QTest::newRow("trailing zeros go") << 8.75 << "8.75";
    // Rounding to five decimals gives 0.83010, and the trailing zero is then removed, which leaves
    // four.
    QTest::newRow("five decimals kept") << 0.830103 << "0.8301";
    QTest::newRow("half rounds away from zero") << 0.000015 << "0.00002";
    QTest::newRow("half rounds away from zero when negative") << -0.000015 << "-0.00002";
    // Rounding carries through all the nines to 10.00000. The zeros and the point are then
    // dropped, but the 0 of the integer part must stay.
    QTest::newRow("carry into the integer") << 9.999996 << "10";
    // 0.000004 is less than half of the fifth decimal, so it rounds to 0.00000 and is written as a
    // bare 0.
    QTest::newRow("too small is zero") << 0.000004 << "0";
    QTest::newRow("no grouping") << 1234567.0 << "1234567";
    // This format never changes to scientific form, however long the integer part becomes.
    QTest::newRow("no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestNumberText::fixedText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FixedNumberText(value), expected);
}

// Selects which of the three formatters a row of policyText calls, so that one table can serve
// them all.
enum class Policy { Shortest, Significant, Decimals };
// Lets Qt keep a Policy in a QVariant-style table column. It has to stand at file scope and before
// addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(Policy)

void TestNumberText::policyText_data() {
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<double>("value");
    // The shortest form takes no digit count, so its rows carry a 0 that is not used.
    QTest::addColumn<int>("digits"); // significant digits or decimals
    QTest::addColumn<QString>("expected");

    QTest::newRow("shortest integer") << Policy::Shortest << 2.0 << 0 << "2";
    // Shortest means the fewest digits that read back as the same double. 0.1 + 0.2 is not the
    // double 0.3, so all 17 digits are needed, whereas 12 significant digits give 0.3.
    QTest::newRow("shortest keeps binary noise")
        << Policy::Shortest << 0.1 + 0.2 << 0 << "0.30000000000000004";
    QTest::newRow("shortest small value") << Policy::Shortest << 1e-5 << 0 << "1e-05";
    QTest::newRow("shortest large value") << Policy::Shortest << 1e20 << 0 << "1e+20";
    QTest::newRow("shortest no grouping") << Policy::Shortest << -1234567.25 << 0 << "-1234567.25";
    QTest::newRow("12 digits drop binary noise") << Policy::Significant << 0.1 + 0.2 << 12 << "0.3";
    QTest::newRow("12 digits of a product") << Policy::Significant << 0.35 * 1440 << 12 << "504";
    // Seven of the twelve digits are used up before the point, which leaves five decimals.
    QTest::newRow("12 digits round") << Policy::Significant << 1234567.891234567 << 12 << "1234567.89123";
    QTest::newRow("12 digits small value") << Policy::Significant << 0.00001 << 12 << "1e-05";
    QTest::newRow("15 digits") << Policy::Significant << 0.1 + 0.2 << 15 << "0.3";
    QTest::newRow("3 digits") << Policy::Significant << 0.0123456 << 3 << "0.0123";
    // The number has four integer digits and only three may be shown, so the form becomes
    // scientific: 1.23e+03.
    QTest::newRow("3 digits exponent") << Policy::Significant << 1234.0 << 3 << "1.23e+03";
    QTest::newRow("decimals pad") << Policy::Decimals << 2.5 << 3 << "2.500";
    QTest::newRow("decimals round") << Policy::Decimals << 12.34567 << 4 << "12.3457";
    QTest::newRow("decimals no grouping") << Policy::Decimals << 1234567.0 << 2 << "1234567.00";
    // The value rounds to zero at three decimals but keeps its minus sign, and the zeros stay
    // because this format pads.
    QTest::newRow("decimals keep the sign of zero") << Policy::Decimals << -0.0001 << 3 << "-0.000";
}

// The texts go into files and other programs read them: a user's locale changes nothing.
void TestNumberText::policyText() {
    QFETCH(Policy, policy);
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    // German writes a decimal comma and groups thousands with points, so a formatter that followed
    // the default locale would fail the rows with a fraction.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = policy == Policy::Shortest      ? shortestText(value)
                         : policy == Policy::Significant ? significantText(value, digits)
                                                         : decimalsText(value, digits);
    // Reset before the comparison, because QCOMPARE returns from the function on a mismatch and
    // would otherwise leave the German default in place for the tests that follow.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, expected);
}

// The expected values follow from adding a half at the last kept place and cutting off the rest:
// 320.4656 × 1000 + 0.5 = 320466.1, cut to 320466, gives 320.466.
void TestNumberText::roundHalfUp_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("q up") << 320.4656 << 3 << 320.466;
    QTest::newRow("q down") << 320.4654 << 3 << 320.465;
    QTest::newRow("Q up") << 10.4151 << 2 << 10.42;
    QTest::newRow("Q down") << 10.4149 << 2 << 10.41;
    QTest::newRow("half goes up") << 2.5 << 0 << 3.0;
    // By the same steps -2.7 + 0.5 = -2.2, which is cut to -2.
    QTest::newRow("negative is cut toward zero") << -2.7 << 0 << -2.0;
}

void TestNumberText::roundHalfUp() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // For doubles QCOMPARE allows a relative difference of about 1e-12, so the last bit lost when
    // scaling back down by a power of ten does not fail a row.
    QCOMPARE(RoundHalfUp(value, decimals), expected);
}

// The whole text must be a number, apart from spaces around it. Rows marked invalid carry 0.0 only
// to fill the column; it is not compared.
void TestNumberText::decimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "2" << true << 2.0;
    QTest::newRow("spaces around") << " 2.5 " << true << 2.5;
    QTest::newRow("signs") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("no integer digits") << ".5" << true << 0.5;
    QTest::newRow("no decimal digits") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1.5E-2" << true << 0.015;
    // Zero is a valid result, distinct from the empty optional that bad text gives. A caller that
    // needs a positive number has to check for that itself.
    QTest::newRow("zero is accepted") << "0" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("condition operator left over") << "=10" << false << 0.0;
    QTest::newRow("unit after the number") << "10年" << false << 0.0;
    QTest::newRow("decimal comma") << "2,5" << false << 0.0;
    // Text that names infinity and text whose value overflows, such as 1e400, are both refused, so
    // neither turns into an infinite result.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("beyond the double range") << "1e400" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
}

void TestNumberText::decimal() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> value = parseDecimal(text);
    // Comes before the dereference below: if the optional is empty for a valid row, QCOMPARE
    // returns here and *value is not reached.
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(*value, expected);
}

// The one hint the storage and sponge refusals (fields, options, cells of a file) add after the text.
void TestNumberText::numberHint_data() {
    // A text can have several faults but gets one hint. The rows fix the order: a comma comes
    // before full-width digits, and both come before a percent sign or a unit.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    const QString comma = QStringLiteral("（小数点应为“.”，不用逗号）");
    const QString fullWidth = QStringLiteral("（数字应为半角）");
    const QString unit = QStringLiteral("（只填数字，不带单位）");
    const QString percent = QStringLiteral("（只填数字，不带 %）");
    QTest::newRow("decimal comma") << "1,5" << comma;
    // The full-width comma is reported as a comma, not as a full-width character, since changing
    // its width alone would still leave no decimal point.
    QTest::newRow("full-width comma") << QStringLiteral("1，5") << comma;
    QTest::newRow("comma before percent") << "75,5%" << comma;
    QTest::newRow("full-width digits") << QStringLiteral("１２.５") << fullWidth;
    QTest::newRow("full-width point") << QStringLiteral("0．9") << fullWidth;
    QTest::newRow("full-width before percent") << QStringLiteral("２５%") << fullWidth;
    QTest::newRow("unit") << "500L/s" << unit;
    QTest::newRow("unit after a space") << " 12 mm " << unit;
    QTest::newRow("percent") << "25.3%" << percent;
    // A full-width percent sign after ordinary digits counts as a percent sign. The full-width
    // hint is for digits and the point.
    QTest::newRow("full-width percent") << QStringLiteral("75％") << percent;
    // No hint is given when the text does not begin as a number, is empty, or is already a plain
    // number.
    QTest::newRow("a word") << "abc" << QString();
    QTest::newRow("an expression") << "=10" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("a number") << "12.5" << QString();
}

void TestNumberText::numberHint() {
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QCOMPARE(numberTextHint(text), hint);
}

// As these tests use only core classes and no widgets, the main function without a GUI is enough.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
