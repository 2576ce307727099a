/*
 * Feeds formula texts to parsePastedFormula and checks what comes back. For the catalogue, every
 * CSV row after the first is turned into the text as it would be printed, and the parser has to
 * bring that text back to the row's own fields; q is then computed from both formulas and
 * compared. Two hand-written tables hold spellings that must be read, with or without a question
 * to the user, and texts that must be refused with a message. The last test sets q against figures
 * worked out with the standard maths functions.
 */
#include "calc/formulaparse.h"
#include "catalogue/formulatype.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

// The printed forms of the catalogue's formulas, and the texts a copy out of a PDF or web page makes of them,
// read back to the catalogue's own coefficients and q.
namespace {
// The rows of the catalogue's storm.csv (RFC 4180: quoted fields may hold commas and line breaks).
QList<QStringList> csvRows(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, not an error; the row count check in
    // catalogueFormulas_data turns that into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character: "a""b" is read as a"b.
            // The extra step of i passes the second quote, which would otherwise close the field.
            if (ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
        } else if (ch == u'\n') {
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else if (ch != u'\r') {
            field += ch;
        }
    }
    // Keeps a last row that has no line break after it. After a closing line break both are empty
    // and no stray row is added.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// Rows whose citation quotes no "官方写法": the formula as its source (or the citation) prints it.
QString printedByHand(int id) {
    // The ids are those of the file's first column. An id not listed gives a null string, which
    // catalogueFormulas_data reports, so a new row with no other printed form needs a case here.
    switch (id) {
    case 101: // the page's text, which lost "lg" and the exponent's superscript
        return QStringLiteral("q=2001(1+0.811P)/(t+8)0.711");
    case 201:
        return QStringLiteral("i = 17.969(1+1.24lgP)/(t+18.415)^0.785 (mm/min)");
    case 301:
        return QStringLiteral("i=5.532(1+3.198lgP)/(t+14.92)^0.942 mm/min");
    case 2801:
        return QStringLiteral("q=1750(1+0.740lgP)/(t+10.400)^0.730");
    case 2901:
        return QStringLiteral("q = 1330(1+0.780 lg P)/(t+7.500)^0.680");
    case 3001: // the calculation sheet's text, exponent written on the line
        return QStringLiteral("q=1563.609(1+0.633lgP)/(t+6.947)0.624");
    case 3101:
        return QStringLiteral("q=1737.388(1+0.724lgP)/(t+7.149)^0.692");
    case 3201: // the exponent set before the bracket
        return QStringLiteral("q=1178.521(1+0.633lgP)/ 0.551 (t+8.534)");
    case 3301:
        return QStringLiteral("i = 9.686 * (1 + 0.887 * log10(P)) / (t + 11.23)^0.658  [mm/min]");
    case 3401:
        return QStringLiteral("q = 1558 * (1 + 0.955 * log10(P)) / (t + 5.551)^0.835");
    case 3402:
        return QStringLiteral("q = 2719 * (1 + 0.960 * log10(P)) / (t + 11.591)^0.902");
    case 3501:
        return QStringLiteral("q = 591 * (1 + 0.893 * log10(P)) / (t + 1.859)^0.436");
    case 3502:
        return QStringLiteral("q=1602(1+1.037lgP)/(t+11.593)^0.681");
    case 3601:
        return QStringLiteral("q = 1600·(1+0.846·lgP) / (t+7.0)^0.656   [L/(s·ha)]");
    case 3701:
        return QStringLiteral("q = 5544 (P^0.3 - 0.42) / (t + 10 + 7 lgP)^(0.82 + 0.07 lgP)   [L/(s*ha)]");
    case 3801:
        return QStringLiteral("q = 1470.505(1 + 0.750·lgP) / (t + 10.257)^0.604");
    default:
        return {};
    }
}

// The first source that applies wins: the form quoted in the citation, then a form built from the
// row's own columns for two kinds of row, then the hand-written list. A quoted form therefore
// hides a case in printedByHand.
QString printedForm(int id, const QStringList& row) {
    static const QRegularExpression official(QStringLiteral("官方写法 ([^）；]+)"));
    const QRegularExpressionMatch match = official.match(row.at(15));
    if (match.hasMatch())
        return QStringLiteral("q = ") + match.captured(1).trimmed();
    if (row.at(3) == u"8465") {
        // The official tables print q=167A/(t+b)^n and the parameters as "67.931-10.040Ln(P-0.378)".
        QString a = row.at(4);
        // Cuts the five characters "167*(" in front and the closing bracket behind, six in all:
        // 167*(67.931-10.040LN(P-0.378)) becomes 67.931-10.040LN(P-0.378). The 167 comes back in
        // the printed q=167A.
        a = a.mid(5, a.size() - 6);
        // The parser must turn this Ln back into the catalogue's LN, as the coefficients are
        // compared as text.
        const auto printed = [](QString text) {
            return text.replace(QStringLiteral("LN"), QStringLiteral("Ln"));
        };
        return QStringLiteral("q=167A/(t+b)^n，A=%1，b=%2，n=%3")
            .arg(printed(a), printed(row.at(7)), printed(row.at(8)));
    }
    if (row.at(11).contains(QStringLiteral("总公式"))) {
        // The Guangzhou report prints its total formulas as it prints the single ones, spaced.
        return QStringLiteral("q = %1(1 + %2lgP) / (t + %3)^%4")
            .arg(row.at(4), row.at(5), row.at(7), row.at(8));
    }
    return printedByHand(id);
}

// The coefficients stay strings, so the comparison later covers trailing zeros too: 0.740 is not
// 0.74.
TFormulaObject formulaOf(const QStringList& row) {
    TFormulaObject formula;
    formula.Formula_Type = row.at(3).toInt();
    formula.a1 = row.at(4);
    formula.c = row.at(5);
    formula.a1c = row.at(6);
    formula.b = row.at(7);
    formula.n = row.at(8);
    return formula;
}

// Three points inside the row's return periods.
QList<double> periodsOf(const QString& condition) {
    static const QRegularExpression single(QStringLiteral("P=([0-9.]+)"));
    const QRegularExpressionMatch match = single.match(condition);
    if (match.hasMatch())
        return {match.captured(1).toDouble(), match.captured(1).toDouble(), match.captured(1).toDouble()};
    // The points must lie inside the range: an interval formula with Ln(P-6.737) has no value at P
    // = 2, and compareQ would fail on the catalogue's side.
    if (condition.contains(QStringLiteral("P<10")) || condition.contains(QStringLiteral("P≤10")))
        return {2, 5, 8};
    if (condition.contains(QStringLiteral("P≥10")))
        return {10, 50, 100};
    return {2, 5, 50};
}

// A failed check returns from this helper, not from the calling test, which goes on to its next
// point with the failure recorded.
void compareQ(const TFormulaObject& read, const TFormulaObject& expected, double P, double t) {
    const std::optional<double> got = pastedFormulaQ(read, P, t);
    const std::optional<double> want = pastedFormulaQ(expected, P, t);
    // The catalogue's side is checked first, so a row that cannot be evaluated is not blamed on
    // the parser.
    QVERIFY2(want.has_value(),
             qPrintable(QStringLiteral("catalogue formula fails at P %1 t %2").arg(P).arg(t)));
    QVERIFY2(got.has_value(), qPrintable(QStringLiteral("read formula fails at P %1 t %2").arg(P).arg(t)));
    QVERIFY2(std::abs(*got - *want) <= 1e-9 * std::abs(*want),
             qPrintable(QStringLiteral("P %1 t %2: %3 vs %4")
                            .arg(P)
                            .arg(t)
                            .arg(*got, 0, 'g', 12)
                            .arg(*want, 0, 'g', 12)));
}
} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot it is named after, which then runs once per row.
class TestFormulaParse : public QObject {
    Q_OBJECT
private slots:
    void catalogueFormulas_data();
    void catalogueFormulas();
    void variants_data();
    void variants();
    void hostile_data();
    void hostile();
    void sanityValues();
};

void TestFormulaParse::catalogueFormulas_data() {
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QStringList>("row");
    const QList<QStringList> rows = csvRows(QStringLiteral(PLUVANE_STORM_CSV));
    // Stops at a missing or cut-off file, for which csvRows would give few rows or none.
    QVERIFY(rows.size() > 200);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        // Must come before the columns are used by index, as printedForm reads up to column 15. A
        // misplaced quote also shows here as a wrong count.
        QCOMPARE(row.size(), 16);
        const int id = row.at(0).toInt();
        const QString printed = printedForm(id, row);
        QVERIFY2(!printed.isEmpty(), qPrintable(QStringLiteral("no printed form for row %1").arg(id)));
        QTest::newRow(qPrintable(row.at(0) + u' ' + row.at(2))) << printed << row;
    }
}

