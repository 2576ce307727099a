/*
 * Turns coefficient texts and a type number into formula texts through BuildFormulaTexts and
 * compares what comes out: the displayed formula and the calculation formula, both read back from
 * fields of the formula object, and the panel pieces, which are the return value. The rewriting
 * into calculation text and the Chinese numbering of entries are also exercised directly, through
 * cleanCalculationText and formulaEntryText. The expected strings are exact, so a change in
 * spacing, brackets or letter case fails a row.
 */
#include "calc/formulaentrytext.h"
#include "calc/formulatexts.h"

#include <QTest>

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot it is named after, which then runs once per row. Renaming one of a pair
// without the other breaks that link.
class TestFormulaTexts : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void panelOfWorkedExample();
    void cleanUp_data();
    void cleanUp();
    void entryTexts_data();
    void entryTexts();
};

// The type is a sum of flags, written out so that a row shows what it sets: 256 is style one, 512
// style two, 4096 lg and 8192 ln. The first row adds up to 17 + 256 + 4096 = 4369, the number the
// panel test uses directly.
void TestFormulaTexts::texts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("calculation");

    QTest::newRow("q, style one, lg") << 17 + 256 + 4096 << "0.811"
                                      << "8"
                                      << "q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)"
                                      << "2011*(1+0.811*(10gP))/(t+8)^(0.711)";
    // Style two prints a1c where style one has the product of a1 and c: 2011 × 0.811 = 1630.9,
    // given here as 1631. The row's c appears in neither text.
    QTest::newRow("q, style two, lg") << 17 + 512 + 4096 << "0.811"
                                      << "8"
                                      << "q=(2011+1631lgP)/(t+8)^0.711 (L/s.ha)"
                                      << "(2011+1631*(10gP))/(t+8)^(0.711)";
    QTest::newRow("i mm/min, style one, ln") << 34 + 256 + 8192 << "0.811"
                                             << "8"
                                             << "i=2011(1+0.811lnP)/(t+8)^0.711 (mm/min)"
                                             << "2011*(1+0.811*(egP))/(t+8)^(0.711)";
    // A c of 0 drops the whole bracket with the logarithm, so P is absent although the lg flag is
    // set. The minus of b replaces the '+', giving (t-2).
    QTest::newRow("i mm/h, c 0, b -2") << 50 + 256 + 4096 << "0"
                                       << "-2"
                                       << "i=2011/(t-2)^0.711 (mm/h)"
                                       << "2011/(t-2)^(0.711)";
    QTest::newRow("style one writes '+' before b") << 17 + 256 + 4096 << "0"
                                                   << "8"
                                                   << "q=2011/(t+8)^0.711 (L/s.ha)"
                                                   << "2011/(t+8)^(0.711)";
    QTest::newRow("style one keeps b's own '+'") << 17 + 256 + 4096 << "0"
                                                 << "+8"
                                                 << "q=2011/(t+8)^0.711 (L/s.ha)"
                                                 << "2011/(t+8)^(0.711)";
    QTest::newRow("style one keeps b's own '-'") << 17 + 256 + 4096 << "0"
                                                 << "-8"
                                                 << "q=2011/(t-8)^0.711 (L/s.ha)"
                                                 << "2011/(t-8)^(0.711)";
    QTest::newRow("style two ignores b's sign") << 17 + 512 + 4096 << ""
                                                << "-8"
                                                << "q=(2011+1631lgP)/(t+-8)^0.711 (L/s.ha)"
                                                << "(2011+1631*(10gP))/(t+-8)^(0.711)";
    // Whether c is 0 is decided on its text after trimming, not on its value: " 0 " drops the
    // logarithm term, while "0.0" in the next row keeps it as 0.0lgP.
    QTest::newRow("c with spaces around 0 counts as 0") << 17 + 256 + 4096 << " 0 "
                                                        << "8"
                                                        << "q=2011/(t+8)^0.711 (L/s.ha)"
                                                        << "2011/(t+8)^(0.711)";
    QTest::newRow("c 0.0 is not 0") << 17 + 256 + 4096 << "0.0"
                                    << "8"
                                    << "q=2011(1+0.0lgP)/(t+8)^0.711 (L/s.ha)"
                                    << "2011*(1+0.0*(10gP))/(t+8)^(0.711)";
    // 0x2 + 0x30 = 50, the same number as in the "c 0, b -2" row. 0x30 holds both 0x10 and 0x20,
    // and mm/h then wins over the mm/min that 34 (0x22) gives.
    QTest::newRow("i with both unit bits is mm/h") << 0x2 + 0x30 + 256 + 4096 << "0"
                                                   << "8"
                                                   << "i=2011/(t+8)^0.711 (mm/h)"
                                                   << "2011/(t+8)^(0.711)";
    // Without a style flag the display keeps its left side and unit around nothing, and the
    // calculation text is empty.
    QTest::newRow("no style gives no formula") << 17 + 4096 << "0.811"
                                               << "8"
                                               << "q= (L/s.ha)"
                                               << "";
    QTest::newRow("no logarithm bit leaves a bad product") << 17 + 256 << "0.811"
                                                           << "8"
                                                           << "q=2011(1+0.811P)/(t+8)^0.711 (L/s.ha)"
                                                           << "2011*(1+0.811**p)/(t+8)^(0.711)";
}

