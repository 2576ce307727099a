/*
 * Starts the built binary as a separate process for each check and compares its standard output,
 * error output and exit code with what is expected. The commands_data table covers single
 * invocations with fixed answers, while the other tests compare several runs with each other,
 * since report, table, list and fit must agree on the same formula. One test also computes the
 * report in this process through RunFixture and expects the same text from the binary. The
 * expected q values and names come from the catalogue built into the program, so a change to its
 * rows changes them.
 */
#include "programrun.h"
#include "runfixture.h"
#include "ui/text/fontsetup.h"

#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// pluvane-calc end to end: the built binary, its output bytes and exit codes.
class TestCalcCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void help();
    void reportEqualsTheMemo();
    void userFormulaFileBesideTheProgram();
    void catalogueCityReports_data();
    void catalogueCityReports();
    void formulaNotesInListAndReport();
    void conversionOfAnIFormula_data();
    void conversionOfAnIFormula();
    void coverageListsWhatTheCatalogueHolds();
    void interpolatedReportNamesThePublishedFormula();
    void intervalCoefficientsInEveryCommand();

private:
    using Outcome = ProgramOutcome;
    // PLUVANE_CALC_PATH is a string literal set by the build. A test passes another program when
    // the binary must run from a folder of its own.
    static Outcome run(const QStringList& arguments,
                       const QString& program = QStringLiteral(PLUVANE_CALC_PATH));
};

void TestCalcCli::initTestCase() {
    // Runs once before the tests: the in-process memo is measured with mainWindowFont(), so the
    // substitutions must be in place by then.
    registerFontSubstitutions();
}

TestCalcCli::Outcome TestCalcCli::run(const QStringList& arguments, const QString& program) {
    // Uses runProgram's limit of 60 seconds. A run that crashes or exceeds it has exit code -1,
    // which none of the tests expects.
    return runProgram(program, arguments);
}

