/*
 * Follows what a user states about a formula from typed text to the printed report. Table-driven
 * slots check the conversion between range ends and validity text, the editing of an existing
 * text, the messages for bad input, and the taking over of a return period from a condition. Two
 * further slots use whole lines of the user-formula file: one writes a formula and reads it back,
 * the other reads a line and runs the calculation with it. Ranges travel as four optional ends,
 * with -1 standing for an absent one in the tables.
 */
#include "calc/formulainfo.h"
#include "catalogue/formulaloading.h"
#include "catalogue/userformulalines.h"
#include "runfixture.h"

#include <QTest>

// What a user states of a formula of their own: title, source and ranges, checked, kept in the user-formula
// file's optional fields, and reported as a catalogue formula's are.
class TestFormulaInfo : public QObject {
    Q_OBJECT

private slots:
    void rangesText_data();
    void rangesText();
    void changedRows_data();
    void changedRows();
    void faults_data();
    void faults();
    void pastedPeriodIsKept_data();
    void pastedPeriodIsKept();
    void fileRoundTrip();
    void reportStatesSourceAndRanges();
};

using Ends = QList<double>; // P low, P high, t low, t high; -1: not stated

namespace {
// Any negative number becomes an absent end, so the tables cannot express a negative bound; 0
// would count as stated.
std::optional<double> end(double value) {
    return value < 0 ? std::nullopt : std::optional<double>(value);
}
// Reads four elements without checking the length, so each row has to give all four, with -1 where
// nothing is stated.
StatedRanges rangesOf(const Ends& ends) {
    return {end(ends[0]), end(ends[1]), end(ends[2]), end(ends[3])};
}
} // namespace

void TestFormulaInfo::rangesText_data() {
    QTest::addColumn<Ends>("ends");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("representable");
    QTest::newRow("all four") << Ends{2, 100, 5, 1440} << "P≥2|P≤100|T≥5|T≤1440" << true;
    // Equal ends are written as one equality: low 2 and high 2 give "P=2", not "P≥2|P≤2", and
    // reading the text gives both ends back.
    QTest::newRow("one P") << Ends{2, 2, -1, -1} << "P=2" << true;
    QTest::newRow("lower ends only") << Ends{0.25, -1, 5, -1} << "P≥0.25|T≥5" << true;
    QTest::newRow("nothing stated") << Ends{-1, -1, -1, -1} << "" << true;
    // The four ends are inclusive, so "T>5" has no place among them. Reading it gives no ends at
    // all, and representable tells the caller that something was left out.
    QTest::newRow("a strict bound is not shown by the rows") << Ends{-1, -1, -1, -1} << "T>5" << false;
}

void TestFormulaInfo::rangesText() {
    QFETCH(Ends, ends);
    QFETCH(QString, text);
    QFETCH(bool, representable);
    // The leading :: is needed because QFETCH has just declared a local variable with the same
    // name as the function.
    QCOMPARE(::representable(text), representable);
    QVERIFY(statedRangesOf(text) == rangesOf(ends));
    // Writing back is checked only where the ends hold the whole text. For "T>5" they are empty
    // and could not produce it again.
    if (representable)
        QCOMPARE(statedRangesText(rangesOf(ends)), text);
}

void TestFormulaInfo::changedRows_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<Ends>("typed");
    QTest::addColumn<QString>("validity");
    // The strict bound cannot be shown among the ends, so t is absent in what was typed. As this
    // equals what the original text reads as, the text has to stay whole, "T>5" included.
    QTest::newRow("unchanged keeps the text") << "P≥2|P≤100|T>5" << Ends{2, 100, -1, -1} << "P≥2|P≤100|T>5";
    // P and t are handled separately: changing the upper P from 100 to 50 rewrites the P part,
    // while "T>5" stays although no t was typed.
    QTest::newRow("P changed keeps the t part") << "P≥2|P≤100|T>5" << Ends{2, 50, -1, -1} << "P≥2|P≤50|T>5";
    // Once a t end is typed, the old t part is replaced as a whole, so "T>5" gives way to the two
    // inclusive bounds and "P≥2" remains.
    QTest::newRow("t typed over a strict bound") << "P≥2|T>5" << Ends{2, -1, 5, 1440} << "P≥2|T≥5|T≤1440";
    QTest::newRow("everything cleared") << "P=2" << Ends{-1, -1, -1, -1} << "";
    QTest::newRow("a new range") << "" << Ends{1, 10, -1, -1} << "P≥1|P≤10";
}

