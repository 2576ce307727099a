/*
 * Checks the words shown for a formula's stated range and for a formula marked as doubtful. Tables
 * feed the three functions that make them: the range in words, the lines for the report, and the
 * one-line note. The last two slots run a whole calculation through RunFixture to see the same
 * lines in a real report, once for a formula chosen by hand and once in an automatic city.
 * Warnings about P or t outside the range belong to the choice by hand; the range and the doubt
 * are shown either way.
 */
#include "calc/formulanotes.h"
#include "runfixture.h"

#include <QTest>

// Stated ranges and doubt: the report's lines, the one-line note, and a run outside the stated durations.
class TestFormulaNotes : public QObject {
    Q_OBJECT

private slots:
    void rangeInWords_data();
    void rangeInWords();
    void reportNotes_data();
    void reportNotes();
    void periodNotes_data();
    void periodNotes();
    void noteText_data();
    void noteText();
    void handChosenRunOutsideDurationsKeepsQ();
    void automaticPathShowsRangeWithoutDurationNote();
};

void TestFormulaNotes::rangeInWords_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("words");
    // Two inclusive bounds are joined by "～" with the unit once at the end. The period is written
    // with a capital P and the duration with a small t, whatever the case in the condition.
    QTest::newRow("both bounds inclusive") << "P≥2|P≤100|T≥5|T≤1440"
                                           << "P 2～100年，t 5～1440分钟";
    QTest::newRow("t first in the text, P first in words") << "T≤180|P≥2"
                                                           << "P≥2年，t≤180分钟";
    // "～" would suggest that both ends belong to the range, so one exclusive bound turns the whole
    // range into inequality form.
    QTest::newRow("an exclusive bound") << "T>5|T≤1440"
                                        << "5<t≤1440分钟";
    // All bounds must hold together, so the smallest upper and the largest lower one count: 180
    // out of 1440 and 180, 5 out of 1 and 5.
    QTest::newRow("the tighter of two bounds") << "T≤1440|T≤180|T≥1|T≥5"
                                               << "t 5～180分钟";
    // At the same value the strict bound is the tighter one, since it also rules out 5 itself.
    QTest::newRow("exclusive wins at the same value") << "T≤5|T<5"
                                                      << "t<5分钟";
    QTest::newRow("one period") << "P=1|T≤180"
                                << "P=1年，t≤180分钟";
    QTest::newRow("lower case and decimals") << "p>0.5"
                                             << "P>0.5年";
    // The two-character ">=" is not read as "≥". That part is dropped on its own, and the rest of
    // the condition still counts.
    QTest::newRow("unreadable parts left out") << "P>=10|T≤120"
                                               << "t≤120分钟";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFormulaNotes::rangeInWords() {
    QFETCH(QString, condition);
    QFETCH(QString, words);
    QCOMPARE(rangeText(condition), words);
}

