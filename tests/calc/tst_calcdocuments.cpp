/*
 * Runs pluvane-calc as a separate program and checks the .docx and .pdf it writes against what it
 * prints. writeDocuments runs a command plainly and again with both document options, and wants
 * the same output; the result rows of a further run, picked out by cliRows, are then looked for in
 * the PDF text and, through docxTable, in the .docx. initTestCase has to come first, as it writes
 * the rainfall table that the fit commands read. The tests share one temporary folder, so their
 * documents need distinct names. The last tests cover refusals: exit code, message, no file left.
 */
#include "documentreaders.h"

#include <QTemporaryDir>
#include <QTest>

// The 计算书s of pluvane-calc table, storm and fit (--docx, --pdf), and the PDFs of report and pipes, read
// back by python-docx, LibreOffice and pdftotext: the title block, the formula stated, the headings in order,
// every result cell the command line's own output gives, page numbers.
class TestCalcDocuments : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots; if a check in it fails, none of them runs.
    void initTestCase();
    void documentsHoldTheCliNumbers_data();
    void documentsHoldTheCliNumbers();
    void libreOfficePrintsThem_data();
    void libreOfficePrintsThem();
    void pdfOfReportAndPipes_data();
    void pdfOfReportAndPipes();
    void pdfRefusedBeforeTheModuleIsLoaded();
    void titleBlockFieldsHaveALimit();
    void tooLargeADocumentIsRefused();

private:
    // Writes the documents of `command`, as asked with --docx and --pdf; the output must stay what it is
    // without them.
    bool writeDocuments(const QStringList& command, const QString& name);

    // Holds the inputs and the documents of the whole run; QTemporaryDir deletes it with the test
    // object.
    QTemporaryDir m_folder;
    // Path of the rainfall table, put in place of the word TABLE in the fit commands.
    QString m_table;
    // Empty when python-docx cannot be used; the .docx checks are then skipped and the PDF checks
    // still run.
    QString m_python;
};

namespace {
const QString Calc = QStringLiteral(PLUVANE_CALC_PATH);
const QStringList Beijing{"--province", "北京", "--city", "北京"};

// Says which layout cliRows has to read. The test data carry it as an int, cast back at the call.
enum class CliRows { Csv, FitText };

// The command line's result rows: the CSV's after its header row (which starts with `header`), or the
// residual rows of the fit's text.
QList<QStringList> cliRows(const QString& out, CliRows kind, const QString& header) {
    QList<QStringList> rows;
    bool inTable = false;
    for (const QString& line : out.split(u'\n')) {
        // The fit's text has no header to look for, so a row is known by its shape: two leading
        // spaces, a tab, and a digit first after trimming. Only the first seven columns are kept.
        // `header` plays no part here.
        if (kind == CliRows::FitText) {
            if (line.startsWith(QStringLiteral("  ")) && line.contains(u'\t') && line.trimmed()[0].isDigit())
                rows << line.trimmed().split(u'\t').mid(0, 7);
            continue;
        }
        // The header line itself is not kept; it only switches the reading on, so text printed
        // before the table is passed over.
        if (line.startsWith(header)) {
            inTable = true;
        } else if (inTable) {
            // An empty line ends the table. Whatever the command prints after it, such as further
            // tables or notes, is not taken for result rows.
            if (line.isEmpty())
                break;
            rows << line.split(u',');
        }
    }
    // Empty when no table was found; the caller has to check for that, or it would compare
    // nothing.
    return rows;
}

// The document's table whose first header starts with `header`, without its header row; the text output's
// marks ("*" after a warned cell, "—" for an empty one) as the CSV writes them.
QList<QStringList> docxTable(const QJsonObject& docx, const QString& header, qsizetype columns) {
    for (const QJsonValue& table : docx.value("tables").toArray()) {
        QList<QStringList> rows = docxRows(table.toObject());
        // The emptiness test comes first because the header row is read right after it. Tables
        // that do not match, such as the title block, are passed over.
        if (rows.isEmpty() || !rows[0].value(0).startsWith(header))
            continue;
        rows.removeFirst();
        for (QStringList& row : rows) {
            // The document may have more columns than the command line's rows; the extra ones on
            // the right are cut off before the comparison.
            row = row.mid(0, columns);
            for (QString& cell : row) {
                // Only a cell that is nothing but the dash becomes empty. Otherwise one trailing
                // star goes, so "318.872*" becomes "318.872".
                if (cell == QStringLiteral("—"))
                    cell.clear();
                else if (cell.endsWith(u'*'))
                    cell.chop(1);
            }
        }
        return rows;
    }
    // No table matched. The comparison with the expected rows then fails, since those are known
    // not to be empty.
    return {};
}
} // namespace