void TestFormulaInfo::changedRows() {
    QFETCH(QString, original);
    QFETCH(Ends, typed);
    QFETCH(QString, validity);
    // The original text is passed along with the new ends because the ends alone cannot tell a
    // cleared bound from one that could not be shown.
    QCOMPARE(changedValidity(original, rangesOf(typed)), validity);
}

void TestFormulaInfo::faults_data() {
    QTest::addColumn<QStringList>("texts"); // title, source, P low, P high, t low, t high
    // The field is held as a plain int so that -1 can mean that no fault is expected.
    QTest::addColumn<int>("field");         // -1: none
    QTest::addColumn<QString>("message");
    QTest::newRow("all stated") << QStringList{"南宁公式", "南住建〔2015〕号", "2", "100", "5", "1440"} << -1
                                << "";
    // A range text made up of a space counts as blank and is not reported as a bad number.
    QTest::newRow("blanks state nothing") << QStringList{"", "", " ", "", "", ""} << -1 << "";
    // The limit itself is allowed and one more is not. The character used takes three bytes in
    // UTF-8 but one QChar, so 60 counts characters and not bytes.
    QTest::newRow("title at its limit") << QStringList{QString(60, u'题'), "", "", "", "", ""} << -1 << "";
    QTest::newRow("title too long") << QStringList{QString(61, u'题'), "", "", "", "", ""}
                                    << int(FormulaInfoField::Title) << "标题最多 60 个字符（输入了 61 个）";
    QTest::newRow("source too long") << QStringList{"", QString(301, u'x'), "", "", "", ""}
                                     << int(FormulaInfoField::Source)
                                     << "出处最多 300 个字符（输入了 301 个）";
    QTest::newRow("P not a number") << QStringList{"", "", "两年", "", "", ""} << int(FormulaInfoField::PLow)
                                    << "适用范围的P 下限应为数：两年";
    // 10080 is 7 × 24 × 60, the minutes of a week. The message repeats the text as it was typed.
    QTest::newRow("t beyond a week") << QStringList{"", "", "", "", "", "20000"}
                                     << int(FormulaInfoField::THigh)
                                     << "适用范围的t 上限：历时t应在 0.001～10080 分钟之间：20000";
    // Each end is acceptable by itself, so the fault lies in the pair. It is reported at the upper
    // end, and the message names both values.
    QTest::newRow("P ends reversed") << QStringList{"", "", "10", "2", "", ""} << int(FormulaInfoField::PHigh)
                                     << "适用范围的 P 上限 2 年小于下限 10 年";
    QTest::newRow("t ends reversed") << QStringList{"", "", "", "", "120", "5"}
                                     << int(FormulaInfoField::THigh)
                                     << "适用范围的 t 上限 5 分钟小于下限 120 分钟";
}