void TestFormulaNotes::reportNotes_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<QStringList>("lines");

    // A title by itself gives no line; it is printed together with a condition or a stated range.
    QTest::newRow("no condition, range or doubt") << "自定义"
                                                  << ""
                                                  << "" << 10.0 << true << QStringList{};
    QTest::newRow("condition alone: the title as before")
        << "标题 t≤180"
        << "T≤180"
        << "" << 10.0 << true << QStringList{"      适用条件：标题 t≤180"};
    QTest::newRow("stated range follows the title")
        << "标题 t≤1440"
        << "T≤1440"
        << "P≥2|P≤100|T≥5|T≤1440" << 10.0 << true
        << QStringList{"      适用条件：标题 t≤1440；适用范围：P 2～100年，t 5～1440分钟"};
    QTest::newRow("stated range without a condition")
        << "标题"
        << ""
        << "P≥2|P≤100" << 10.0 << true << QStringList{"      适用条件：标题；适用范围：P 2～100年"};
    // Both texts limit t, and the warning quotes the stated range, 5 to 1440, not the condition's
    // upper limit alone. The 3 minutes lie within the condition but below the stated 5.
    QTest::newRow("by hand below the stated durations")
        << "标题"
        << "T≤1440"
        << "T≥5|T≤1440" << 3.0 << true
        << QStringList{"      适用条件：标题；适用范围：t 5～1440分钟",
                       "      注意：t 超出本公式适用范围（t 5～1440分钟）"};
    // With no stated range the condition's limit is used for the warning. The first line still
    // shows the title alone, because the range part comes from the stated range.
    QTest::newRow("by hand beyond the condition's durations")
        << "标题"
        << "T≤1440"
        << "" << 2000.0 << true
        << QStringList{"      适用条件：标题", "      注意：t 超出本公式适用范围（t≤1440分钟）"};
    // 1440 satisfies "T≤1440", so the limit itself brings no warning.
    QTest::newRow("by hand at the limit is inside")
        << "标题"
        << "T≤1440"
        << "" << 1440.0 << true << QStringList{"      适用条件：标题"};
    QTest::newRow("a P outside does not note t")
        << "标题"
        << ""
        << "P≥2|P≤100" << 10.0 << true << QStringList{"      适用条件：标题；适用范围：P 2～100年"};
    // The same 3 minutes as in the row by hand, again below the stated 5. Only byHand differs in
    // effect, and it removes the warning while the range stays.
    QTest::newRow("automatic choice: no duration note")
        << "标题"
        << "T≤1440"
        << "T≥5" << 3.0 << false << QStringList{"      适用条件：标题；适用范围：t≥5分钟"};
    // The doubt comes from the mark at the start of the title. With neither condition nor range
    // the title line is left out, and the doubt line stands alone.
    QTest::newRow("doubtful formula")
        << "【存疑】研究公式（研究成果）"
        << ""
        << "" << 10.0 << true << QStringList{"      注意：【存疑】本公式系数尚未与官方原文核对"};
    // The list is compared in order: applicability, then the range warning, then the doubt. The
    // mark also stays in the printed title.
    QTest::newRow("all three, in report order")
        << "【存疑】标准 t≤1440"
        << "T≤1440"
        << "P≥2|P≤100|T≥5|T≤1440" << 1500.0 << true
        << QStringList{"      适用条件：【存疑】标准 t≤1440；适用范围：P 2～100年，t 5～1440分钟",
                       "      注意：t 超出本公式适用范围（t 5～1440分钟）",
                       "      注意：【存疑】本公式系数尚未与官方原文核对"};
}

void TestFormulaNotes::reportNotes() {
    QFETCH(QString, title);
    QFETCH(QString, condition);
    QFETCH(QString, validity);
    QFETCH(double, t);
    QFETCH(bool, byHand);
    QFETCH(QStringList, lines);
    TFormulaObject formula;
    formula.A_title = title;
    formula.A_condition = condition;
    formula.A_validity = validity;
    QCOMPARE(formulaReportNotes(formula, 10, t, byHand), lines); // P 10 lies in every stated range here
}

void TestFormulaNotes::periodNotes_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<QStringList>("lines");
    // A formula fitted to one return period's table and saved states that period.
    QTest::newRow("fitted at P 2, used at P 5")
        << ""
        << "P=2" << 5.0 << 10.0 << true
        << QStringList{"      适用条件：标题；适用范围：P=2年", "      注意：P 超出本公式适用范围（P=2年）"};
    QTest::newRow("fitted at P 2, used at P 2")
        << ""
        << "P=2" << 2.0 << 10.0 << true << QStringList{"      适用条件：标题；适用范围：P=2年"};
    // The period in a condition serves as the limit when no range is stated, just as a duration
    // does.
    QTest::newRow("a condition's period, chosen by hand elsewhere")
        << "P=2"
        << "" << 5.0 << 10.0 << true
        << QStringList{"      适用条件：标题", "      注意：P 超出本公式适用范围（P=2年）"};
    // P 1 is below 2 and t 3 is below 5, so each gets its own line, quoting only its own part of
    // the range.
    QTest::newRow("below the stated periods and durations: P first")
        << ""
        << "P≥2|P≤100|T≥5|T≤1440" << 1.0 << 3.0 << true
        << QStringList{"      适用条件：标题；适用范围：P 2～100年，t 5～1440分钟",
                       "      注意：P 超出本公式适用范围（P 2～100年）",
                       "      注意：t 超出本公式适用范围（t 5～1440分钟）"};
    // The same formula and values as the row chosen by hand two rows above, with byHand false: the
    // P warning goes and the title line remains.
    QTest::newRow("automatic choice: no period note")
        << "P=2"
        << "" << 5.0 << 10.0 << false << QStringList{"      适用条件：标题"};
}

void TestFormulaNotes::periodNotes() {
    QFETCH(QString, condition);
    QFETCH(QString, validity);
    QFETCH(double, P);
    QFETCH(double, t);
    QFETCH(bool, byHand);
    QFETCH(QStringList, lines);
    TFormulaObject formula;
    // The title is fixed because these rows are about the range; it carries no doubt mark, so no
    // doubt line is expected.
    formula.A_title = QStringLiteral("标题");
    formula.A_condition = condition;
    formula.A_validity = validity;
    QCOMPARE(formulaReportNotes(formula, P, t, byHand), lines);
}

