/*
 * Runs pluvane-calc as a separate process, lets it write Word documents and compares what outside
 * readers find in them with the program's own CSV or text output. No hydraulics are computed here:
 * the tests require that two outputs of the same calculation agree. initTestCase writes the
 * network that the pipes tests read and looks for a Python able to open the documents; without
 * one, all tests are skipped. The network, the documents and the PDF share one temporary folder,
 * so each test gives its output a name of its own.
 */
#include "documentreaders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The Word 计算书s of pluvane-calc pipes and report, read back by real readers: python-docx for its structure
// and cells, LibreOffice for a PDF whose text holds the tables.
class TestPipeReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void docxHoldsTheCliNumbers_data();
    void docxHoldsTheCliNumbers();
    void libreOfficePrintsTheTables();
    void singleCalculationDocx();

private:
    QJsonObject readBack(const QString& path);
    QString writeDocx(const QStringList& formula, const QString& name);

    // Holds the network and all output, and is deleted with the test object.
    QTemporaryDir m_folder;
    QString m_network;
    QString m_python;
};

namespace {
// A and B join at C, which drains to D. The typed inverts agree with the slopes: A falls 120 ×
// 0.004 = 0.48 m, from 9.1 to 8.62, and C falls 150 × 0.003 = 0.45 m, from 8.2 to 7.75. B lists
// surfaces in place of an area and ψ and has no elevations; D has no area of its own and a given
// diameter.
const QString NetworkCsv =
    QStringLiteral("id,to,area_ha,psi,surfaces,length_m,slope,ground_up,ground_down,invert_up,invert_down,"
                   "n,t1_min,diameter_mm\n"
                   "A,C,2.0,0.6,,120,0.004,10.5,10.2,9.1,8.62,0.013,10,\n"
                   "B,C,,,0.9:1.0;0.2:0.5,90,0.005,,,,,0.013,8,\n"
                   "C,D,1.0,0.5,,150,0.003,10.2,10,8.2,7.75,0.013,,\n"
                   "D,,,,,100,0.02,,,,,0.013,,700\n");
const QStringList InlineFormula{"--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"};
const QStringList Series{"--series", "300,400,500,600,800,1000"};

// The header stays as row 0, and the empty piece after the last line break is dropped.
QList<QStringList> csvRows(const QString& csv) {
    QList<QStringList> rows;
    for (const QString& line : csv.split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u','); // the sheet's cells hold no commas: warnings are not compared
    return rows;
}
} // namespace