void TestFormulaInfo::faults() {
    QFETCH(QStringList, texts);
    QFETCH(int, field);
    QFETCH(QString, message);
    // The six texts go in the order title, source, P low, P high, t low, t high, the same as in
    // the table rows.
    const std::optional<FormulaInfoFault> fault =
        formulaInfoFault({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    // Checks both directions: a fault where one is expected, and none otherwise. It relies on the
    // field enumerators not being negative.
    QCOMPARE(fault.has_value(), field >= 0);
    if (fault) {
        QCOMPARE(int(fault->field), field);
        QCOMPARE(fault->message, message);
    }
}

void TestFormulaInfo::pastedPeriodIsKept_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QString>("kept");
    QTest::newRow("printed for P=2") << "P=2"
                                     << ""
                                     << "P=2";
    QTest::newRow("no condition") << ""
                                  << ""
                                  << "";
    // A range that is already stated wins over the condition's period and is not merged with it.
    QTest::newRow("a stated range stays") << "P=2"
                                          << "P≥1|P≤3"
                                          << "P≥1|P≤3";
    QTest::newRow("a duration condition is not a period") << "T≤120"
                                                          << ""
                                                          << "";
}

void TestFormulaInfo::pastedPeriodIsKept() {
    QFETCH(QString, condition);
    QFETCH(QString, validity);
    QFETCH(QString, kept);
    TFormulaObject formula;
    formula.A_condition = condition;
    formula.A_validity = validity;
    // Changes the formula in place, so the result is read from the same object.
    keepPastedPeriod(formula);
    QCOMPARE(formula.A_validity, kept);
}

// Title, source and stated range written into a line and read back as they were; a "|" in them is quoted.
void TestFormulaInfo::fileRoundTrip() {
    TFormulaObject formula;
    formula.id = QStringLiteral("50001");
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2001");
    formula.c = QStringLiteral("0");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    formula.A_title = QStringLiteral("南宁|2015年公式");
    formula.A_source = QStringLiteral("南住建〔2015〕号");
    // Equal P ends give "P=2", so the text is "P=2|T≥5|T≤1440" and contains the separator of the
    // file's fields.
    formula.A_validity = statedRangesText({2.0, 2.0, 5.0, 1440.0});
    const QString line = userFormulaLine(formula, QStringLiteral("广西"), QStringLiteral("南宁"));
    // The range and the title contain "|" and are put in quotes; the source does not and stays
    // bare. The field between c 0 and b 8 is empty but must keep its place, or the later fields
    // would shift.
    QCOMPARE(line, QStringLiteral("50001|广西|南宁|4369|2001|0||8|0.711|南住建〔2015〕号|\"P=2|T≥5|T≤1440\""
                                  "|\"南宁|2015年公式\""));
    // Starting from an empty list makes the written line the sole origin of whatever comes back.
    const FormulaList formulas = mergeCityFormulas({}, QStringLiteral("广西"), QStringLiteral("南宁"), {line},
                                                   QStringLiteral("自定义暴雨强度公式.txt"));
    // QCOMPARE leaves the slot when it fails, so front() below is not reached with an empty list.
    QCOMPARE(formulas.size(), size_t(1));
    const TFormulaObject& read = *formulas.front();
    QCOMPARE(read.A_title, formula.A_title);
    QCOMPARE(read.A_source, formula.A_source);
    QCOMPARE(read.A_validity, formula.A_validity);
}

// A user formula read from its line reports its source, title and ranges, and warns outside them, as a
// catalogue formula does.
void TestFormulaInfo::reportStatesSourceAndRanges() {
    FormulaList read = mergeCityFormulas(
        {}, QStringLiteral("省"), QStringLiteral("市"),
        {QStringLiteral("50001|省|市|4369|2001|0||8|0.711|南住建〔2015〕号|\"P=2|T≥5|T≤1440\"|南宁公式")},
        QStringLiteral("自定义暴雨强度公式.txt"));
    RunFixture fixture;
    // A return period of 5 lies outside the line's "P=2", which is what brings up the warning
    // checked at the end.
    fixture.inputs.parameters.repeatYear = "5";
    fixture.formulas = std::move(read);
    const QStringList lines = reportLines(fixture.run());
    // contains looks for a whole equal line, so the six leading spaces count. On failure the full
    // report is printed, since a plain false would not show what differed.
    QVERIFY2(lines.contains(QStringLiteral("      公式出处：南住建〔2015〕号")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("      适用条件：南宁公式；适用范围：P=2年，t 5～1440分钟")));
    QVERIFY(lines.contains(QStringLiteral("      注意：P 超出本公式适用范围（P=2年）")));
}

QTEST_GUILESS_MAIN(TestFormulaInfo)
#include "tst_formulainfo.moc"