void TestFormulaNotes::noteText_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QString>("note");
    // The note is made from the stated range and the mark. The "P=1 t≤180" inside this title is
    // plain wording and must not be read as a range.
    QTest::newRow("none: a condition alone is in the title") << "2021 中心城区 短历时 P=1 t≤180"
                                                             << ""
                                                             << "";
    QTest::newRow("stated range") << "标题"
                                  << "P≥2|P≤100|T≥5|T≤1440"
                                  << "适用范围：P 2～100年，t 5～1440分钟";
    QTest::newRow("doubt") << "【存疑】标题"
                           << ""
                           << "【存疑】系数尚未与官方原文核对";
    // A space before the mark does not hide it. The range comes first, and "；" joins the two
    // parts.
    QTest::newRow("both") << " 【存疑】标题"
                          << "T≤180"
                          << "适用范围：t≤180分钟；【存疑】系数尚未与官方原文核对";
    // The mark counts only at the beginning of the title, so one at the end gives no note.
    QTest::newRow("the mark elsewhere in the title is no doubt") << "标题【存疑】"
                                                                 << ""
                                                                 << "";
}

void TestFormulaNotes::noteText() {
    QFETCH(QString, title);
    QFETCH(QString, validity);
    QFETCH(QString, note);
    TFormulaObject formula;
    formula.A_title = title;
    formula.A_validity = validity;
    QCOMPARE(formulaNoteText(formula), note);
}

// The note is a warning only: the same formula without it gives the same q and Q.
void TestFormulaNotes::handChosenRunOutsideDurationsKeepsQ() {
    // The two fixtures have the same inputs and coefficients and differ only in condition and
    // stated range, so a difference between the reports must come from those.
    RunFixture plain;
    plain.inputs.parameters.stormTime = "2000";
    plain.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    RunFixture noted;
    noted.inputs.parameters.stormTime = "2000";
    noted.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "T≤1440"));
    // Set after the formula is built and replacing whatever range it had. The 2000 minutes lie
    // beyond the 1440 allowed.
    noted.formulas[0]->A_validity = "P≥2|P≤100|T≥5|T≤1440";

    const QStringList plainLines = reportLines(plain.run());
    const QStringList notedLines = reportLines(noted.run());
    // The two extra lines stand at positions 3 and 4. The parentheses around the list keep the
    // macro from taking its commas for argument separators.
    QCOMPARE(notedLines.mid(3, 2), (QStringList{"      适用条件：T≤1440；适用范围：P 2～100年，t 5～1440分钟",
                                                "      注意：t 超出本公式适用范围（t 5～1440分钟）"}));
    // Leaving out the two notes, the rest must be the same from there on, which covers the printed
    // q and Q along with the other lines.
    QCOMPARE(notedLines.mid(5), plainLines.mid(3));
}

// In an automatic city the conditions chose the formula: its stated range is shown, no duration note.
void TestFormulaNotes::automaticPathShowsRangeWithoutDurationNote() {
    RunFixture fixture;
    // Three minutes are below the stated 5, so a formula chosen by hand would get the duration
    // warning here.
    fixture.inputs.parameters.stormTime = "3";
    fixture.makeAutomatic(2);
    // The P in the last coefficient makes it an interval variable that has to be worked out first.
    // Multiplying P by 0 keeps it at 0.811 × 1 = 0.811 for whatever P is used.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.811*(1+0*P)", "T≤180"));
    fixture.formulas[0]->A_validity = "T≥5|T≤180";
    fixture.formulas[0]->A_title = "【存疑】标题 t≤180";
    const QStringList lines = reportLines(fixture.run());
    // Interval variables run on the work formula, which carries the range and the title along.
    QVERIFY(lines.contains("      适用条件：【存疑】标题 t≤180；适用范围：t 5～180分钟"));
    // The doubt is about the coefficients and not about how the formula was chosen, so it appears
    // in an automatic city as well.
    QVERIFY(lines.contains("      注意：【存疑】本公式系数尚未与官方原文核对"));
    // Both the P warning and the t warning contain this word, so searching the joined report rules
    // out either one.
    QVERIFY(!lines.join('\n').contains("超出"));
}

QTEST_GUILESS_MAIN(TestFormulaNotes)
#include "tst_formulanotes.moc"
