#include "programrun.h"
#include "sheetfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// pluvane-calc fit end to end: the built binary on a table file, fit and check, text and JSON, and its
// refusals.
class TestFitCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsAnExactTable();
    void checksAGivenFormula();
    void singleFormsOnePerReturnPeriod();
    void spreadsheetFitsAsItsCsv_data();
    void spreadsheetFitsAsItsCsv();
    void emptyCellsAreNamed();
    void refusals_data();
    void refusals();

private:
    using Outcome = ProgramOutcome;
    static Outcome run(const QStringList& arguments);
    // Deleted with its contents when the test object is destroyed; the paths below point into it.
    QTemporaryDir m_folder;
    QString m_table;
    // Kept so that other tests can derive a sheet or a table with gaps from the same numbers.
    QString m_tableText;
    QString m_swapped; // the table with two durations of its header swapped
};

TestFitCli::Outcome TestFitCli::run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
}

// q = 2000(1 + 0.6 lgP)/(t + 10)^0.7 exactly, as a q table (P down, t across).
void TestFitCli::initTestCase() {
    // QtTest runs this before the other tests, and if it fails they are skipped, so they can rely
    // on both files.
    QVERIFY(m_folder.isValid());
    m_table = m_folder.filePath(QStringLiteral("表.csv"));
    QFile file(m_table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString text = QStringLiteral("P,5,10,20,40,80,120\n");
    for (double P : {2.0, 5.0, 10.0, 50.0}) {
        text += QString::number(P);
        // Four P by six t give 24 points. P=10 and t=10 yield 2000 * 1.6 / 20^0.7, about 393.
        // Seventeen digits keep rounding far below the fit's tolerance.
        for (double t : {5.0, 10.0, 20.0, 40.0, 80.0, 120.0})
            text += u',' + QString::number(2000 * (1 + 0.6 * std::log10(P)) / std::pow(t + 10, 0.7), 'g', 17);
        text += u'\n';
    }
    file.write(text.toUtf8());
    m_tableText = text;
    m_swapped = m_folder.filePath(QStringLiteral("乱序.csv"));
    QFile swapped(m_swapped);
    QVERIFY(swapped.open(QIODevice::WriteOnly));
    // Only the header changes: 40 now stands in column 4 and 20 in column 5, while the values stay
    // where they were. The replacement works on a copy, so m_tableText remains in order.
    swapped.write(
        QString(text).replace(QStringLiteral("P,5,10,20,40"), QStringLiteral("P,5,10,40,20")).toUtf8());
}

void TestFitCli::fitsAnExactTable() {
    const Outcome json = run({"fit", "--table", m_table, "--unit", "q", "--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(root["mode"].toString(), "fit");
    QCOMPARE(root["table"].toObject()["points"].toInt(), 24);
    // The total form is fitted when --form is absent, so a single formula has to describe all 24
    // points.
    const QJsonObject formula = root["formulas"].toArray().at(0).toObject();
    QCOMPARE(formula["type"].toInt(), 4369);
    // Coefficients are compared as the text the program prints, so the fit must round to exactly
    // these digits.
    QCOMPARE(formula["a1"].toString(), "2000");
    QCOMPARE(formula["c"].toString(), "0.6");
    QCOMPARE(formula["b"].toString(), "10");
    QCOMPARE(formula["n"].toString(), "0.7");
    // The figure is in percent. The data follow the formula exactly, so only numerical noise may
    // remain.
    QVERIFY(formula["figures"].toObject()["rmsRelativePercent"].toDouble() < 1e-6);
    QCOMPARE(formula["figures"].toObject()["residuals"].toArray().size(), 24);

    const Outcome text = run({"fit", "--table", m_table, "--unit", "q"});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = text.out.split(u'\n');
    QCOMPARE(lines.value(1), "拟合 总公式 q=167A1(1+ClgP)/(t+b)^n");
    QCOMPARE(lines.value(4), "  q=2000(1+0.6lgP)/(t+10)^0.7 (L/s.ha)");
    // Only the beginning is compared, so whatever follows on the line is left open.
    QVERIFY(lines.value(6).startsWith("  均方根误差 0.0000 mm/min，相对均方根误差 0.00 %，最大偏差 0.00 %"));
}

void TestFitCli::checksAGivenFormula() {
    // Apart from a1 the coefficients are those the table was made with. 2200 / 2000 = 1.1 raises
    // every computed value by the same factor.
    const Outcome outcome =
        run({"fit", "--table", m_table, "--unit", "q", "--check", "--type", "4369", "--a1", "2200", "--c",
             "0.6", "--b", "10", "--n", "0.7", "--format", "json"});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonObject figures = QJsonDocument::fromJson(outcome.out.toUtf8()).object()["figures"].toObject();
    // 10 % above every point: relative RMS and largest deviation 10 %.
    QVERIFY(std::abs(figures["rmsRelativePercent"].toDouble() - 10) < 1e-9);
    QVERIFY(std::abs(figures["largest"].toObject()["relativePercent"].toDouble() - 10) < 1e-9);
}

void TestFitCli::singleFormsOnePerReturnPeriod() {
    const Outcome outcome =
        run({"fit", "--table", m_table, "--unit", "q", "--form", "single", "--format", "json"});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonArray formulas = QJsonDocument::fromJson(outcome.out.toUtf8()).object()["formulas"].toArray();
    // One formula for each of P = 2, 5, 10 and 50, so index 3 is P=50.
    QCOMPARE(formulas.size(), 4);
    QCOMPARE(formulas.at(3).toObject()["condition"].toString(), "P=50");
    // For a fixed P the factor 1 + 0.6 lgP is constant and goes into a1, which leaves n as it was
    // in the total formula.
    QCOMPARE(formulas.at(3).toObject()["n"].toString(), "0.7");
}

void TestFitCli::spreadsheetFitsAsItsCsv_data() {
    // The suffix alone chooses the writer in writeSheet, so both formats go through the same test
    // body.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("ods") << "ods";
}

// The module is found beside the built program; the same table as a sheet gives the same coefficients.
void TestFitCli::spreadsheetFitsAsItsCsv() {
    QFETCH(QString, suffix);
    const QString sheet = m_folder.filePath(QStringLiteral("表.") + suffix);
    // sheetOf splits at tabs, hence the replacement on a copy. Trimming removes the final line
    // break, which would otherwise become an additional row.
    QVERIFY(writeSheet(sheet, sheetOf(QString(m_tableText).replace(u',', u'\t').trimmed())));
    const QStringList options{"--unit", "q", "--form", "single", "--format", "json"};
    const Outcome fromCsv = run(QStringList{"fit", "--table", m_table} + options);
    const Outcome fromSheet = run(QStringList{"fit", "--table", sheet} + options);
    // Compared before the exit code, so that a failing run shows its message in the test log.
    QCOMPARE(fromSheet.err, QString());
    QCOMPARE(fromSheet.exitCode, 0);
    const QJsonObject csvRoot = QJsonDocument::fromJson(fromCsv.out.toUtf8()).object();
    const QJsonObject sheetRoot = QJsonDocument::fromJson(fromSheet.out.toUtf8()).object();
    QCOMPARE(sheetRoot["table"].toObject()["points"].toInt(), 24);
    const QJsonArray csvFormulas = csvRoot["formulas"].toArray();
    const QJsonArray sheetFormulas = sheetRoot["formulas"].toArray();
    QCOMPARE(sheetFormulas.size(), 4);
    for (qsizetype i = 0; i < csvFormulas.size(); ++i) {
        // Compared as printed text: the way through the spreadsheet must not change a single
        // digit.
        for (const char* key : {"condition", "a1", "b", "n"})
            QCOMPARE(sheetFormulas.at(i).toObject()[key].toString(),
                     csvFormulas.at(i).toObject()[key].toString());
    }
}

// A cell left empty and a row one cell short: fitted without them, and both named.
void TestFitCli::emptyCellsAreNamed() {
    // Index 0 is the header, so lines[1] is row 2 of the file (P=2) and lines[3] is row 4 (P=10).
    QStringList lines = m_tableText.split(u'\n');
    // Fields 0 to 2 are kept, field 3 is emptied and the rest follows from field 4. That clears
    // column 4, the value for t=20, without moving its neighbours.
    lines[1] = lines[1].section(u',', 0, 2) + QStringLiteral(",,") + lines[1].section(u',', 4);
    // Six of the seven fields remain, so column 7, the value for t=120, is missing together with
    // its comma.
    lines[3] = lines[3].section(u',', 0, 5);
    const QString path = m_folder.filePath(QStringLiteral("缺格.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(u'\n').toUtf8());
    // Flushes the text to disk; the program started next would otherwise find an incomplete file.
    file.close();
    const Outcome text = run({"fit", "--table", path, "--unit", "q"});
    // The gaps do not make the run fail: 24 - 2 = 22 points are fitted, and each P and t still
    // appears in the description because other cells supply it.
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.startsWith(
                 QStringLiteral("表 缺格.csv：22个点，q (L/(s·ha))，P=2、5、10、50年，"
                                "t=5、10、20、40、80、120分钟；第2行第4列、第4行第7列为空，不计\n")),
             qPrintable(text.out));
    const Outcome json = run({"fit", "--table", path, "--unit", "q", "--format", "json"});
    const QJsonObject table = QJsonDocument::fromJson(json.out.toUtf8()).object()["table"].toObject();
    QCOMPARE(table["points"].toInt(), 22);
    // Rows and columns count from 1, with the header row and the P column included, as in the text
    // report.
    QCOMPARE(table["emptyCells"].toArray(),
             (QJsonArray{QJsonObject{{"row", 2}, {"column", 4}}, QJsonObject{{"row", 4}, {"column", 7}}}));
}

void TestFitCli::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("no unit") << QStringList{"fit", "--table", "x.csv"} << 2
                             << "命令 fit 需要选项 --unit（H、i、imh 或 q）\n";
    QTest::newRow("unknown unit") << QStringList{"fit", "--table", "x.csv", "--unit", "mm"} << 2
                                  << "表的单位应为 H、i、imh 或 q：mm\n";
    QTest::newRow("unknown form") << QStringList{"fit", "--table", "TABLE", "--unit", "q", "--form", "both"}
                                  << 2 << "--form 应为 total 或 single：both\n";
    QTest::newRow("formula without --check")
        << QStringList{"fit", "--table", "TABLE", "--unit", "q", "--province", "广东", "--city", "深圳"} << 2
        << "所选公式只用于校核：请加 --check\n";
    QTest::newRow("check with a form")
        << QStringList{"fit", "--table", "TABLE", "--unit", "q", "--check", "--form", "single"} << 2
        << "--check 校核所选公式，不拟合，不用 --form\n";
    QTest::newRow("check given twice")
        << QStringList{"fit", "--check", "--check"} << 2 << "选项 --check 重复\n";
    QTest::newRow("missing file") << QStringList{"fit", "--table", "/nonexistent/表.csv", "--unit", "H"} << 1
                                  << "无法读取表格文件 /nonexistent/表.csv：文件夹不存在\n";
    QTest::newRow("old binary spreadsheet") << QStringList{"fit", "--table", "表.xls", "--unit", "H"} << 1
                                            << "旧的 .xls 不能读，请另存为 XLSX、ODS 或 CSV：表.xls\n";
    QTest::newRow("missing spreadsheet")
        << QStringList{"fit", "--table", "/nonexistent/表.xlsx", "--unit", "H"} << 1
        << "无法读取表格文件 /nonexistent/表.xlsx：文件夹不存在\n";
    QTest::newRow("durations out of order") << QStringList{"fit", "--table", "SWAPPED", "--unit", "q"} << 1
                                            << "SWAPPED：第1行第5列的历时应从小到大排列：20 在 40 之后\n";
}

void TestFitCli::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    arguments.replaceInStrings(QStringLiteral("TABLE"), m_table);
    arguments.replaceInStrings(QStringLiteral("SWAPPED"), m_swapped);
    // The message quotes the path, so the expected text needs the same replacement as the
    // arguments.
    err.replace(QStringLiteral("SWAPPED"), m_swapped);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.exitCode, exitCode);
    // A refused run must leave standard output empty, so that a caller reading it gets no partial
    // result.
    QCOMPARE(outcome.out, QString());
}

QTEST_GUILESS_MAIN(TestFitCli)
#include "tst_fitcli.moc"
