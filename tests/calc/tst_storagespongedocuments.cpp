#include "documentreaders.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The 计算书s of pluvane-calc storage and sponge (--docx, --pdf, the title block), read back by python-docx
// and pdftotext: the title block, the headings in order, every result cell and line the command line's own
// output gives, page numbers.
class TestStorageSpongeDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void documentsHoldTheCliNumbers_data();
    void documentsHoldTheCliNumbers();
    void storageDocxAloneAsBefore();

private:
    QString write(const QString& name, const QByteArray& text);
    QTemporaryDir m_folder;
    QString m_python;
};

namespace {
const QString Calc = QStringLiteral(PLUVANE_CALC_PATH);
const QStringList Storage{"storage", "--province", "北京", "--city", "北京", "--F-ha",
                          "2",       "--psi",      "0.6",  "--tc",   "10",   "--Q-out",
                          "100",     "--P",        "2,5",  "--T",    "120"};

// The CSV blocks of the command's output after the row starting with `header`, up to a blank line.
QList<QStringList> csvBlock(const QString& out, const QString& header) {
    QList<QStringList> rows;
    bool inBlock = false;
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(header))
            inBlock = true;
        else if (inBlock && line.isEmpty())
            break;
        else if (inBlock)
            rows << line.split(u',');
    }
    return rows;
}

// The columns of a CSV row that the document's table shows, in its order.
QList<QStringList> columnsOf(const QList<QStringList>& rows, const QList<int>& columns) {
    QList<QStringList> picked;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int column : columns)
            cells << row.value(column);
        picked << cells;
    }
    return picked;
}
} // namespace

QString TestStorageSpongeDocuments::write(const QString& name, const QByteArray& text) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void TestStorageSpongeDocuments::initTestCase() {
    QVERIFY(m_folder.isValid());
    write("daily.csv", "日期,日雨量(mm),降雪\n2001-01-01,0\n2001-01-02,2.0\n2001-01-03,2.1\n2001-01-04,5\n"
                       "2001-01-05,10\n2001-01-06,5,0\n2001-01-07,1.5\n2001-01-08,20\n2001-01-09,8,雪\n");
    write("surfaces.csv", "名称,面积(m²),φ\n屋面,2000,0.9\n绿地,3000,0.3\n道路,5000,0.5\n");
    write("facilities.csv",
          "名称,类型,有效调蓄容积(m³),服务面积(hm²)\n花园一,雨水花园,50,0.3\n池一,蓄水池,80,0.6\n");
    m_python = docxPython();
}

void TestStorageSpongeDocuments::documentsHoldTheCliNumbers_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("headings");
    // Per table of the document: its first header cell, the CLI's CSV block holding its numbers (by its
    // first header cell) and the CSV columns it shows.
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("csvBlocks");
    QTest::addColumn<QList<QList<int>>>("csvColumns");
    QTest::newRow("storage") << Storage << QStringLiteral("雨水调蓄池")
                             << QStringList{"计算方法", "自检与校核"} << QStringList{"重现期P"}
                             << QStringList{"重现期P"} << QList<QList<int>>{{0, 1, 2, 4, 5, 7, 8}};
    QTest::newRow("storage, old estimates")
        << Storage + QStringList{"--old-separate", "60,0.5"} << QStringLiteral("雨水调蓄池")
        << QStringList{"计算方法", "自检与校核", "旧规范估算（仅供比较）"} << QStringList{"重现期P"}
        << QStringList{"重现期P"} << QList<QList<int>>{{0, 1, 2, 4, 5, 7, 8}};
    QTest::newRow("sponge") << QStringList{"sponge",           "--daily",      "DIR/daily.csv",
                                           "--rate",           "60",           "--surfaces",
                                           "DIR/surfaces.csv", "--facilities", "DIR/facilities.csv"}
                            << QStringLiteral("海绵城市源头控制")
                            << QStringList{"年径流总量控制率与设计降雨量", "容积法校核"}
                            << QStringList{"名称", "名称"} << QStringList{"名称,面积", "名称,类型"}
                            << QList<QList<int>>{{0, 1, 2}, {0, 1, 2, 3}};
    QTest::newRow("sponge, depth only")
        << QStringList{"sponge", "--depth", "25.3", "--surfaces", "DIR/surfaces.csv"}
        << QStringLiteral("海绵城市源头控制") << QStringList{"容积法校核"} << QStringList{"名称"}
        << QStringList{"名称,面积"} << QList<QList<int>>{{0, 1, 2}};
}