// Every row shares a1, a1c and n. Since a1c is set for style one too, a 1631 in a style one text
// would show that the wrong coefficient was taken. QCOMPARE leaves the function on a mismatch, so
// a wrong display text hides the result for the calculation text.
void TestFormulaTexts::texts() {
    QFETCH(int, type);
    QFETCH(QString, c);
    QFETCH(QString, b);
    QFETCH(QString, display);
    QFETCH(QString, calculation);
    TFormulaObject formula;
    formula.Formula_Type = type;
    formula.a1 = "2011";
    formula.c = c;
    formula.a1c = "1631";
    formula.b = b;
    formula.n = "0.711";
    BuildFormulaTexts(formula);
    QCOMPARE(formula.A_显示公式, display);
    QCOMPARE(formula.A_计算公式, calculation);
}

// The panel gets the fraction in pieces: the exponent stands apart from the denominator and
// without the brackets that the calculation text puts around it.
void TestFormulaTexts::panelOfWorkedExample() {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = "2011";
    formula.c = "0.811";
    formula.b = "8";
    formula.n = "0.711";
    const PanelTexts panel = BuildFormulaTexts(formula);
    QCOMPARE(panel.left, "q=");
    QCOMPARE(panel.numerator, "2011(1+0.811lgP)");
    QCOMPARE(panel.denominator, "(t+8)");
    QCOMPARE(panel.exponent, "0.711");
    QCOMPARE(panel.unit, "(L/s.ha)");

    // Rebuilt from the coefficients each time, never edited in place.
    formula.A_计算公式 = "2011*(1+0.811*(10g2))/(10+8)^(0.711)";
    // The text assigned above has P and t already replaced by 2 and 10. This second call must
    // bring both letters back, otherwise a later evaluation would still use the old values.
    BuildFormulaTexts(formula);
    QCOMPARE(formula.A_计算公式, "2011*(1+0.811*(10gP))/(t+8)^(0.711)");
}

void TestFormulaTexts::cleanUp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A '*' goes between a digit and the '(' after it. In "2((3))" the second bracket follows a
    // bracket, not a digit, so it gets none.
    QTest::newRow("digit before '(' is a product") << "3(2)"
                                                   << "3*(2)";
    QTest::newRow("each '(' gets one '*'") << "2((3))"
                                           << "2*((3))";
    // A P directly after a digit becomes a product with a small p. In a logarithm the letter comes
    // out as a capital, as the LNp row shows.
    QTest::newRow("P in a coefficient") << "0.8P"
                                        << "0.8*p";
    QTest::newRow("ln in any case") << "LNp"
                                    << "(egP)";
}

void TestFormulaTexts::cleanUp() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cleanCalculationText(text), expected);
}

// The rows sit where the Chinese numeral changes form: 10 is 十 with no 一 before it, 20 is 二十 with
// nothing after it, and 21 adds the unit digit again.
void TestFormulaTexts::entryTexts_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 1 << "公式一 标题";
    QTest::newRow("tenth") << 10 << "公式十 标题";
    QTest::newRow("eleventh") << 11 << "公式十一 标题";
    QTest::newRow("twentieth") << 20 << "公式二十 标题";
    QTest::newRow("twenty-first") << 21 << "公式二十一 标题";
    QTest::newRow("thirty-fifth") << 35 << "公式三十五 标题";
    QTest::newRow("ninety-ninth") << 99 << "公式九十九 标题";
}

void TestFormulaTexts::entryTexts() {
    QFETCH(int, position);
    QFETCH(QString, expected);
    QCOMPARE(formulaEntryText(position, QStringLiteral("标题")), expected);
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFormulaTexts)
#include "tst_formulatexts.moc"
