/*
 * Checks how tables are exported to CSV and xlsx. CSV is split into lines and compared directly;
 * workbooks are read back by openpyxl in a Python process, whose printed lines are compared.
 * sampleSheet supplies a table with numbers, texts and an empty cell, which some tests alter
 * before writing it. The tests that read a workbook back need /usr/bin/python3 with openpyxl and
 * fail without it.
 */
#include "calc/export/sheetexport.h"
#include "core/error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Exported tables open in a spreadsheet as they were shown: Chinese intact, numbers as numbers.
class TestSheetExport : public QObject {
    Q_OBJECT

private slots:
    void csvText_data();
    void csvText();
    void xlsxReadsBackAsNumbers();
    void unwritableFolderNamesTheFile();
    void sheetNamesAreValidAndUnique_data();
    void sheetNamesAreValidAndUnique();
    void xlsxPrintsAsATable();

private:
    static ExportSheet sampleSheet();
};

// The two title lines put the column row on row 3 and the data on rows 4 and 5. The cell addresses
// in the workbook tests depend on this.
ExportSheet TestSheetExport::sampleSheet() {
    ExportSheet sheet;
    sheet.name = "q";
    sheet.titleLines = {"北京 公式一", "单位：L/(s·ha)"};
    sheet.columns = {"P (a)", "t = 5", "t = 10"};
    // -1 leaves a number as it is, so the first column gives 2 and 5.5; 3 gives three decimals, so
    // 1.0 becomes 1.000.
    sheet.decimals = {-1, 3, 3};
    // The first row mixes a text into a number column, the second has a default SheetCell, which
    // is an empty cell.
    sheet.rows = {{2.0, 320.4649, QString("没有对应的公式")}, {5.5, SheetCell{}, 1.0}};
    return sheet;
}

void TestSheetExport::csvText_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedTitleLine");

    QTest::newRow("plain") << "北京"
                           << "北京";
    QTest::newRow("comma is quoted") << "a,b"
                                     << "\"a,b\"";
    QTest::newRow("quote is doubled") << "say \"x\""
                                      << "\"say \"\"x\"\"\"";
}

void TestSheetExport::csvText() {
    QFETCH(QString, title);
    QFETCH(QString, expectedTitleLine);
    ExportSheet sheet = sampleSheet();
    sheet.titleLines = {title};
    const QByteArray csv = sheetCsv(sheet);
    // The mark takes three bytes, which mid(3) drops below. Excel relies on it to read the file as
    // UTF-8.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines[0], expectedTitleLine);
    QCOMPARE(lines[1], QStringLiteral("P (a),t = 5,t = 10"));
    // 320.4649 is rounded to 320.465 in CSV, and the text ignores the column's decimals.
    QCOMPARE(lines[2], QStringLiteral("2,320.465,没有对应的公式"));
    QCOMPARE(lines[3], QStringLiteral("5.5,,1.000"));
}

void TestSheetExport::xlsxReadsBackAsNumbers() {
    QTemporaryDir folder;
    const QString path = folder.filePath("强度表.xlsx");
    writeSheetsXlsx(path, {sampleSheet()});
    QProcess python;
    // Debian's python3-openpyxl is installed for the system interpreter, not for one earlier on PATH.
    python.start("/usr/bin/python3",
                 {"-c",
                  "import openpyxl,sys\n"
                  "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                  "print(ws['A1'].value); print(repr(ws['B4'].value)); print(ws['B4'].number_format)\n"
                  "print(repr(ws['C4'].value)); print(ws['B5'].value)",
                  path});
    // Also false when the interpreter cannot be started, so the test fails here and not on empty
    // output.
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    // value() returns an empty string past the end, so output that is too short fails a comparison
    // instead of stopping the program.
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    QCOMPARE(out.value(0), QStringLiteral("北京 公式一"));
    QCOMPARE(out.value(1), QStringLiteral("320.4649")); // the number itself, shown with three decimals
    QCOMPARE(out.value(2), QStringLiteral("0.000"));
    // repr puts quotes around a string, which proves that the cell holds text.
    QCOMPARE(out.value(3), QStringLiteral("'没有对应的公式'"));
    QCOMPARE(out.value(4), QStringLiteral("None"));
    QCOMPARE(folder.path(), QFileInfo(path).absolutePath()); // no temporary file left beside it
    // Hidden files are counted as well, since a leftover might have a leading dot.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSheetExport::unwritableFolderNamesTheFile() {
    // A missing folder makes the write fail for root too, which a read-only one would not.
    const QString path = "/nonexistent-folder/表.xlsx";
    try {
        writeSheetsXlsx(path, {sampleSheet()});
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(QStringLiteral("表.xlsx")), qPrintable(error.message()));
    }
}