void TestFormulaParse::catalogueFormulas() {
    QFETCH(QString, printed);
    QFETCH(QStringList, row);
    const PastedFormula read = parsePastedFormula(printed);
    // Asks for usable and not for the outcome Read, because a text such as that of row 101, which
    // lost its lg, is read with a question to confirm.
    QVERIFY2(read.usable(), qPrintable(read.message));
    const TFormulaObject expected = formulaOf(row);
    QCOMPARE(read.formula.Formula_Type, expected.Formula_Type);
    QCOMPARE(read.formula.a1, expected.a1);
    QCOMPARE(read.formula.c, expected.c);
    QCOMPARE(read.formula.a1c, expected.a1c);
    QCOMPARE(read.formula.b, expected.b);
    QCOMPARE(read.formula.n, expected.n);
    const QList<double> periods = periodsOf(row.at(12));
    compareQ(read.formula, expected, periods.at(0), 10);
    compareQ(read.formula, expected, periods.at(1), 60);
    compareQ(read.formula, expected, periods.at(2), 120);
}

// An empty question means the text must be read outright. In hexadecimal the expected types differ
// digit by digit: q with lg is 4369 or 0x1111, i in mm/min 0x1122, i in mm/h 0x1132, i with ln
// 0x2122, and the style A + C·lgP for q 0x1211.
void TestFormulaParse::variants_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("coefficients"); // a1, c, a1c, b, n
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("question");
    const QStringList nanning{"1750", "0.740", "", "10.400", "0.730"};
    const QStringList written167{"167*12.475", "0.827", "", "9.25", "0.687"};
    QTest::newRow("167 written out") << "q = 167×12.475(1+0.827lgP)/(t+9.25)^0.687" << 4369 << written167
                                     << ""
                                     << "";
    QTest::newRow("167 as its own clause")
        << "q=167i，i=12.475(1+0.827lgP)/(t+9.25)^0.687" << 4369 << written167 << ""
        << "";
    QTest::newRow("q=167i chain") << "q=167i=167×12.475(1+0.827lgP)/(t+9.25)^0.687" << 4369 << written167
                                  << ""
                                  << "";
    // On its own the first clause would be an i formula of type 4386. The clause q=167i after it
    // makes the result a q formula, with the factor taken into a1.
    QTest::newRow("i with q=167i after")
        << "i=12.475(1+0.827lgP)/(t+9.25)^0.687，q=167i" << 4369 << written167 << ""
        << "";
    QTest::newRow("lost exponent") << "q = 167×12.475(1+0.827lgP)/(t+9.25)0.687" << 4369 << written167 << ""
                                   << "指数可能在复制时丢失了上标：0.687？";
    QTest::newRow("i mm/min") << "i=12.475(1+0.827lgP)/(t+9.25)^0.687 (mm/min)" << 4386
                              << QStringList{"12.475", "0.827", "", "9.25", "0.687"} << ""
                              << "";
    // 748.5 is 12.475 × 60; the unit changes the type, and the number stays as written.
    QTest::newRow("i mm/h") << "i = 748.5(1+0.827lgP)/(t+9.25)^0.687 mm/h" << 4402
                            << QStringList{"748.5", "0.827", "", "9.25", "0.687"} << ""
                            << "";
    QTest::newRow("full width") << "ｑ＝１７５０（１＋０．７４０ｌｇＰ）／（ｔ＋１０．４００）＾０．７３０"
                                << 4369 << nanning << ""
                                << "";
    QTest::newRow("superscript exponent") << "q=1750(1+0.740lgP)/(t+10.400)⁰·⁷³⁰" << 4369 << nanning << ""
                                          << "";
    QTest::newRow("thin and no-break spaces")
        << "q\u2009=\u00a01750\u202f(1\u2009+\u20090.740\u00a0lg\u00a0P)/(t+10.400)^0.730" << 4369 << nanning
        << ""
        << "";
    QTest::newRow("units L/(s·ha)") << "q=1750(1+0.740lgP)/(t+10.400)^0.730 L/(s·ha)" << 4369 << nanning << ""
                                    << "";
    QTest::newRow("label and full stop")
        << "南宁市暴雨强度公式：q=1750(1+0.740lgP)/(t+10.400)^0.730。" << 4369 << nanning << ""
        << "";
    QTest::newRow("log") << "q=1750(1+0.740logP)/(t+10.400)^0.730" << 4369 << nanning << ""
                         << "";
    QTest::newRow("times sign before bracket")
        << "q=1750×(1+0.740×lgP)/(t+10.400)^0.730" << 4369 << nanning << ""
        << "";
    // No unit is given, yet the type is the one for mm/min: that is the unit assumed for a bare i.
    QTest::newRow("ln") << "i=17.969(1+1.24lnP)/(t+18.415)^0.785" << 8482
                        << QStringList{"17.969", "1.24", "", "18.415", "0.785"} << ""
                        << "";
    // Equal to the Nanning formula, since 1750 × 0.740 = 1295. In this style the factor of lgP
    // goes to a1c and c stays empty.
    QTest::newRow("style two") << "q=(1750+1295lgP)/(t+10.4)^0.73" << 4625
                               << QStringList{"1750", "", "1295", "10.4", "0.73"} << ""
                               << "";
    // Without a term in P the coefficient c is "0" and not empty, and the period beside the
    // formula becomes the condition, without its 年.
    QTest::newRow("single P after") << "q=8777.687/(t+29.351)^0.821（P=5年）" << 4369
                                    << QStringList{"8777.687", "0", "", "29.351", "0.821"} << "P=5"
                                    << "";
    QTest::newRow("single P before") << "P=5，q=8777.687/(t+29.351)^0.821" << 4369
                                     << QStringList{"8777.687", "0", "", "29.351", "0.821"} << "P=5"
                                     << "";
    // The result must have plain hyphens for the U+2212 minus signs, upper-case LN, and A wrapped
    // as 167*( ), so that it matches the catalogue's way of writing.
    QTest::newRow("interval, minus signs")
        << "q=167A/(t+b)^n；A=67.931−10.040Ln(P−0.378)；b=31.178−1.281Ln(P−0.836)；"
           "n=0.986−0.106Ln(P−0.247)"
        << 8465
        << QStringList{"167*(67.931-10.040LN(P-0.378))", "0", "", "31.178-1.281LN(P-0.836)",
                       "0.986-0.106LN(P-0.247)"}
        << ""
        << "";
    QTest::newRow("interval, as the tables print it")
        << "q = 167A/(t+b)^n\n式中：\nA 42.130-4.684Ln(P-6.737)\nb 30.239-3.067Ln(P-4.527)\nn "
           "0.848-0.068Ln(P-3.422)"
        << 8465
        << QStringList{"167*(42.130-4.684LN(P-6.737))", "0", "", "30.239-3.067LN(P-4.527)",
                       "0.848-0.068LN(P-3.422)"}
        << ""
        << "";
    QTest::newRow("exponent on the next line") << "q=1737.388(1+0.724lgP)/(t+7.149)\n0.692" << 4369
                                               << QStringList{"1737.388", "0.724", "", "7.149", "0.692"} << ""
                                               << "指数可能在复制时丢失了上标：0.692？";
    // Both lg and the caret are missing here. The row names the question about lg, and the test
    // lets other questions stand beside it.
    QTest::newRow("lost lg and exponent")
        << "q=2001(1+0.811P)/(t+8)0.711" << 4369 << QStringList{"2001", "0.811", "", "8", "0.711"} << ""
        << "lg 可能在复制时丢失了：(1+0.811P) 读作 (1+0.811lgP)？";
    QTest::newRow("negative b") << "q=1750(1+0.740lgP)/(t-1.5)^0.730" << 4369
                                << QStringList{"1750", "0.740", "", "-1.5", "0.730"} << ""
                                << "";
}