// The rows fix the meaning of the exit codes: 0 for a result, 1 when an expression or formula text
// cannot be read or evaluated, 2 when the command line or a parameter is refused. Output and
// messages keep to their own streams, so in every row one of the two texts is empty.
void TestCalcCli::commands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // 10g is the base-10 logarithm: 10g2 = 0.30103, so 2011 × 1.24414 = 2501.96, divided by
    // 18^0.711 = 7.807, gives 320.465.
    QTest::newRow("eval the worked example")
        << QStringList{"eval", "2011*(1+0.811*(10g2))/(10+8)^(0.711)"} << 0 << "320.465248561251\n"
        << "";
    QTest::newRow("eval writes the plain exponent") << QStringList{"eval", "10^20"} << 0 << "1E20\n"
                                                    << "";
    // The minus is taken as an operator with no value on its left, not as a sign, so a negative
    // number alone is an error.
    QTest::newRow("eval a leading minus") << QStringList{"eval", "-5"} << 1 << ""
                                          << "无效的表达式：运算符缺少数值\n";
    QTest::newRow("eval an unknown value") << QStringList{"eval", "2*P"} << 1 << ""
                                           << "无法识别的数值!\n";
    QTest::newRow("eval a floating-point fault") << QStringList{"eval", "10g0"} << 1 << ""
                                                 << "浮点运算错误：对0或负数取对数\n";
    // With c = 0 the whole factor with P disappears, and b = -2 is written t-2 rather than t+-2.
    // The first line is the formula for reading, with its unit; the second is the expression, with
    // the exponent in brackets.
    QTest::newRow("texts") << QStringList{"texts", "--type", "4402", "--a1", "2011", "--c",
                                          "0",     "--b",    "-2",   "--n",  "0.711"}
                           << 0 << "i=2011/(t-2)^0.711 (mm/h)\n2011/(t-2)^(0.711)\n"
                           << "";
    QTest::newRow("rejected parameter")
        << QStringList{"report", "--type", "4369", "--a1",  "2011", "--c", "0.811",
                       "--b",    "8",      "--n",  "0.711", "--P",  "abc"}
        << 2 << ""
        << "出错：[重现期P]数值有误，请检查！\n";
    // With b = 8 a t of -8 would make t+b zero. The parameter is refused by name before the
    // formula is evaluated.
    QTest::newRow("negative t") << QStringList{"report", "--type", "4369", "--a1",  "2011", "--c", "0.811",
                                               "--b",    "8",      "--n",  "0.711", "--t",  "-8"}
                                << 2 << ""
                                << "出错：[降雨历时t]数值有误，请检查！\n";
    // The logarithm of 0 is a floating-point fault in eval, with exit code 1; here P is refused as
    // a parameter first, with exit code 2.
    QTest::newRow("zero P") << QStringList{"report", "--type", "4369", "--a1",  "2011", "--c", "0.811",
                                           "--b",    "8",      "--n",  "0.711", "--P",  "0"}
                            << 2 << ""
                            << "出错：[重现期P]数值有误，请检查！\n";
    // An empty --c counts as a given value and gets past the option checks. The multiplication
    // then lacks its operand, so the error comes from the evaluation and the exit code is 1, not
    // 2.
    QTest::newRow("evaluation error in a report")
        << QStringList{"report", "--type", "4369", "--a1", "2011", "--c", "", "--b", "8", "--n", "0.711"} << 1
        << ""
        << "无效的表达式：运算符缺少数值\n";
    QTest::newRow("unknown province") << QStringList{"list", "cities", "没有这个省"} << 2 << ""
                                      << "没有找到省份：没有这个省\n";
    QTest::newRow("missing option value") << QStringList{"texts", "--type"} << 2 << ""
                                          << "选项 --type 缺少值\n";
    QTest::newRow("unknown option") << QStringList{"texts", "--type", "4369", "--x", "1"} << 2 << ""
                                    << "命令 texts 不认识选项 --x\n";
    // Near values are refused too: the option takes one of two fixed spellings, not a factor.
    QTest::newRow("conversion other than the two")
        << QStringList{"texts", "--conversion", "166.67"} << 2 << ""
        << "换算只能是 167 或 0.006：166.67\n";
    // An option before the command is checked as well, even for eval, whose result does not depend
    // on it.
    QTest::newRow("conversion before the command")
        << QStringList{"--conversion", "1/0.006", "eval", "1"} << 2 << ""
        << "换算只能是 167 或 0.006：1/0.006\n";
    QTest::newRow("conversion without a value") << QStringList{"--conversion"} << 2 << ""
                                                << "选项 --conversion 缺少值\n";
    // The same value on both sides of the command is still a repetition.
    QTest::newRow("conversion twice")
        << QStringList{"--conversion", "167", "texts", "--conversion", "167"} << 2 << ""
        << "选项 --conversion 重复\n";
    // The number after the closing bracket is taken as the exponent, but the reader is asked to
    // confirm it. Blanks go and × becomes *. The q line can be checked by hand: 167 × 12.475 ×
    // 1.24895 / 19.25^0.687 = 2601.97 / 7.628 = 341.11.
    QTest::newRow("parse-formula, lost exponent")
        << QStringList{"parse-formula", "q = 167×12.475(1+0.827lgP)/(t+9.25)0.687"} << 0
        << "读到的公式：q=167*12.475(1+0.827lgP)/(t+9.25)^0.687 (L/s.ha)\n"
           "类型：4369（q L/(s·ha)，样式一 a1(1+c·lgP)/(t+b)^n，lg）\n"
           "a1：167*12.475\nc：0.827\na1c：\nb：9.25\nn：0.687\n"
           "须确认：指数可能在复制时丢失了上标：0.687？\n"
           "q（P=2年，t=10分钟）= 341.113 L/(s·ha)\n"
           "q（P=5年，t=60分钟）= 178.858 L/(s·ha)\n"
        << "";
    // The same coefficients as the row above without the 167, so q is i ÷ 0.006: 341.113 × 166.667
    // / 167 = 340.43. The exponent has its ^ here, so there is no line asking to confirm it.
    QTest::newRow("parse-formula, i through the conversion")
        << QStringList{"--conversion", "0.006", "parse-formula", "i=12.475(1+0.827lgP)/(t+9.25)^0.687"} << 0
        << "读到的公式：i=12.475(1+0.827lgP)/(t+9.25)^0.687 (mm/min)\n"
           "类型：4386（i mm/min，样式一 a1(1+c·lgP)/(t+b)^n，lg）\n"
           "a1：12.475\nc：0.827\na1c：\nb：9.25\nn：0.687\n"
           "q（P=2年，t=10分钟）= 340.433 L/(s·ha)\n"
           "q（P=5年，t=60分钟）= 178.501 L/(s·ha)\n"
        << "";
    QTest::newRow("parse-formula refuses")
        << QStringList{"parse-formula", "q=1750(1+0.740lgP/(t+10.4)^0.73"} << 1 << ""
        << "括号不配对：左括号 2 个，右括号 1 个\n";
    QTest::newRow("parse-formula without text") << QStringList{"parse-formula"} << 2 << ""
                                                << "用法: parse-formula 公式文本 [--format text|json]\n";
    // A valid conversion before eval is accepted and leaves the result alone.
    QTest::newRow("eval after a conversion")
        << QStringList{"--conversion", "0.006", "eval", "2*3"} << 0 << "6\n"
        << "";
}