void TestSheetExport::sheetNamesAreValidAndUnique_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // The text has 33 characters, so the endings added below lie beyond the 31 that Excel allows.
    const QString longName =
        QStringLiteral("广东 深圳（中部流域和水系） 公式一 深圳市暴雨强度公式与计算图表");
    QTest::newRow("the same name twice") << QStringList{"甲", "甲"} << QStringList{"甲", "甲(2)"};
    // The comparison ignores case, but the second name keeps its own capitals and only gains the
    // suffix.
    QTest::newRow("same but for case") << QStringList{"Table", "TABLE"} << QStringList{"Table", "TABLE(2)"};
    // The suffix "(2)" takes 3 characters, so the name is cut to 28 to stay at 31. Appending it to
    // the full 31 would make the name too long again.
    QTest::newRow("alike in the first 31 characters")
        << QStringList{longName + "甲", longName + "乙", longName + "丙"}
        << QStringList{longName.left(31), longName.left(28) + "(2)", longName.left(28) + "(3)"};
    QTest::newRow("characters Excel refuses")
        << QStringList{"a[1]:b*c?d/e\\f", "'x'"} << QStringList{"a_1__b_c_d_e_f", "_x_"};
    // A name made of blanks counts as empty. Each gets its own number, so no suffix is needed.
    QTest::newRow("blank names are numbered") << QStringList{"", " "} << QStringList{"表1", "表2"};
}

// Excel refuses a workbook whose sheets share a name (regardless of case) or have one too long.
void TestSheetExport::sheetNamesAreValidAndUnique() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QList<ExportSheet> sheets;
    for (const QString& name : names) {
        sheets << sampleSheet();
        sheets.last().name = name;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("t.xlsx");
    writeSheetsXlsx(path, sheets);
    QProcess python;
    python.start(
        "/usr/bin/python3",
        {"-c", "import openpyxl,sys,json\nprint(json.dumps(openpyxl.load_workbook(sys.argv[1]).sheetnames))",
         path});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonArray read = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QStringList written;
    for (const QJsonValue& name : read)
        written << name.toString();
    QCOMPARE(written, expected);
}

// Read back by openpyxl: the header row frozen and repeated on each page, A4 landscape one page wide,
// columns as wide as their texts.
void TestSheetExport::xlsxPrintsAsATable() {
    QTemporaryDir folder;
    const QString path = folder.filePath("表.xlsx");
    ExportSheet sheet = sampleSheet();
    // The third column gets a long header, so it must come out wider than the first, headed "P
    // (a)".
    sheet.columns[2] = QStringLiteral("历时 t = 10 分钟的暴雨强度");
    writeSheetsXlsx(path, {sheet});
    QProcess python;
    python.start(
        "/usr/bin/python3",
        {"-c",
         "import openpyxl,sys\n"
         "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
         "print(ws.freeze_panes); print(ws.print_title_rows); print(ws.page_setup.orientation)\n"
         "print(ws.page_setup.paperSize)\n"
         "print(ws.page_setup.fitToWidth or 1, ws.page_setup.fitToHeight)\n" // absent: its default, 1
         "print(ws.sheet_properties.pageSetUpPr.fitToPage)\n"
         "print(ws.column_dimensions['A'].width); print(ws.column_dimensions['C'].width)",
         path});
    QVERIFY(python.waitForFinished(30000));
    // Standard error is shown on failure, as a Python exception is reported there.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    QCOMPARE(out.value(0), QStringLiteral("A4")); // two title lines, the header on row 3
    // The repeated row must be the column row, not the title lines above it.
    QCOMPARE(out.value(1), QStringLiteral("$3:$3"));
    QCOMPARE(out.value(2), QStringLiteral("landscape"));
    // Paper size 9 stands for A4 in the workbook format.
    QCOMPARE(out.value(3), QStringLiteral("9"));
    // One page wide; a height of 0 sets no limit, so long tables run over as many pages as they
    // need.
    QCOMPARE(out.value(4), QStringLiteral("1 0"));
    QCOMPARE(out.value(5), QStringLiteral("True"));
    const double narrow = out.value(6).toDouble();
    const double wide = out.value(7).toDouble();
    // The widths are checked loosely, as exact values would tie the test to one way of measuring
    // text.
    QVERIFY2(narrow >= 6 && wide > 2 * narrow, qPrintable(out.join(u' ')));
}

QTEST_GUILESS_MAIN(TestSheetExport)
#include "tst_sheetexport.moc"