void TestPipeReport::initTestCase() {
    QVERIFY(m_folder.isValid());
    QFile file(m_folder.filePath("network.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(NetworkCsv.toUtf8());
    // Closing flushes the text to disk before another process reads it.
    file.close();
    m_network = file.fileName();
    m_python = docxPython();
    // A skip inside initTestCase skips every test of the class, including the LibreOffice one.
    if (m_python.isEmpty())
        QSKIP("python3-docx is not installed (scripts/install-deps.sh installs it)");
}

QJsonObject TestPipeReport::readBack(const QString& path) {
    return readDocxBack(m_python, QStringLiteral(READDOCX_PATH), path);
}

// Returns the document's path, or the program's error text if it failed. Callers therefore test
// that the returned string names an existing file and print it if not, which shows the reason. The
// formula argument may carry further options, as the elevation decimals do.
QString TestPipeReport::writeDocx(const QStringList& formula, const QString& name) {
    const QString path = m_folder.filePath(name);
    const ProgramOutcome outcome =
        runProgram(QStringLiteral(PLUVANE_CALC_PATH),
                   QStringList{"pipes", "--input", m_network, "--P", "3", "--docx", path} + formula + Series +
                       CliTitleBlock);
    return outcome.exitCode == 0 ? path : outcome.err;
}

// The rows differ in where the formula comes from and in how many decimals the typed elevations
// get: 9.1 is printed as 9.10 by default and as 9.100 with three decimals.
void TestPipeReport::docxHoldsTheCliNumbers_data() {
    QTest::addColumn<QStringList>("formula");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QStringList>("elevationDecimals");
    QTest::addColumn<QStringList>("inverts"); // of A and C, typed 9.1 and 8.2
    QTest::newRow("formula given") << InlineFormula << false << QStringList() << QStringList{"9.10", "8.20"};
    QTest::newRow("automatic city, to the millimetre")
        << QStringList{"--province", "广东", "--city", "深圳（东部流域和水系）"} << true
        << QStringList{"--elevation-decimals", "3"} << QStringList{"9.100", "8.200"};
}

void TestPipeReport::docxHoldsTheCliNumbers() {
    QFETCH(QStringList, formula);
    QFETCH(bool, automatic);
    QFETCH(QStringList, elevationDecimals);
    QFETCH(QStringList, inverts);
    // The CSV run does not get the elevation decimals; they go to the document run alone. As the
    // result cells must still match, the option may change the input table but not the results.
    const QStringList common = QStringList{"pipes", "--input", m_network, "--P", "3"} + formula + Series;
    const ProgramOutcome csv =
        runProgram(QStringLiteral(PLUVANE_CALC_PATH), common + QStringList{"--format", "csv"});
    QCOMPARE(csv.exitCode, 0);
    const QString path = writeDocx(formula + elevationDecimals, QStringLiteral("sheet.docx"));
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QJsonObject docx = readBack(path);
    QVERIFY(!docx.isEmpty());

    // The title block on the first page, in the order an institute signs it.
    const QJsonArray tables = docx.value("tables").toArray();
    // The tables are picked by index from here on, so their number and order are part of what is
    // tested.
    QCOMPARE(tables.size(), 4); // title block, inputs, hydraulics, profile
    const QStringList expected{"工程名称", "滨河路雨水工程", "子项", "一期", "计算内容", "雨水管渠水力计算",
                               "设计",     "张三",           "校核", "李四", "审核",     "王五",
                               "日期",     "2027-01-03"};
    // Rows are joined into one list, so the check covers the order of labels and values and not
    // how many pairs share a row.
    QStringList found;
    for (const QStringList& row : docxRows(tables[0].toObject()))
        found << row;
    QCOMPARE(found, expected);

    // The headings in order, the formula stated.
    const QStringList formulas = docxFormulas(docx);
    QStringList expectedHeadings{"计算依据", "输入", "计算结果", "标高、覆土与埋深", "警告"};
    // The automatic case has one more section, between the basis and the inputs.
    if (automatic)
        expectedHeadings.insert(1, QStringLiteral("各管段所用公式"));
    QCOMPARE(docxHeadings(docx), expectedHeadings);
    QVERIFY(!formulas.isEmpty());
    // With an automatic formula the first entry is not a formula text, so the check starts at
    // index 1; a given formula stands at index 0.
    if (automatic) // each formula a segment used, with its text
        QVERIFY2(formulas.size() >= 2 && formulas[1].startsWith(QStringLiteral("公式：q=")),
                 qPrintable(formulas.join('\n')));
    else
        QVERIFY2(formulas[0].startsWith(QStringLiteral("公式：q=2011")), qPrintable(formulas[0]));

    // Every result cell is the command line's, in the hydraulics or the profile table, the header repeated,
    // the numbers right-aligned.
    const QList<QStringList> cli = csvRows(csv.out);
    const QJsonObject results = tables[2].toObject();
    const QJsonArray cells = results.value("cells").toArray();
    // Both counts include a header row.
    QCOMPARE(cells.size(), cli.size());
    const QStringList header = jsonTexts(cells[0].toArray());
    QMap<QString, QStringList> shown; // column title -> its cells, of both tables
    // The CSV is a single table, while the document spreads its columns over two. Collecting them
    // by title makes the comparison independent of which table holds a column; a title found in
    // both keeps the cells of the second.
    for (const QJsonValue& table : {tables[2], tables[3]}) {
        const QJsonArray rows = table.toObject().value("cells").toArray();
        const QStringList titles = jsonTexts(rows[0].toArray());
        for (qsizetype c = 0; c < titles.size(); ++c) {
            QStringList column;
            for (qsizetype r = 1; r < rows.size(); ++r)
                column << jsonTexts(rows[r].toArray()).value(c);
            shown[titles[c]] = column;
        }
    }
    for (qsizetype c = 0; c + 1 < cli[0].size(); ++c) { // warnings are listed below the tables
        QStringList column;
        for (qsizetype r = 1; r < cli.size(); ++r)
            column << cli[r][c];
        QVERIFY2(shown.contains(cli[0][c]), qPrintable(cli[0][c]));
        QCOMPARE(shown.value(cli[0][c]), column);
    }
    if (automatic) {
        // The last hydraulics cell of each segment must open with a bracket in the automatic case.
        // The loop starts at 1 to pass over the header.
        for (qsizetype r = 1; r < cells.size(); ++r)
            QVERIFY2(jsonTexts(cells[r].toArray()).last().startsWith(u'['),
                     qPrintable(jsonTexts(cells[r].toArray()).last()));
    }
    const QJsonArray repeated = results.value("header").toArray();
    // Only the first row may be marked as a header; a data row with that mark would be repeated on
    // following pages as well.
    QVERIFY(repeated[0].toBool());
    QVERIFY(!repeated[1].toBool());
    // Row 1 is the first data row, so this is the alignment of the cells and not of the titles.
    const QStringList aligns = jsonTexts(results.value("align").toArray()[1].toArray());
    QCOMPARE(aligns[0], QStringLiteral("left"));
    QCOMPARE(aligns[int(header.indexOf(QStringLiteral("设计流量Q(L/s)")))], QStringLiteral("right"));

    // Inputs with fixed decimals per column: elevations to the centimetre or millimetre, as typed where
    // finer.
    const QJsonArray inputs = tables[1].toObject().value("cells").toArray();
    const QStringList inputHeader = jsonTexts(inputs[0].toArray());
    const qsizetype invertUp = inputHeader.indexOf(QStringLiteral("上游管内底标高(m)"));
    // indexOf gives -1 for a missing title, which must not reach the indexing below.
    QVERIFY2(invertUp > 0, qPrintable(inputHeader.join(u'|')));
    // With the header as row 0, A is row 1 and C is row 3, in the order of the CSV.
    QCOMPARE(jsonTexts(inputs[1].toArray())[invertUp], inverts[0]);
    QCOMPARE(jsonTexts(inputs[3].toArray())[invertUp], inverts[1]);

    // Page numbers in the footer, the project in the header.
    QCOMPARE(jsonTexts(docx.value("footer_fields").toArray()), (QStringList{"PAGE", "NUMPAGES"}));
    QVERIFY(docx.value("header").toString().contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY(docx.value("landscape").toBool());
    QCOMPARE(docx.value("title").toString(), QStringLiteral("雨水管渠水力计算书"));
}

void TestPipeReport::libreOfficePrintsTheTables() {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // Skips this test alone; the others need only Python.
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh installs libreoffice-writer-nogui)");
    const QString path = writeDocx(InlineFormula, QStringLiteral("print.docx"));
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QString error;
    const QString pdf = libreOfficePdf(soffice, path, m_folder.path(), error);
    QVERIFY2(!pdf.isEmpty(), qPrintable(error));
    const ProgramOutcome csv = runProgram(
        QStringLiteral(PLUVANE_CALC_PATH),
        QStringList{"pipes", "--input", m_network, "--P", "3", "--format", "csv"} + InlineFormula + Series);
    // Text taken from a PDF may gain or lose blanks between glyphs, so they are removed before
    // searching. That is also why the page number is looked for as 第1页.
    const QString printed = pdfTextWithoutBlanks(pdf);
    // The header row and the last column, the warnings, are left out; every other cell must appear
    // somewhere in the print.
    for (const QStringList& row : csvRows(csv.out).mid(1)) {
        for (const QString& cell : row.mid(0, row.size() - 1))
            QVERIFY2(printed.contains(cell), qPrintable(cell));
    }
    QVERIFY(printed.contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY(printed.contains(QStringLiteral("第1页")));
}

// pluvane-calc report --docx: the main window's calculation, q and Q as its report text gives them.
void TestPipeReport::singleCalculationDocx() {
    // Both runs share these arguments and the second only adds the document options, so equal
    // output shows that writing a document does not change the report.
    const QStringList arguments =
        QStringList{"report", "--P", "2", "--t", "10", "--F", "500", "--psi", "0.65"} + InlineFormula;
    const ProgramOutcome text = runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
    QCOMPARE(text.exitCode, 0);
    const QString path = m_folder.filePath("report.docx");
    const ProgramOutcome written = runProgram(QStringLiteral(PLUVANE_CALC_PATH),
                                              arguments + QStringList{"--docx", path} + CliTitleBlock);
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.out, text.out); // the report as before, the document beside it
    const QJsonObject docx = readBack(path);
    const QJsonArray tables = docx.value("tables").toArray();
    QCOMPARE(tables.size(), 3);
    QCOMPARE(docxRows(tables[0].toObject()).value(0), (QStringList{"工程名称", "滨河路雨水工程"}));
    // Row 1 of the last table holds q and Q. They are looked up in the text report within their
    // full phrases, so a digit string that turns up elsewhere cannot satisfy the check.
    const QStringList result = docxRows(tables[2].toObject()).value(1);
    QCOMPARE(result.size(), 2);
    QVERIFY2(text.out.contains(QStringLiteral("暴雨强度q = %1(L/S.ha)").arg(result[0])),
             qPrintable(result[0]));
    QVERIFY2(text.out.contains(QStringLiteral("=%1(L/s)").arg(result[1])), qPrintable(result[1]));
    const QStringList formulas = docxFormulas(docx);
    QVERIFY2(formulas.value(0).startsWith(QStringLiteral("公式：q=2011")), qPrintable(formulas.value(0)));
}

QTEST_GUILESS_MAIN(TestPipeReport)
#include "tst_pipereport.moc"