void TestCalcCli::help() {
    const Outcome help = run({"--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* command :
         {"eval ", "texts ", "report --province", "report --type", "list provinces", "parse-formula "})
        QVERIFY2(help.out.contains(QString::fromUtf8(command)), command);
    // Without arguments the same help text goes to the error output with exit code 2, so a script
    // does not take it for a result.
    const Outcome none = run({});
    QCOMPARE(none.exitCode, 2);
    QCOMPARE(none.err, help.out);
    const Outcome unknown = run({"sum", "1"});
    QCOMPARE(unknown.exitCode, 2);
    QCOMPARE(unknown.err, "未知命令：sum\n\n" + help.out);
}

void TestCalcCli::commands() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Outcome outcome = run(arguments);
    // The texts are compared before the exit code, because QCOMPARE leaves the test at the first
    // difference and a differing message tells more than a number.
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.exitCode, exitCode);
}

// The options repeat the values RunFixture sets: P 2, t 10, k 1, F 500, psi 0.65. Change them in
// both places or the two reports differ.
void TestCalcCli::reportEqualsTheMemo() {
    const Outcome outcome = run({"report", "--type", "4369",  "--a1",     "2011", "--c",   "0.811", "--b",
                                 "8",      "--n",    "0.711", "--source", "出处", "--P",   "2",     "--t",
                                 "10",     "--k",    "1",     "--F",      "500",  "--psi", "0.65"});
    QCOMPARE(outcome.exitCode, 0);
    // The program writes plain \n, while the memo may hold \r\n, which is replaced before the
    // comparison below.
    QVERIFY(!outcome.out.contains(u'\r'));

    const QFontMetrics metrics(mainWindowFont());
    RunFixture fixture;
    fixture.inputs.catalogue = nullptr;
    // Replaces the fixture's fake widths with those of the main window's font. The lambda holds
    // metrics by reference, so metrics must live until run() has returned.
    fixture.inputs.textWidth = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.formulas[0]->A_source = "出处";
    const RunResult memo = fixture.run();
    // Compared as lists of lines, so that a failure names the first line that differs.
    QCOMPARE(outcome.out.split(u'\n'), QString(memo.report).replace("\r\n", "\n").split(u'\n'));
    // A fixed number of lines, so that two equally empty or cut reports do not pass.
    QCOMPARE(outcome.out.count(u'\n'), 13);
}