void TestCalcDocuments::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_table = m_folder.filePath("表.csv");
    QFile file(m_table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Return periods 2 and 5 down the side, durations 5 to 40 across the top; for P 2 and t 10 the
    // value is 14.
    file.write("P,5,10,20,40\n2,10,14,19,25\n5,12,17,23,30\n");
    file.close();
    m_python = docxPython();
}

// Both documents get the same base name in the shared folder, so a name used twice would overwrite
// the earlier pair. On failure the program's error text is logged, because the caller sees only
// false.
bool TestCalcDocuments::writeDocuments(const QStringList& command, const QString& name) {
    const ProgramOutcome plain = runProgram(Calc, command);
    const ProgramOutcome written =
        runProgram(Calc, command + CliTitleBlock +
                             QStringList{"--docx", m_folder.filePath(name + ".docx"), "--pdf",
                                         m_folder.filePath(name + ".pdf")});
    if (written.exitCode != 0 || written.out != plain.out)
        qWarning().noquote() << written.err;
    return written.exitCode == 0 && written.out == plain.out;
}

// Each row pairs a command with the options that make it print comparable numbers, the layout of
// that output, the start of the result table's header, and the subject and headings the .docx must
// show.
void TestCalcDocuments::documentsHoldTheCliNumbers_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("numbers"); // the options that print the numbers compared
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("headings");
    const QStringList table = QStringList{"table"} + Beijing + QStringList{"--P", "2,5", "--t", "5,10,60"};
    QTest::newRow("table") << table << QStringList{"--format", "csv"} << int(CliRows::Csv)
                           << QStringLiteral("历时t") << QStringLiteral("暴雨强度表")
                           << QStringList{"计算依据", "计算结果", "警告"};
    // Comparing with a second city gives one heading for each formula and one for the relative
    // difference; the result table is still the first whose header starts with 历时t.
    const QStringList compared = table + QStringList{"--compare", "广东/深圳（东部流域和水系）"};
    QTest::newRow("table compared with an automatic city")
        << compared << QStringList{"--format", "csv"} << int(CliRows::Csv) << QStringLiteral("历时t")
        << QStringLiteral("暴雨强度表")
        << QStringList{"计算依据", "公式 1", "公式 2", "计算结果", "相对差", "警告"};
    const QStringList storm = QStringList{"storm"} + Beijing + QStringList{"--P", "2,5", "--T", "60"};
    QTest::newRow("storm") << storm << QStringList{"--format", "csv"} << int(CliRows::Csv)
                           << QStringLiteral("时段") << QStringLiteral("设计暴雨雨型")
                           << QStringList{"计算依据", "雨型与参数", "计算结果", "自检", "警告"};
    QTest::newRow("fit") << QStringList{"fit", "--table", "TABLE", "--unit", "H"} << QStringList()
                         << int(CliRows::FitText) << QStringLiteral("P (年)")
                         << QStringLiteral("暴雨强度公式拟合")
                         << QStringList{"计算依据", "拟合结果", "拟合 总公式", "警告"};
    // With --check the given city's formula is tested against the table instead of fitting a new
    // one, so subject and headings change and no fitted formula is listed.
    QTest::newRow("check") << QStringList{"fit", "--table", "TABLE", "--unit", "H", "--check"} + Beijing
                           << QStringList() << int(CliRows::FitText) << QStringLiteral("P (年)")
                           << QStringLiteral("暴雨强度公式校核")
                           << QStringList{"计算依据", "校核结果", "警告"};
}