void TestFormulaParse::variants() {
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QStringList, coefficients);
    QFETCH(QString, condition);
    QFETCH(QString, question);
    const PastedFormula read = parsePastedFormula(text);
    QVERIFY2(read.usable(), qPrintable(read.message));
    const TFormulaObject& f = read.formula;
    QCOMPARE(f.Formula_Type, type);
    QCOMPARE((QStringList{f.a1, f.c, f.a1c, f.b, f.n}), coefficients);
    QCOMPARE(f.A_condition, condition);
    // The outcome is compared exactly, so a needless question about a clear text is a failure too.
    if (question.isEmpty()) {
        QCOMPARE(read.outcome, PastedFormula::Outcome::Read);
    } else {
        QCOMPARE(read.outcome, PastedFormula::Outcome::NeedsConfirmation);
        QVERIFY2(read.questions.contains(question), qPrintable(read.questions.join(u'|')));
    }
}

void TestFormulaParse::hostile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "没有公式文本";
    QTest::newRow("spaces only") << " \u3000\n "
                                 << "没有公式文本";
    QTest::newRow("100 kB") << QString(100 * 1024, u'1') << "公式文本过长：102400 个字符，最多读 2000 个字符";
    // The formula has 20 characters and 1981 spaces follow, 2001 in all. Trailing spaces count
    // towards the limit, so the length is checked before they are dropped.
    QTest::newRow("one over the limit")
        << (QStringLiteral("q=1750/(t+10.4)^0.73") + QString(1981, u' ')) << "公式文本过长";
    QTest::newRow("two formulas") << "q=1750(1+0.740lgP)/(t+10.4)^0.73，q=1330(1+0.78lgP)/(t+7.5)^0.68"
                                  << "文本中有 2 个公式";
    QTest::newRow("two formulas run together")
        << "q=1750(1+0.740lgP)/(t+10.4)^0.73q=1330(1+0.78lgP)/(t+7.5)^0.68"
        << "像是有两个公式";
    QTest::newRow("unbalanced") << "q=1750(1+0.740lgP/(t+10.4)^0.73"
                                << "括号不配对：左括号 2 个，右括号 1 个";
    QTest::newRow("letters") << "q=1750(1+0.740xyz)/(t+10.4)^0.73"
                             << "不认识的字母「x」";
    // Same text as in the row before; this one checks how far the reading got.
    QTest::newRow("letters, where") << "q=1750(1+0.740xyz)/(t+10.4)^0.73"
                                    << "已读到「1750(1+0.740」，停在「xyz)";
    QTest::newRow("prose") << "hello world"
                           << "无法识别的一段";
    QTest::newRow("no exponent") << "q=1750(1+0.740lgP)/(t+10.4)"
                                 << "分母 (t+b) 后没有找到指数 n";
    QTest::newRow("no fraction") << "q=1750(1+0.740lgP)"
                                 << "没有找到分数线";
    QTest::newRow("t above") << "q=1750t/(t+10.4)^0.73"
                             << "t 只能出现在分母";
    QTest::newRow("parameter missing") << "q=167A/(t+b)^n，A=12.5"
                                       << "不认识的字母「b」";
    // This text has 1811 characters and the next two have 1911 and 1811, all under the length
    // limit, so the limit on nesting must stop them. Minus signs and lg count as levels just as
    // brackets do.
    QTest::newRow("deep brackets") << (QStringLiteral("q=") + QString(900, u'(') + u'1' + QString(900, u')') +
                                       QStringLiteral("/(t+1)^1"))
                                   << "嵌套超过 40 层";
    QTest::newRow("many signs") << (QStringLiteral("q=") + QString(1900, u'-') + QStringLiteral("1/(t+1)^1"))
                                << "嵌套超过 40 层";
    QTest::newRow("many logarithms") << (QStringLiteral("q=") +
                                         QString(900, u'l').replace(u'l', QStringLiteral("lg")) +
                                         QStringLiteral("P/(t+1)^1"))
                                     << "嵌套超过 40 层";
    QTest::newRow("empty bracket") << "q=1750()/(t+10.4)^0.73"
                                   << "括号里没有内容";
}

