/*
 * Checks that a CompiledFormula gives what the slower route gives, where P and t are written into
 * the calculation text and that text is evaluated. Both routes run through outcomeOf, which turns
 * a result or a thrown Error into an Outcome, and the two Outcomes are then compared. The formula
 * slots compile once and evaluate over a grid of P and t taken from Values, with odd numbers among
 * them. A separate slot checks the number shortcuts, comparing the value computed for a written
 * number with the value read back from its text.
 */
#include "calc/compiledformula.h"
#include "calc/formulaoperand.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/tformula.h"
#include "calc/writtenvalue.h"
#include "core/error.h"

#include <QRandomGenerator>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

// Makes the type known to Qt's meta-type system, so that a test data column can hold it and QFETCH
// can take it out again. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(TFormulaObject)

namespace {
// A value to the last bit, or the error message: what a caller of either path sees.
struct Outcome {
    bool failed = false;
    double value = 0;
    QString message;

    bool operator==(const Outcome& other) const {
        // Once either side has failed, value means nothing and is left out. A failure equals only
        // another failure with the same message, so a route that fails for a different reason
        // counts as a mismatch.
        if (failed || other.failed)
            return failed == other.failed && message == other.message;
        // Comparing bytes tells 0.0 from -0.0, which == would call equal. NaN needs its own test,
        // because two NaNs may differ in their bits and still be the same result here.
        return std::memcmp(&value, &other.value, sizeof value) == 0 ||
               (std::isnan(value) && std::isnan(other.value));
    }
    // Seventeen significant digits are enough to tell any two finite doubles apart, so a mismatch
    // in the last bit is visible in the failure text.
    QString text() const {
        return failed ? QStringLiteral("error \"%1\"").arg(message) : QString::number(value, 'g', 17);
    }
};

// Runs a callable that returns a double. Only Error becomes part of the outcome; an exception of
// another type passes through and is not taken for an ordinary formula error.
template <typename Evaluate> Outcome outcomeOf(Evaluate evaluate) {
    Outcome outcome;
    try {
        outcome.value = evaluate();
    } catch (const Error& error) {
        outcome.failed = true;
        outcome.message = error.message();
    }
    return outcome;
}

// The single run's way: the values written into the text, the text evaluated.
Outcome textPath(const QString& calculation, double P, double t) {
    // A fresh TFormula for each call keeps anything left from one pair of values out of the next.
    return outcomeOf([&] { return TFormula().Calc(calculationWithValues(calculation, P, t)); });
}

Outcome compiledPath(const CompiledFormula& formula, double P, double t) {
    return outcomeOf([&] { return formula.evaluate(P, t); });
}

// The four coefficients are all strings, so the compiler cannot notice two of them swapped. The
// order is a1, c, b, n, and fields not set here keep their defaults.
TFormulaObject styleOneFormula(const QString& a1, const QString& c, const QString& b, const QString& n,
                               int type) {
    TFormulaObject formula;
    formula.Formula_Type = type;
    formula.a1 = a1;
    formula.c = c;
    formula.b = b;
    formula.n = n;
    return formula;
}

// Values over twenty-six decades with all seventeen digits, and short ones that round to five decimals.
QList<double> manyValues() {
    // The fixed seed gives the same sequence on each run, so a value that fails once can be met
    // again.
    QRandomGenerator random(19);
    QList<double> values;
    // The exponent runs from -6 to just under 20 and the factor from 1 to just under 2, giving
    // values from 1e-6 to about 2e20.
    for (int i = 0; i < 20000; ++i)
        values << std::pow(10.0, random.bounded(26.0) - 6) * (1 + random.generateDouble());
    // The first value has up to six decimals, so a last digit of 5, as in 12.345675, sits at a tie
    // when rounded to five. The second adds 5e-6, half a unit of the fifth decimal, to a number
    // below 0.1.
    for (int i = 0; i < 2000; ++i)
        values << double(random.bounded(100000000)) / 1e6 << double(random.bounded(1000000)) / 1e7 + 5e-6;
    // 0.000005 is half of the fifth decimal and the number after it lies just below that half.
    // Rounding 9.999995 or 99999.999995 upwards carries through all the nines and lengthens the
    // whole part.
    values << 0.5 << 0.000005 << 0.0000049999999999999996 << 9.999995 << 99999.999995 << 1e-4 << 1e15 << 1e22;
    // Rounding to 15 digits on and next to a tie, and a carry to a 16th digit.
    values << 123456789012345.5 << 123456789012344.5 << std::nextafter(123456789012345.5, 0.0)
           << std::nextafter(123456789012345.5, 1e300) << 999999999999999.6 << 99999999999999.96
           << 0.99999999999999994 << 1.0 / 3 << 2.0 / 3 << 0.1 + 0.2 << 1e22 / 3;
    // Whole numbers of 16 digits are written with 15 too.
    values << 1013197445922947.0 << 4503599627370497.0 << 1e15 + 1;
    // Values just beside 15-digit decimals, whose scaled fraction lies near 0 or 1.
    for (int i = 0; i < 2000; ++i) {
        // At most eight decimals, from 1 to just under 11, so the number is short in decimal. Its
        // two neighbouring doubles need more than 15 digits to be told from it.
        const double decimal = double(random.bounded(1000000000)) / 1e8 + 1;
        values << std::nextafter(decimal, 0.0) << std::nextafter(decimal, 100.0);
    }
    return values;
}

// Round, non-round, written with 15+ digits, tiny (an "E-" text), huge, zero, negative and not finite.
const QList<double> Values{1,
                           2,
                           10,
                           0.5,
                           3.7,
                           1.0 / 3,
                           0.1 + 0.2,
                           2.0000000000000004,
                           1e-4,
                           9.99e-5,
                           1e-7,
                           0,
                           -1,
                           -0.5,
                           1e15,
                           1.5e20,
                           123456789012345.6,
                           4503599627370497.0,
                           DBL_MAX,
                           1.7976931348623155e308,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row.
class TestCompiledFormula : public QObject {
    Q_OBJECT

private slots:
    // The column names and types have to agree with the QFETCH calls in sameAsTextPath. The second
    // column says whether the calculation is expected to compile, not whether it is valid: "P+"
    // and the empty text are marked true, and whatever they yield must be the same on both routes.
    void sameAsTextPath_data() {
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<bool>("compiled");
        QTest::newRow("worked example") << "2011*(1+0.811*(10gP))/(t+8)^(0.711)" << true;
        QTest::newRow("style two, natural log") << "(1600+1200*(egP))/(t+7)^(0.68)" << true;
        QTest::newRow("lower-case letters") << "167*(1+0.8*(10gp))/(T+10)^(0.7)" << true;
        QTest::newRow("variable alone") << "P" << true;
        QTest::newRow("variable in parentheses") << "(t)" << true;
        QTest::newRow("variable between spaces") << " P + t " << true;
        QTest::newRow("no variables") << "2+3*4" << true;
        QTest::newRow("power of a variable") << "P^t" << true;
        QTest::newRow("logarithm to the base t") << "tgP" << true;
        QTest::newRow("division by a variable") << "1/P" << true;
        QTest::newRow("subtraction to a negative base") << "(P-5)^(0.5)" << true;
        QTest::newRow("two operands without operator") << "2(P)" << true;
        QTest::newRow("stray ')'") << "P+t)" << true;
        QTest::newRow("unmatched '('") << "(P+t" << true;
        QTest::newRow("operator short of operands") << "P+" << true;
        QTest::newRow("lone operator") << "+" << true;
        // Two things can go wrong here: the logarithm of a number that is not positive, and the
        // unknown operand x. As messages are compared, both routes have to report the same one for
        // each P. At P -1 the logarithm is of 1, so x is what remains to fail.
        QTest::newRow("unknown operand after a failing logarithm") << "10g(0-P)+x" << true;
        // 1e999 is beyond the largest double, about 1.8e308, so this row fixes how an out-of-range
        // literal is treated.
        QTest::newRow("literal too large") << "P*1e999" << true;
        QTest::newRow("only spaces") << "  " << true;
        QTest::newRow("empty") << "" << true;
        // A constant operand is taken by its operator: on either side, before a failing operand, twice over.
        QTest::newRow("constant left of a subtraction") << "5-(P*t)" << true;
        QTest::newRow("constant to a variable power") << "2^(0-P)" << true;
        QTest::newRow("integral constant power") << "(P-t)^2" << true;
        QTest::newRow("constant over a difference") << "3/(P-t)" << true;
        QTest::newRow("constant before an unknown operand") << "2*x+P" << true;
        QTest::newRow("constants one after another") << "P-2-3*4" << true;
        // This row and the three after it are expected not to compile. They still go through the
        // full comparison, so evaluate must match the text route for them as well.
        QTest::newRow("letter joined with digits") << "2P+t" << false;
        QTest::newRow("letter joined across a space") << "P 2" << false;
        QTest::newRow("two letters in one operand") << "Pt" << false;
        QTest::newRow("a coefficient placeholder typed in") << QStringLiteral("\uE000+P") << false;
    }

    // Every pair of values, to the last bit or to the message.
    void sameAsTextPath() {
        QFETCH(QString, calculation);
        QFETCH(bool, compiled);
        const CompiledFormula formula = CompiledFormula::compile(calculation);
        // Without this check a calculation that stopped compiling could go unnoticed, since
        // evaluate is expected to give matching results for uncompiled ones too.
        QCOMPARE(formula.isCompiled(), compiled);
        for (double P : Values) {
            for (double t : Values) {
                const Outcome expected = textPath(calculation, P, t);
                const Outcome actual = compiledPath(formula, P, t);
                // The 22 entries of Values make 484 pairs for each row. QFAIL leaves the slot at
                // the first mismatch and names the pair, which the row's name alone would not
                // tell.
                if (!(actual == expected))
                    QFAIL(qPrintable(QStringLiteral("P=%1 t=%2: compiled %3, text path %4")
                                         .arg(P, 0, 'g', 17)
                                         .arg(t, 0, 'g', 17)
                                         .arg(actual.text(), expected.text())));
            }
        }
    }

    // The values written texts read back as, without the texts.
    void writtenValues() {
        for (double value : manyValues()) {
            for (double v : {value, -value}) {
                const QString general = GeneralNumberText(v, ExponentDigits::AsNeeded);
                // NaN stands for "no value worked out" and is accepted only if the text holds a
                // minus sign, either in front of the number or in its exponent. The results are
                // compared as 17-digit texts because QCOMPARE on doubles allows a small relative
                // difference.
                if (const double written = generalWrittenValue(v); !std::isnan(written))
                    QCOMPARE(QString::number(written, 'g', 17),
                             QString::number(readOperand(general), 'g', 17));
                else
                    QVERIFY2(general.contains(u'-'), qPrintable(general));
                const QString fixed = FixedNumberText(v);
                // The same agreement for the fixed form: a value must equal what readOperand gets
                // from the text, and NaN is allowed only for a text with a minus sign.
                if (const double written = fixedWrittenValue(v); !std::isnan(written))
                    QCOMPARE(QString::number(written, 'g', 17), QString::number(readOperand(fixed), 'g', 17));
                else
                    QVERIFY2(fixed.contains(u'-'), qPrintable(fixed));
            }
        }
    }

    void formulaSameAsTextPath_data() {
        QTest::addColumn<TFormulaObject>("formula");
        QTest::newRow("plain style one") << styleOneFormula("2011", "0.811", "8", "0.711", 4369);
        QTest::newRow("c of 0") << styleOneFormula("167*12.5", "0", "-3", "0.7", 8465);
        QTest::newRow("negative b") << styleOneFormula("1600", "0.6", "-2.5", "0.68", 4369);
        // Interval variables: worked out at P and written with five decimals before the formula is built.
        QTest::newRow("interval variables") << styleOneFormula(
            "167*(67.931-10.040LN(P-0.378))", "0", "31.178-1.281LN(P-0.836)", "0.986-0.106LN(P-0.247)", 8465);
        // P-2 becomes 0 only once P is known, and Values contains 2, so the case of a zero c has
        // to be recognised during evaluation and not just when compiling.
        QTest::newRow("interval c that is 0 at P 2") << styleOneFormula("2000", "P-2", "8", "0.7", 4369);
        // At P 10 this b is -5 and at P 2 it is 3, so one compiled formula has to handle both
        // signs.
        QTest::newRow("interval b that turns negative") << styleOneFormula("2000", "0.8", "5-P", "0.7", 4369);
        // Here a1 depends on t instead of P. The ten decimals of n would reveal a difference in
        // how many digits the two routes use.
        QTest::newRow("interval a1 and t") << styleOneFormula("1000+T", "0.5", "8", "0.6123456789", 4369);
        // At P 2 this a1 is 400, at P 10 it is -2000.
        QTest::newRow("interval a1 that turns negative")
            << styleOneFormula("1000-300*P", "0.5", "8", "0.6", 4369);
        QTest::newRow("interval n with lg") << styleOneFormula("2000", "0.7", "8", "0.7+0.01LG(P)", 4369);
        QTest::newRow("interval letter joined with digits")
            << styleOneFormula("2000", "0.7", "8", "0.7P", 4369);
        QTest::newRow("no style") << styleOneFormula("2000", "0.7", "P", "0.7", 0x11);
        QTest::newRow("a coefficient placeholder typed in")
            << styleOneFormula(QStringLiteral("2000\uE003"), "0.7", "8", "0.7", 4369);
    }

    void formulaSameAsTextPath() {
        QFETCH(TFormulaObject, formula);
        // This overload takes the coefficients, not a finished calculation. The slot does not ask
        // isCompiled, so a row states only that the results agree.
        const CompiledFormula compiled = CompiledFormula::compile(formula);
        for (double P : Values) {
            for (double t : Values) {
                const Outcome expected = outcomeOf([&] { return evaluateFormulaText(formula, P, t); });
                const Outcome actual = compiledPath(compiled, P, t);
                if (!(actual == expected))
                    QFAIL(qPrintable(QStringLiteral("P=%1 t=%2: compiled %3, text path %4")
                                         .arg(P, 0, 'g', 17)
                                         .arg(t, 0, 'g', 17)
                                         .arg(actual.text(), expected.text())));
            }
        }
    }

    // The run leaves the values written into the formula's calculation text; compiling starts from the
    // coefficients again and leaves the formula as it was.
    void compilesFromTheCoefficients() {
        TFormulaObject formula;
        formula.Formula_Type = 4369;
        formula.a1 = QStringLiteral("2011");
        formula.c = QStringLiteral("0.811");
        formula.b = QStringLiteral("8");
        formula.n = QStringLiteral("0.711");
        // A text with P 2 and t 10 already written in, as a run leaves it. It has no variables
        // left, so compiling it would give the same number for every pair.
        formula.A_计算公式 = QStringLiteral("2011*(1+0.811*(10g2))/(10+8)^(0.711)");
        const CompiledFormula compiled = CompiledFormula::compile(formula);
        QCOMPARE(formula.A_计算公式, QStringLiteral("2011*(1+0.811*(10g2))/(10+8)^(0.711)"));
        QVERIFY(compiled.isCompiled());
        // BuildFormulaTexts works on a copy, leaving the formula that was compiled as it was.
        TFormulaObject built = formula;
        BuildFormulaTexts(built);
        // Of these nine pairs only P 2 with t 10 would agree with the stale text, so the other
        // eight show that the coefficients were used.
        for (double P : {1.0, 2.0, 5.5})
            for (double t : {5.0, 10.0, 17.25})
                QCOMPARE(compiledPath(compiled, P, t).text(), textPath(built.A_计算公式, P, t).text());
    }
};

// Runs the slots without needing a display. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCompiledFormula)
#include "tst_compiledformula.moc"