void TestCalcCli::userFormulaFileBesideTheProgram() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath("pluvane-calc");
    // The binary is copied so that the user's formula file can lie beside it without touching the
    // build folder.
    QVERIFY(QFile::copy(PLUVANE_CALC_PATH, program));
    QFile file(folder.filePath("自定义暴雨强度公式.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF"); // UTF-8 with its byte-order mark
    // One formula per line, fields parted by |. The empty field between 0.811 and 8 must stay, or
    // b and n would move one place to the left. The line ends in \r\n, which must not end up in
    // the last coefficient.
    file.write(QStringLiteral("50001|测试省|测试市|4369|2011|0.811||8|0.711\r\n").toUtf8());
    // Closed before the program starts, so that the buffered text is on disk when it reads the
    // file.
    file.close();

    const Outcome provinces = run({"list", "provinces"}, program);
    QCOMPARE(provinces.exitCode, 0);
    // The user's province is added to those of the catalogue and does not replace them.
    QVERIFY(provinces.out.split(u'\n').contains("测试省"));
    QVERIFY(provinces.out.split(u'\n').contains("北京"));

    const Outcome formulas = run({"list", "formulas", "测试省", "测试市"}, program);
    QCOMPARE(formulas.out, "公式一 自定义\n");

    const Outcome report =
        run({"report", "--province", "测试省", "--city", "测试市", "--formula", "1"}, program);
    QCOMPARE(report.exitCode, 0);
    const QStringList lines = report.out.split(u'\n');
    // value() gives an empty string past the end, so a short report fails the comparison instead
    // of stopping the test program.
    QCOMPARE(lines.value(2), "      q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)");
    // No parameters are given, so this rests on the defaults: 320.465 × 0.65 × 500 / 10000 =
    // 10.415, shown as 10.42.
    QCOMPARE(lines.value(11), "      =10.42(L/s)");

    // --formula counts from 1 and this city has one formula, so 2 is refused as a bad argument.
    const Outcome outOfRange =
        run({"report", "--province", "测试省", "--city", "测试市", "--formula", "2"}, program);
    QCOMPARE(outOfRange.exitCode, 2);
}

void TestCalcCli::catalogueCityReports_data() {
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("city");
    for (const auto& [province, city] : QList<QPair<QString, QString>>{{"湖北", "武汉"},
                                                                       {"北京", "北京（I区）"},
                                                                       {"北京", "北京（II区）"},
                                                                       {"上海", "上海（式一）"},
                                                                       {"上海", "上海（式二）"},
                                                                       {"福建", "泉州"}})
        QTest::newRow(qPrintable(city)) << province << city;
}

// Each city of the catalogue's latest rows is listed under its province and reports with the defaults.
void TestCalcCli::catalogueCityReports() {
    QFETCH(QString, province);
    QFETCH(QString, city);
    const Outcome cities = run({"list", "cities", province});
    QCOMPARE(cities.exitCode, 0);
    QVERIFY2(cities.out.split(u'\n').contains(city), qPrintable(cities.out));
    const Outcome report = run({"report", "--province", province, "--city", city});
    // Compared before the exit code, so that a failure shows the program's own message.
    QCOMPARE(report.err, QString());
    QCOMPARE(report.exitCode, 0);
    QVERIFY(report.out.contains("      暴雨强度q = "));
    // Each of these cities must carry the doubt note as a line of its own; a row whose
    // coefficients lose that note no longer belongs in this table.
    QVERIFY(report.out.contains("      注意：【存疑】本公式系数尚未与官方原文核对\n"));
}

void TestCalcCli::formulaNotesInListAndReport() {
    const QString note = "注：适用范围：P 2～100年，t 5～1440分钟；【存疑】系数尚未与官方原文核对";
    const Outcome formulas = run({"list", "formulas", "湖北", "武汉"});
    QCOMPARE(formulas.exitCode, 0);
    // The whole output is compared, so the city must list exactly one formula, with its note on
    // the same line after two blanks.
    QCOMPARE(formulas.out,
             "公式一 【存疑】DB4201/T 641-2020 t≤1440（研究仓库转引，未核原文）  " + note + "\n");

    // The range starts at t = 5, so 10 lies inside and 3 below it. The range itself is printed
    // with the source; the warning appears when t leaves it, and the report is still written.
    const Outcome inside = run({"report", "--province", "湖北", "--city", "武汉", "--t", "10"});
    const Outcome outside = run({"report", "--province", "湖北", "--city", "武汉", "--t", "3"});
    QVERIFY(inside.out.contains("；适用范围：P 2～100年，t 5～1440分钟\n"));
    QVERIFY(!inside.out.contains("超出"));
    QVERIFY(outside.out.contains("      注意：t 超出本公式适用范围（t 5～1440分钟）\n"));

    // A formula without notes lists as before.
    const Outcome plain = run({"list", "formulas", "广东", "广州（中心城区 总公式）"});
    QCOMPARE(plain.out,
             "公式一 2021 中心城区 短历时 总公式 t≤180\n公式二 2021 中心城区 长历时 总公式 t≤1440\n");
}