void TestFormulaParse::hostile() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const PastedFormula read = parsePastedFormula(text);
    QCOMPARE(read.outcome, PastedFormula::Outcome::Refused);
    QVERIFY2(read.message.contains(message), qPrintable(read.message));
}

// The two values the dialog shows for a sanity look, against hand-worked figures.
void TestFormulaParse::sanityValues() {
    const PastedFormula read = parsePastedFormula(QStringLiteral("q=1750(1+0.740lgP)/(t+10.400)^0.730"));
    QVERIFY(read.usable());
    const double at2 = 1750 * (1 + 0.740 * std::log10(2.0)) / std::pow(20.4, 0.730);
    QCOMPARE(pastedFormulaQ(read.formula, 2, 10).value_or(0), at2);
    const PastedFormula i = parsePastedFormula(QStringLiteral("i=12.475(1+0.827lgP)/(t+9.25)^0.687"));
    const double i5 = 12.475 * (1 + 0.827 * std::log10(5.0)) / std::pow(69.25, 0.687);
    // pastedFormulaQ gives q for an i formula as well, so the expected i in mm/min is multiplied
    // by 167. At t = 60 the base is 69.25.
    QVERIFY(std::abs(pastedFormulaQ(i.formula, 5, 60).value_or(0) - 167 * i5) < 1e-9);
    const PastedFormula late = parsePastedFormula(QStringLiteral(
        "q=167A/(t+b)^n,A=42.130-4.684Ln(P-6.737),b=30.239-3.067Ln(P-4.527),n=0.848-0.068Ln(P-3.422)"));
    // P - 6.737 is negative at P = 2, so the logarithm has no value; the result must be empty and
    // not NaN.
    QVERIFY(!pastedFormulaQ(late.formula, 2, 10).has_value());
}

// Runs with a QCoreApplication and no GUI. The .moc has to be included because the Q_OBJECT class
// is declared in a source file.
QTEST_GUILESS_MAIN(TestFormulaParse)
#include "tst_formulaparse.moc"