void TestCalcDocuments::documentsHoldTheCliNumbers() {
    QFETCH(QStringList, command);
    QFETCH(QStringList, numbers);
    QFETCH(int, rows);
    QFETCH(QString, header);
    QFETCH(QString, subject);
    QFETCH(QStringList, headings);
    // The match is case-sensitive, so the placeholder TABLE is replaced and the option --table
    // stays as it is.
    command.replaceInStrings(QStringLiteral("TABLE"), m_table);
    // The row's name becomes the file name, with underscores for its spaces, which keeps the
    // documents of different rows apart.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    QVERIFY(writeDocuments(command, name));
    const ProgramOutcome cli = runProgram(Calc, command + numbers);
    QCOMPARE(cli.exitCode, 0);
    // The CSV header carries the unit, 历时t(min), while the same column is looked up in the
    // document by 历时t alone. The other headers serve for both.
    const QList<QStringList> expected =
        cliRows(cli.out, CliRows(rows), header == u"历时t" ? QStringLiteral("历时t(min),") : header);
    QVERIFY(!expected.isEmpty());

    // The PDF: every number of the first and last rows, the project, the page numbers.
    const QString printed = pdfTextWithoutBlanks(m_folder.filePath(name + ".pdf"));
    // The first and last rows show that the table was printed from start to end. An empty cell
    // always passes, since any text contains the empty string.
    for (const QStringList& row : {expected.first(), expected.last()}) {
        for (const QString& cell : row)
            QVERIFY2(printed.contains(cell), qPrintable(cell));
    }
    QVERIFY(printed.contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY2(printed.contains(QStringLiteral("第1页共")), qPrintable(printed.right(200)));
    QVERIFY(printed.contains(QStringLiteral("公式：q=")));

    // Placed after the PDF checks, so that those still count where the .docx cannot be read.
    if (m_python.isEmpty())
        QSKIP("python3-docx is not installed (scripts/install-deps.sh installs it)");
    const QJsonObject docx =
        readDocxBack(m_python, QStringLiteral(READDOCX_PATH), m_folder.filePath(name + ".docx"));
    QVERIFY(!docx.isEmpty());
    const QList<QStringList> block = docxRows(docx.value("tables").toArray()[0].toObject());
    // The title block is the document's first table. Its rows are joined into one list, label and
    // value in turn, so a field missing, moved or added shows up in the comparison.
    QStringList found;
    for (const QStringList& row : block)
        found << row;
    QCOMPARE(found, (QStringList{"工程名称", "滨河路雨水工程", "子项", "一期", "计算内容", subject, "设计",
                                 "张三", "校核", "李四", "审核", "王五", "日期", "2027-01-03"}));
    QCOMPARE(docxHeadings(docx), headings);
    const QStringList formulas = docxFormulas(docx);
    QVERIFY2(!formulas.isEmpty() && formulas[0].startsWith(QStringLiteral("公式：q=")),
             qPrintable(formulas.join(u'\n')));
    QCOMPARE(docxTable(docx, header, expected[0].size()), expected);
    // The footer must hold the fields themselves and not fixed digits, as the page numbers are
    // only known once a program lays out the pages.
    QCOMPARE(jsonTexts(docx.value("footer_fields").toArray()), (QStringList{"PAGE", "NUMPAGES"}));
}

void TestCalcDocuments::libreOfficePrintsThem_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("cell"); // a number the printed tables must hold
    QTest::newRow("table") << QStringList{"table"} + Beijing + QStringList{"--P", "2", "--t", "10"}
                           << QStringLiteral("318.872");
    QTest::newRow("storm") << QStringList{"storm"} + Beijing + QStringList{"--P", "2", "--T", "30"}
                           << QStringLiteral("144.390");
    // 233.800 agrees with the table's 14 at P 2 and t 10 taken as a depth in mm: 14 / 10 × 167 =
    // 233.8.
    QTest::newRow("fit") << QStringList{"fit", "--table", "TABLE", "--unit", "H"}
                         << QStringLiteral("233.800");
}

void TestCalcDocuments::libreOfficePrintsThem() {
    QFETCH(QStringList, command);
    QFETCH(QString, cell);
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh installs libreoffice-writer-nogui)");
    command.replaceInStrings(QStringLiteral("TABLE"), m_table);
    // The prefix keeps these files apart from those of documentsHoldTheCliNumbers, whose rows are
    // also called table, storm and fit.
    const QString name = QStringLiteral("office-") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(writeDocuments(command, name));
    QString error;
    const QString pdf = libreOfficePdf(soffice, m_folder.filePath(name + ".docx"), m_folder.path(), error);
    QVERIFY2(!pdf.isEmpty(), qPrintable(error));
    const QString printed = pdfTextWithoutBlanks(pdf);
    QVERIFY2(printed.contains(cell), qPrintable(printed.left(400)));
    QVERIFY(printed.contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY(printed.contains(QStringLiteral("第1页")));
}