// 苏州's formula is given in i (mm/min): q = 167·i by default, i ÷ 0.006 when asked, before or after the
// command.
void TestCalcCli::conversionOfAnIFormula_data() {
    QTest::addColumn<QStringList>("conversion");
    QTest::addColumn<QString>("qLine");
    QTest::addColumn<QString>("conversionLine");
    const QString standard = QStringLiteral("      换算：q = 167 × i（GB 50014-2021 第4.1.9条）");
    QTest::newRow("default") << QStringList{} << "      暴雨强度q = 303.94(L/S.ha)" << standard;
    QTest::newRow("167") << QStringList{"--conversion", "167"} << "      暴雨强度q = 303.94(L/S.ha)"
                         << standard;
    // The first two rows have i = 303.94 / 167 = 1.82 mm/min; dividing by 0.006 gives about 303.33
    // instead. The conversion line must name the rule that was used.
    QTest::newRow("0.006") << QStringList{"--conversion", "0.006"} << "      暴雨强度q = 303.334(L/S.ha)"
                           << "      换算：q = i ÷ 0.006";
}

void TestCalcCli::conversionOfAnIFormula() {
    QFETCH(QStringList, conversion);
    QFETCH(QString, qLine);
    QFETCH(QString, conversionLine);
    const QStringList report{"report", "--province", "江苏", "--city", "苏州", "--P", "3", "--t", "15"};
    // Both orders must give the same report. In the default row conversion is empty and the two
    // runs are alike.
    for (const QStringList& arguments : {report + conversion, conversion + report}) {
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.exitCode, 0);
        const QStringList lines = outcome.out.split(u'\n');
        QVERIFY2(lines.contains(qLine), qPrintable(outcome.out));
        // The conversion line must stand directly above 其中：. Were that heading absent, indexOf
        // would give -1 and value(-2) an empty string, so the comparison would fail.
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("其中：")) - 1), conversionLine);
    }
}

// 深圳 中部 at P 4: the program's interpolation between P 3 and P 5, not the publication's formula,
// which is the zone's interval formula for P<10.
void TestCalcCli::interpolatedReportNamesThePublishedFormula() {
    const Outcome report =
        run({"report", "--province", "广东", "--city", "深圳（中部流域和水系）单一重现期插值", "--P", "4"});
    QCOMPARE(report.exitCode, 0);
    QVERIFY2(
        report.out.contains(
            "      注意：P=4 的系数 a1、b、n 是本程序在 P=3 与 P=5 两式之间按 P 线性插值所得，不是公式出处"
            "公布的公式（上列出处是这两式的）；出处对此 P 的公式为 广东 深圳（中部流域和水系） 公式十 "
            "2024 中部 区间 P<10，按该式 q = 409.486(L/S.ha)\n"),
        qPrintable(report.out));
    // The report's own result stays the interpolated one; the published formula's 409.486 appears
    // in the note alone.
    QVERIFY(report.out.contains("      暴雨强度q = 406.385(L/S.ha)\n"));
    // The publication's formula itself gives the q the note names.
    const Outcome zone =
        run({"report", "--province", "广东", "--city", "深圳（中部流域和水系）", "--P", "4"});
    // No --formula is given, so the program itself chooses the zone's formula for P 4. Its q must
    // be the 409.486 of the note above.
    QVERIFY2(zone.out.contains("      暴雨强度q = 409.486(L/S.ha)\n"), qPrintable(zone.out));
}