void TestStorageSpongeDocuments::documentsHoldTheCliNumbers() {
    QFETCH(QStringList, command);
    QFETCH(QString, subject);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, csvBlocks);
    QFETCH(QList<QList<int>>, csvColumns);
    command.replaceInStrings(QStringLiteral("DIR"), m_folder.path());
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u',');
    const QString docxPath = m_folder.filePath(name + ".docx");
    const QString pdfPath = m_folder.filePath(name + ".pdf");
    const ProgramOutcome plain = runProgram(Calc, command);
    QCOMPARE(plain.exitCode, 0);
    const ProgramOutcome written =
        runProgram(Calc, command + CliTitleBlock +
                             QStringList{"--subject", subject, "--docx", docxPath, "--pdf", pdfPath});
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    QCOMPARE(written.out, plain.out); // the documents are beside the output, which stays as it is
    const ProgramOutcome csv = runProgram(Calc, command + QStringList{"--format", "csv"});
    QCOMPARE(csv.exitCode, 0);

    // The PDF: every number of every table, the project, the page numbers.
    const QString printed = pdfTextWithoutBlanks(pdfPath);
    QList<QList<QStringList>> expected;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        expected << columnsOf(csvBlock(csv.out, csvBlocks[i]), csvColumns[i]);
        QVERIFY(!expected.last().isEmpty());
        for (const QStringList& row : expected.last()) {
            for (const QString& cell : row)
                QVERIFY2(printed.contains(QString(cell).remove(u' ')), qPrintable(cell));
        }
    }
    QVERIFY(printed.contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY2(printed.contains(QStringLiteral("第1页共")), qPrintable(printed.right(200)));

    if (m_python.isEmpty())
        QSKIP("python3-docx is not installed (scripts/install-deps.sh installs it)");
    const QJsonObject docx = readDocxBack(m_python, QStringLiteral(READDOCX_PATH), docxPath);
    QVERIFY(!docx.isEmpty());
    QStringList block;
    for (const QStringList& row : docxRows(docx.value("tables").toArray()[0].toObject()))
        block << row;
    QCOMPARE(block, (QStringList{"工程名称", "滨河路雨水工程", "子项", "一期", "计算内容", subject, "设计",
                                 "张三", "校核", "李四", "审核", "王五", "日期", "2027-01-03"}));
    QCOMPARE(docxHeadings(docx), headings);
    // Each table after the title block is the CLI's block, cell for cell.
    const QJsonArray read = docx.value("tables").toArray();
    QCOMPARE(read.size(), tables.size() + 1);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        QList<QStringList> rows = docxRows(read[i + 1].toObject());
        QVERIFY(rows.first().value(0).startsWith(tables[i]));
        rows.removeFirst();
        QCOMPARE(rows, expected[i]);
    }
    QCOMPARE(jsonTexts(docx.value("footer_fields").toArray()), (QStringList{"PAGE", "NUMPAGES"}));
    // LibreOffice (and so Word and WPS) opens the Word file and prints its tables.
    if (const QString soffice = QStandardPaths::findExecutable("soffice"); !soffice.isEmpty()) {
        QString error;
        const QString office = libreOfficePdf(soffice, docxPath, m_folder.path(), error);
        QVERIFY2(!office.isEmpty(), qPrintable(error));
        const QString officeText = pdfTextWithoutBlanks(office);
        QVERIFY(officeText.contains(QStringLiteral("滨河路雨水工程")));
        for (const QString& cell : expected.first().last())
            QVERIFY2(officeText.contains(QString(cell).remove(u' ')), qPrintable(cell));
    }
    if (command.first() != u"sponge")
        return;
    // The sponge lines are the text output's: each a paragraph, a warning under its clause.
    const QStringList paragraphs = docxParagraphs(docx, QStringLiteral("Normal"));
    const QStringList warnings = docxParagraphs(docx, QStringLiteral("Warning"));
    for (QString line : plain.out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("日雨量文件")))
            continue; // the document names the file as given, without the folder
        if (line.startsWith(QStringLiteral("警告："))) {
            line.remove(0, 3);
            QVERIFY2(std::any_of(warnings.cbegin(), warnings.cend(),
                                 [&line](const QString& warning) { return warning.endsWith(line); }),
                     qPrintable(line));
        } else {
            QVERIFY2(paragraphs.contains(line), qPrintable(line));
        }
    }
}

// --docx alone, with no title options, writes the document it always wrote: an empty title block.
void TestStorageSpongeDocuments::storageDocxAloneAsBefore() {
    const QString docxPath = m_folder.filePath("alone.docx");
    const ProgramOutcome written = runProgram(Calc, Storage + QStringList{"--docx", docxPath});
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.out, runProgram(Calc, Storage).out);
    QFile file(docxPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("PK"));
    if (m_python.isEmpty())
        QSKIP("python3-docx is not installed (scripts/install-deps.sh installs it)");
    const QJsonObject docx = readDocxBack(m_python, QStringLiteral(READDOCX_PATH), docxPath);
    QCOMPARE(docxRows(docx.value("tables").toArray()[0].toObject()).value(0),
             (QStringList{"工程名称", QString()}));
    QCOMPARE(docxHeadings(docx), (QStringList{"计算方法", "自检与校核"}));
}

QTEST_GUILESS_MAIN(TestStorageSpongeDocuments)
#include "tst_storagespongedocuments.moc"