void TestCalcDocuments::pdfOfReportAndPipes_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("cells");
    // 318.872 is also what the table command must give for the same city, P and t, so the two
    // commands have to agree.
    QTest::newRow("report") << QStringList{"report"} + Beijing + QStringList{"--P", "2", "--t", "10"}
                            << QStringList{"318.872", "10.36", "暴雨强度及雨水设计流量计算书"};
    QTest::newRow("pipes") << QStringList{"pipes", "--input",  "NETWORK",    "--P",
                                          "3",     "--series", "300,400,500"} +
                                  Beijing
                           << QStringList{"雨水管渠水力计算书", "水力计算结果"};
}

void TestCalcDocuments::pdfOfReportAndPipes() {
    QFETCH(QStringList, command);
    QFETCH(QStringList, cells);
    const QString network = m_folder.filePath("network.csv");
    QFile file(network);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Pipe A runs into B. B leaves both `to` and t1_min empty, so the network also covers the
    // optional fields.
    file.write("id,to,area_ha,psi,length_m,slope,n,t1_min\nA,B,2.0,0.6,120,0.004,0.013,10\n"
               "B,,1.0,0.5,150,0.003,0.013,\n");
    file.close();
    command.replaceInStrings(QStringLiteral("NETWORK"), network);
    const QString pdf = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()) + "-only.pdf");
    const ProgramOutcome plain = runProgram(Calc, command);
    const ProgramOutcome written = runProgram(Calc, command + CliTitleBlock + QStringList{"--pdf", pdf});
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    QCOMPARE(written.out, plain.out);
    const QString printed = pdfTextWithoutBlanks(pdf);
    for (const QString& cell : cells)
        QVERIFY2(printed.contains(cell), qPrintable(cell));
    QVERIFY(printed.contains(QStringLiteral("第1页共")));
    QVERIFY(printed.contains(QStringLiteral("张三")));
}

// A file that cannot be written is named; nothing is left half-written.
void TestCalcDocuments::pdfRefusedBeforeTheModuleIsLoaded() {
    const QString missing = m_folder.filePath("没有的文件夹/计算书.pdf");
    const ProgramOutcome written =
        runProgram(Calc, QStringList{"report"} + Beijing + QStringList{"--pdf", missing});
    // A file that cannot be written gives 1, whereas a bad title field, in the next test, gives 2.
    QCOMPARE(written.exitCode, 1);
    QVERIFY2(written.err.contains(missing), qPrintable(written.err));
    QVERIFY(!QFile::exists(missing));
}

// As the window's title block takes them: a field of more than 200 characters is refused, naming it.
void TestCalcDocuments::titleBlockFieldsHaveALimit() {
    const QString docx = m_folder.filePath("长标题.docx");
    const QStringList report = QStringList{"report"} + Beijing + QStringList{"--docx", docx};
    // Exactly 200 is still accepted. The character takes three bytes in UTF-8, 600 in all, so the
    // limit counts characters and not bytes.
    QCOMPARE(runProgram(Calc, report + QStringList{"--project", QString(200, u'工')}).exitCode, 0);
    // The accepted run has written this file; it must go, or the last check would find it and
    // blame the refused run.
    QFile::remove(docx);
    const ProgramOutcome refused = runProgram(Calc, report + QStringList{"--designer", QString(201, u'工')});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.startsWith(QStringLiteral("--designer 不超过 200 个字符")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(docx));
}

// A storm of 100 return periods at one-minute blocks would be thousands of pages: refused with what to do,
// the storm itself still printed.
void TestCalcDocuments::tooLargeADocumentIsRefused() {
    const QString docx = m_folder.filePath("大.docx");
    // Five return periods over 4320 one-minute blocks make 21600 pairs; at three cells a pair that
    // is 64800, past the 60000 named in the message.
    const ProgramOutcome refused =
        runProgram(Calc, QStringList{"storm"} + Beijing +
                             QStringList{"--P", "2,5,10,20,50", "--T", "4320", "--dt", "1", "--docx", docx});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.startsWith(QStringLiteral("计算书的表格最多 60000 格")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(docx));
}

QTEST_GUILESS_MAIN(TestCalcDocuments)
#include "tst_calcdocuments.moc"