// An interval formula given inline (深圳 中部 P≥10) is taken alike by every command, and the report's q is
// the table's.
void TestCalcCli::intervalCoefficientsInEveryCommand() {
    // Three coefficients depend on P through logarithms, so P must exceed 6.737, the largest of
    // the subtracted numbers. At P 20 the arguments are 13.263, 13.815 and 14.92.
    const QStringList formula{"--type", "8465",
                              "--a1",   "167*(33.652-1.991LN(P-6.737))",
                              "--c",    "0",
                              "--b",    "22.609-0.760LN(P-6.185)",
                              "--n",    "0.762-0.037LN(P-5.080)"};
    const Outcome report = run(QStringList{"report"} + formula + QStringList{"--P", "20", "--t", "10"});
    QCOMPARE(report.err, QString());
    QCOMPARE(report.exitCode, 0);
    // The report shows the coefficient with its value at this P: 22.609 - 0.760 × ln 13.815 =
    // 22.609 - 1.9956 = 20.6134.
    QVERIFY(report.out.contains("      b = 22.609-0.760LN(P-6.185) = 20.61342\n"));
    QVERIFY(report.out.contains("      暴雨强度q = 494.275(L/S.ha)\n"));
    const Outcome table = run(QStringList{"table"} + formula + QStringList{"--P", "20", "--t", "10"});
    QCOMPARE(table.exitCode, 0);
    // The blank before and the line end after the number keep it from matching as part of a longer
    // one.
    QVERIFY2(table.out.contains(" 494.275\n"), qPrintable(table.out));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("表.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Rows are P and columns t, in q. The cell at P 20 and t 10 is the value the report gave. Both
    // P lie above 6.737, so the formula can be evaluated for every cell.
    file.write("P,5,10,20\n10,480,460,420\n20,520,494.275,450\n");
    file.close();
    // The formula is given, so what counts here is that fit accepts coefficients with P in them;
    // how well the table agrees is not tested.
    const Outcome check =
        run(QStringList{"fit", "--table", file.fileName(), "--unit", "q", "--check"} + formula);
    QCOMPARE(check.err, QString());
    QCOMPARE(check.exitCode, 0);
    for (const QString command : {"texts", "storm"}) {
        QStringList arguments{command};
        arguments += formula;
        // storm needs a P and a duration to work on, while texts writes the formula without any.
        if (command == u"storm")
            arguments += QStringList{"--P", "20", "--T", "60"};
        const Outcome outcome = run(arguments);
        QVERIFY2(outcome.exitCode == 0, qPrintable(command + ": " + outcome.err));
    }
}

// Every province of the catalogue has its line, zones folded into their city, and the hint for the rest;
// 南宁 says why it is doubtful and names the notice that revised it.
void TestCalcCli::coverageListsWhatTheCatalogueHolds() {
    const Outcome provinces = run({"list", "provinces"});
    QCOMPARE(provinces.exitCode, 0);
    const Outcome coverage = run({"list", "coverage"});
    QCOMPARE(coverage.exitCode, 0);
    const QStringList lines = coverage.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList names = provinces.out.split(u'\n', Qt::SkipEmptyParts);
    // One line for each province, plus a summary at the top and the hint at the end. Together with
    // the loop below this rules out surplus lines.
    QCOMPARE(lines.size(), names.size() + 2);
    for (const QString& province : names) {
        const bool listed = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
            // The colon belongs to the comparison, so a province is not found through a longer
            // name that begins with it.
            return line.startsWith(province + QStringLiteral("："));
        });
        QVERIFY2(listed, qPrintable(province));
    }
    // The lists above name 广州 and 深圳 with their zones in brackets; here each city must appear
    // once, without them.
    QVERIFY(lines.contains(QStringLiteral("广东：广州、深圳")));
    QVERIFY(lines.contains(QStringLiteral("广西：南宁")));
    // The number in the summary must be that of list provinces, so the two commands cannot drift
    // apart when a province is added.
    QVERIFY(lines.first().contains(QStringLiteral("%1 个省份").arg(names.size())));
    QVERIFY(lines.last().startsWith(QStringLiteral("不在其中的城市")));
    const Outcome nanning = run({"list", "formulas", "广西", "南宁"});
    QVERIFY(nanning.out.startsWith(QStringLiteral("公式一 【存疑】")));
    QVERIFY(nanning.out.contains(QStringLiteral("2015年编制")));
    QVERIFY(nanning.out.contains(QStringLiteral("南住建〔2025〕19号")));
}

// QTEST_MAIN creates the application object that QFontMetrics needs in the memo test; the variant
// without an application would not do.
QTEST_MAIN(TestCalcCli)
#include "tst_calccli.moc"
