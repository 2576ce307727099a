#include "calc/fit/fittable.h"
#include "calc/fit/modulesheetreader.h"
#include "calc/fit/spreadsheetcells.h"
#include "core/error.h"
#include "core/programmodule.h"
#include "sheetfiles.h"
#include "shenzhendata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <xlsxwriter.h>

// Reading the first sheet of an .xlsx or .ods file as a P × t table through the module that is loaded on
// demand: the same points as the same table in CSV, the sheet's values as stored, and every refusal.
class TestSpreadsheetTable : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before the other slots and skips them if it fails, so they can rely on the
    // folder being there.
    void initTestCase();
    void readsAsTheSameTableInText_data();
    void readsAsTheSameTableInText();
    void sheetText_data();
    void sheetText();
    void refusals_data();
    void refusals();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void strayCellFarAwayIsRefused();
    void archiveThatIsNoSpreadsheetIsRefused();
    void absolutePartNamesAreFollowed();
    void inlineStringsReadAsSharedStrings_data();
    void inlineStringsReadAsSharedStrings();
    void inlineStringTableReadsAsTheSameText_data();
    void inlineStringTableReadsAsTheSameText();
    void missingModuleIsNamed();
    void moduleThatDoesNotLoadIsNamed();
    void installedLayoutIsSearched();

private:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    static QString errorOf(const std::function<void()>& read);
    QTemporaryDir m_folder;
    // The spreadsheet module as the build puts it beside the programs.
    ModuleSheetReader m_sheets{{QStringLiteral(SPREADSHEET_MODULE_FOLDER)}};
};

using Points = QList<QList<double>>;

namespace {
// Flattens each point to {P, t, value} in table order, so that two tables can be compared with
// QCOMPARE and a changed order counts as a difference.
Points pointsOf(const FitTable& table) {
    Points points;
    for (const FitPoint& point : table.points)
        points << QList<double>{point.P, point.t, point.value};
    return points;
}

// True only if the file opened and took every byte. The QFile closes as the function returns, so a
// reader called next finds the content on disk.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// Gives the refusal's message, or the marker "(read)" if nothing was thrown, so an unexpected
// success shows up as a plain text mismatch. Exceptions other than Error pass through.
QString TestSpreadsheetTable::errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& error) {
        return error.message();
    }
    return QStringLiteral("(read)");
}

void TestSpreadsheetTable::initTestCase() {
    QVERIFY(m_folder.isValid());
}

void TestSpreadsheetTable::readsAsTheSameTableInText_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    const QString zone = shenzhenZones().value(0);
    const QString shenzhen = wideText(shenzhenDepthTable(zone));
    const QString longTable =
        QStringLiteral("P\tt\tH\n2\t5\t11.426\n2\t10\t18.212\n5\t5\t14.4\n5\t10\t23.1\n");
    // Gaps in the middle, at the start and at the end of a row: P=1 keeps 8.5 and 17.25, P=3 keeps
    // only 21.05, which makes three points.
    const QString gaps = QStringLiteral("重现期\\历时\t5\t10\t15\n1\t8.5\t\t17.25\n3\t\t21.05\n");
    for (const QString& suffix : {QStringLiteral("xlsx"), QStringLiteral("ods")}) {
        QTest::addRow("%s: 深圳 depth table, P down and t across", qPrintable(suffix)) << suffix << shenzhen;
        QTest::addRow("%s: long table", qPrintable(suffix)) << suffix << longTable;
        QTest::addRow("%s: empty cells are no points", qPrintable(suffix)) << suffix << gaps;
    }
}

void TestSpreadsheetTable::readsAsTheSameTableInText() {
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("表.") + suffix);
    QVERIFY(writeSheet(file, sheetOf(text)));
    const Points expected = pointsOf(parseFitTable(text, FitUnit::Depth));
    QVERIFY(expected.size() >= 3);
    QCOMPARE(pointsOf(readFitTableFile(file, FitUnit::Depth, m_sheets)), expected);
}

void TestSpreadsheetTable::sheetText_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<SheetRows>("rows");
    QTest::addColumn<QString>("text");
    for (const QString& suffix : {QStringLiteral("xlsx"), QStringLiteral("ods")}) {
        const char* name = suffix == u"xlsx" ? "xlsx" : "ods";
        // The numbers must survive as text without loss or exponent: 1.0 / 3 needs its sixteen
        // digits, and 1e-7 has to come out as 0.0000001.
        QTest::addRow("%s: numbers as written, never with an exponent", name)
            << suffix
            << SheetRows{{numberCell(12.3), numberCell(1.0 / 3), numberCell(1e-7), numberCell(100000),
                          numberCell(1440)}}
            << "12.3\t0.3333333333333333\t0.0000001\t100000\t1440\n";
        // An empty cell leaves its tab and an empty row its line break, so positions in the text
        // equal those in the sheet. Messages that name a row and column depend on this.
        QTest::addRow("%s: gaps keep rows and columns where the sheet has them", name)
            << suffix << SheetRows{{numberCell(1), {}, numberCell(3)}, {}, {{}, textCell("二")}}
            << "1\t\t3\n\n\t二\n";
        // In the text a line break ends a row, so one kept inside a cell would split the header in
        // two.
        QTest::addRow("%s: a line break inside a header cell is a space", name)
            << suffix << SheetRows{{textCell(QStringLiteral("重现期\n（年）")), numberCell(5)}}
            << "重现期 （年）\t5\n";
        // 99, not 18.2·2: what the file stores, as the spreadsheet program showed it, not a recalculation.
        QTest::addRow("%s: a formula by the value stored with it", name)
            << suffix << SheetRows{{numberCell(18.2), formulaCell(QStringLiteral("=A1*2"), 99)}}
            << "18.2\t99\n";
    }
    QTest::newRow("xlsx: a formula's stored text")
        << QStringLiteral("xlsx")
        << SheetRows{{numberCell(1), SheetCell{SheetCell::TextFormula, 0, QStringLiteral("=1/0"),
                                               QStringLiteral("#DIV/0!")}}}
        << "1\t#DIV/0!\n";
    // liborcus 0.17 keeps no text result of an .ods formula: the cell reads as an error, never as a number.
    QTest::newRow("ods: a formula's stored text is an error")
        << QStringLiteral("ods")
        << SheetRows{{numberCell(1), SheetCell{SheetCell::TextFormula, 0, QStringLiteral("=1/0"),
                                               QStringLiteral("#DIV/0!")}}}
        << "1\t#ERR!\n";
    QTest::newRow("xlsx: a boolean by its name")
        << QStringLiteral("xlsx") << SheetRows{{SheetCell{SheetCell::Boolean, 1, {}, {}}, numberCell(2)}}
        << "TRUE\t2\n";
}

void TestSpreadsheetTable::sheetText() {
    QFETCH(QString, suffix);
    QFETCH(SheetRows, rows);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("cells.") + suffix);
    QVERIFY(writeSheet(file, rows));
    QCOMPARE(spreadsheetText(file, m_sheets), text);
}

void TestSpreadsheetTable::refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written as they are unless empty
    QTest::addColumn<SheetRows>("rows");   // else written as a sheet
    QTest::addColumn<QString>("message");  // FILE stands for the file's path
    const SheetRows twoRows{{textCell("P"), numberCell(5)},
                            {numberCell(2), SheetCell{SheetCell::Boolean, 1, {}, {}}}};
    QTest::newRow("missing file") << "无此表.xlsx" << QByteArray() << SheetRows()
                                  << "无法读取表格文件 FILE：文件不存在";
    QTest::newRow("text file named .xlsx") << "文本.xlsx" << QByteArray("P,5\n2,11.4\n") << SheetRows()
                                           << "无法读取电子表格 FILE：文件不是 XLSX 或 ODS 电子表格";
    QTest::newRow("password-protected or old binary file")
        << "加密.xlsx" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')
        << SheetRows()
        << "无法读取电子表格 FILE：文件有密码保护，或是旧的 .xls 格式：请在表格程序中去掉密码，另存为 XLSX "
           "或 CSV "
           "后再读入";
    QTest::newRow("empty first sheet")
        << "空.xlsx" << QByteArray() << SheetRows{} << "无法读取电子表格 FILE：第一张工作表是空的";
    QTest::newRow("empty .ods sheet")
        << "空.ods" << QByteArray() << SheetRows{{}} << "无法读取电子表格 FILE：第一张工作表是空的";
    QTest::newRow("a cell that is no number is named as in the sheet")
        << "布尔.xlsx" << QByteArray() << twoRows << "FILE：第2行第2列的数值不是数：TRUE";
    QTest::newRow("an error value is named")
        << "错误.xlsx" << QByteArray()
        << SheetRows{{textCell("P"), numberCell(5)},
                     {numberCell(2), SheetCell{SheetCell::TextFormula, 0, "=1/0", "#DIV/0!"}}}
        << "FILE：第2行第2列的数值不是数：#DIV/0!";
    QTest::newRow("old binary .xls is still refused")
        << "旧.xls" << QByteArray("x") << SheetRows() << "旧的 .xls 不能读，请另存为 XLSX、ODS 或 CSV：FILE";
}

void TestSpreadsheetTable::refusals() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(SheetRows, rows);
    QFETCH(QString, message);
    const QString file = path(name);
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(file, bytes));
    else if (!name.startsWith(u'无'))
        QVERIFY(writeSheet(file, rows));
    QCOMPARE(errorOf([&] { readFitTableFile(file, FitUnit::Depth, m_sheets); }),
             message.replace(QStringLiteral("FILE"), file));
}

void TestSpreadsheetTable::damagedFileIsRefused_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("keep"); // % of a good file's bytes kept from its start
    QTest::addColumn<int>("at");   // % into the file where 200 bytes are overwritten (the sheet's own part)
    QTest::addColumn<QString>("message");
    // Every kind of damage must give this one message, whichever step of the reading notices it
    // first.
    const QString damaged = QStringLiteral("文件已损坏或不完整：请在表格程序中打开并重新保存后再读入");
    QTest::newRow("xlsx: cut in half") << "xlsx" << 50 << 0 << damaged;
    // liborcus alone reads this one as an empty sheet: the archive's checksums catch it.
    QTest::newRow("xlsx: sheet scrambled") << "xlsx" << 100 << 20 << damaged;
    // The percentages fit the archive that writeSheet makes from the table below. If its content
    // or layout changes, check that the 200 bytes still fall in the sheet's part.
    QTest::newRow("xlsx: sheet's end scrambled") << "xlsx" << 100 << 31 << damaged;
    QTest::newRow("ods: cut in half") << "ods" << 50 << 0 << damaged;
    QTest::newRow("ods: sheet scrambled") << "ods" << 100 << 50 << damaged;
}

void TestSpreadsheetTable::damagedFileIsRefused() {
    QFETCH(QString, suffix);
    QFETCH(int, keep);
    QFETCH(int, at);
    QFETCH(QString, message);
    const QString good = path(QStringLiteral("好.") + suffix);
    QVERIFY(writeSheet(good, sheetOf(wideText(shenzhenDepthTable(shenzhenZones().value(0))))));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.truncate(bytes.size() * keep / 100);
    if (at > 0) {
        for (qsizetype i = bytes.size() * at / 100, end = i + 200; i < end; ++i)
            bytes[i] = char(i * 7);
    }
    const QString damaged = path(QStringLiteral("坏.") + suffix);
    QVERIFY(writeBytes(damaged, bytes));
    QCOMPARE(errorOf([&] { spreadsheetText(damaged, m_sheets); }),
             QStringLiteral("无法读取电子表格 %1：").arg(damaged) + message);
}

// A cell typed at the sheet's last row makes the used range a million rows: refused at once, not walked.
void TestSpreadsheetTable::strayCellFarAwayIsRefused() {
    const QString file = path(QStringLiteral("远.xlsx"));
    lxw_workbook* workbook = workbook_new(file.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_number(sheet, 0, 0, 1, nullptr);
    worksheet_write_number(sheet, 1048575, 2, 2, nullptr);
    QCOMPARE(workbook_close(workbook), LXW_NO_ERROR);
    QCOMPARE(errorOf([&] { spreadsheetText(file, m_sheets); }),
             QStringLiteral(
                 "无法读取电子表格 %1：第一张工作表用到了 1048576 行、3 列，不像一张 P×t 表：请把表复制到"
                 "一张新工作表后再读入")
                 .arg(file));
}

// A word-processor document renamed: a whole ZIP archive, but no workbook in it.
void TestSpreadsheetTable::archiveThatIsNoSpreadsheetIsRefused() {
    const QString file = path(QStringLiteral("文档.xlsx"));
    QVERIFY(writeZip(file, {{"word/document.xml", "<w:document/>"}}));
    QCOMPARE(errorOf([&] { spreadsheetText(file, m_sheets); }),
             QStringLiteral("无法读取电子表格 %1：文件是压缩包，但不是 XLSX 或 ODS 电子表格").arg(file));
}

namespace {
// A workbook as openpyxl (and pandas through it) writes one: its relationships name the sheet (and the
// shared strings, if any) by their absolute part names ("/xl/worksheets/sheet1.xml").
QList<QPair<QByteArray, QByteArray>> openpyxlPackage(const QByteArray& sheet, const QByteArray& strings) {
    // The shared strings are mentioned in three places: the content types, the workbook's
    // relationships and a part of their own. All three are left out when `strings` is empty, so
    // the package never refers to a part it lacks.
    const QByteArray stringsType =
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    const QByteArray types =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>" +
        (strings.isEmpty() ? QByteArray() : stringsType) + "</Types>";
    const QByteArray packageRelationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"/xl/workbook.xml\" Id=\"rId1\"/></Relationships>";
    // The sheet is found through a chain: the package relationships lead to this part, its r:id
    // "rId1" to the relationship with the same Id below, and that one's Target to the sheet.
    // Changing an Id or a part name in one place breaks the chain.
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Sheet\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray stringsRelationship =
        "<Relationship "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"/xl/sharedStrings.xml\" Id=\"rId2\"/>";
    const QByteArray workbookRelationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"/xl/worksheets/sheet1.xml\" Id=\"rId1\"/>" +
        (strings.isEmpty() ? QByteArray() : stringsRelationship) + "</Relationships>";
    // Part names in the archive have no leading slash, while the Targets above do. Matching the
    // two is what the reader is tested for.
    QList<QPair<QByteArray, QByteArray>> parts{{"[Content_Types].xml", types},
                                               {"_rels/.rels", packageRelationships},
                                               {"xl/workbook.xml", workbook},
                                               {"xl/_rels/workbook.xml.rels", workbookRelationships},
                                               {"xl/worksheets/sheet1.xml", sheet}};
    if (!strings.isEmpty())
        parts << QPair<QByteArray, QByteArray>(
            "xl/sharedStrings.xml",
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "count=\"1\" uniqueCount=\"1\">" +
                strings + "</sst>");
    return parts;
}

// Expects complete row elements and adds only the surroundings. The main namespace is the default
// one, so the rows must be written without a prefix.
QByteArray worksheet(const QByteArray& rows) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// Tab-separated rows as openpyxl writes them: numbers as numbers (every cell as text if `allText`), texts
// as inline strings with their spaces kept.
QByteArray inlineStringSheet(const QString& tabText, bool allText) {
    // Splits on every line break, so text that ends with one would add an empty last row; the
    // tables passed in here end without it.
    QByteArray rows;
    const QStringList lines = tabText.split(u'\n');
    for (int r = 0; r < lines.size(); ++r) {
        rows += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        const QStringList fields = lines[r].split(u'\t');
        for (int c = 0; c < fields.size(); ++c) {
            // Builds the cell's reference, D2 for c = 3 and r = 1. A single letter covers 26
            // columns; a wider table would need two.
            const QByteArray name = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            bool isNumber = false;
            fields[c].toDouble(&isNumber);
            // An empty field writes no cell. The next one keeps its column, because its reference
            // is taken from its index and not from the cells written before it.
            if (fields[c].isEmpty())
                continue;
            // Numbers go in as typed. Texts are escaped first, since a bare & or < would break the
            // XML.
            if (isNumber && !allText)
                rows += "<c r=\"" + name + "\" t=\"n\"><v>" + fields[c].toUtf8() + "</v></c>";
            else
                rows += "<c r=\"" + name + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                        fields[c].toHtmlEscaped().toUtf8() + "</t></is></c>";
        }
        rows += "</row>";
    }
    return worksheet(rows);
}

// The points of a table, or the message that refuses it (without the file's name before it).
QString outcomeOf(const std::function<FitTable()>& read, const QString& file = QString()) {
    // Puts success and refusal into one comparable text: a point becomes "2/5/11.4", and points
    // are joined by spaces. The numbers are formatted with six significant digits, so a smaller
    // difference would not show.
    try {
        QStringList points;
        // The loop refers straight to a member of the returned table, which keeps that temporary
        // alive until the loop ends.
        for (const FitPoint& point : read().points)
            points << QStringLiteral("%1/%2/%3").arg(point.P).arg(point.t).arg(point.value);
        return points.join(u' ');
    } catch (const Error& error) {
        // Reading from a file puts its path and a colon before the parser's message. Removing them
        // lets one expected text serve both the plain text and the workbook.
        const QString named = file + QStringLiteral("：");
        return error.message().startsWith(named) ? error.message().mid(named.size()) : error.message();
    }
}
} // namespace

// liborcus alone reads an openpyxl workbook as an empty sheet.
void TestSpreadsheetTable::absolutePartNamesAreFollowed() {
    const QString file = path(QStringLiteral("openpyxl.xlsx"));
    const QByteArray sheet = worksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>5</v></c>"
                                       "<c r=\"C1\"><v>10</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c>"
                                       "<c r=\"B2\"><v>11.4</v></c><c r=\"C2\"><v>18.25</v></c></row>");
    QVERIFY(writeZip(file, openpyxlPackage(sheet, "<si><t>P</t></si>")));
    QCOMPARE(spreadsheetText(file, m_sheets), QStringLiteral("P\t5\t10\n2\t11.4\t18.25\n"));
}

void TestSpreadsheetTable::inlineStringsReadAsSharedStrings_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("strings"); // the shared strings' <si> elements, if the workbook has any
    QTest::addColumn<QString>("text");
    const QByteArray header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>P</t></is></c>"
                              "<c r=\"B1\" t=\"n\"><v>5</v></c></row>";
    // The trailing space in "35.1 " has to reach the text: at this level cells are reported as
    // stored, not tidied.
    QTest::newRow("texts and a number stored as text")
        << worksheet(header +
                     "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>abc</t></is></c>"
                     "<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">35.1 </t></is></c></row>")
        << QByteArray() << "P\t5\nabc\t35.1 \n";
    // C1 refers to shared string 1. If the inline text between them took that index, C1 would read
    // abc instead of 二.
    QTest::newRow("beside shared strings, after them")
        << worksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is>"
                     "<t>abc</t></is></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>")
        << QByteArray("<si><t>P</t></si><si><t>二</t></si>") << "P\tabc\t二\n";
    // The text is split in the middle of the number, "3" and a bold "5.1"; the runs are joined
    // with nothing between them and the formatting is dropped.
    QTest::newRow("rich text runs make one text")
        << worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>3</t></r><r><rPr><b/></rPr>"
                     "<t>5.1</t></r></is></c></row>")
        << QByteArray() << "35.1\n";
    QTest::newRow("escaped characters and Chinese")
        << worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>重现期&amp;历时</t></is></c>"
                     "<c r=\"B1\" t=\"n\"><v>5</v></c></row>")
        << QByteArray() << "重现期&历时\t5\n";
    // A2 is marked as inline text but has no content. It must still hold its place, so that 11.4
    // stays in the second column.
    QTest::newRow("an empty inline string is an empty cell")
        << worksheet(header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"/><c r=\"B2\"><v>11.4</v></c></row>")
        << QByteArray() << "P\t5\n\t11.4\n";
    // Written out in full because worksheet() uses no prefix. A reader that looked for the literal
    // name "c" instead of the name within its namespace would miss these cells.
    QTest::newRow("elements with a prefix")
        << QByteArray("<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>P</x:t></x:is>"
                      "</x:c><x:c r=\"B1\"><x:v>5</x:v></x:c></x:row></x:sheetData></x:worksheet>")
        << QByteArray() << "P\t5\n";
}

// openpyxl writes every text as an inline string; each reads exactly as the same text shared.
void TestSpreadsheetTable::inlineStringsReadAsSharedStrings() {
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, strings);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("inline.xlsx"));
    QVERIFY(writeZip(file, openpyxlPackage(sheet, strings)));
    QCOMPARE(spreadsheetText(file, m_sheets), text);
}

void TestSpreadsheetTable::inlineStringTableReadsAsTheSameText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allText");
    QTest::addColumn<QString>("outcome");
    const QString table = QStringLiteral("P\t5\t10\t15\n2\t11.4\t18.2\t22.5\n5\t14.4\t23.1\t27.9");
    // replace() changes the string it is called on, so each case works on its own copy of the
    // table. Here 22.5, the third value of the first data row, becomes abc: row 2, column 4.
    QTest::newRow("a text where a number belongs is refused")
        << QString(table).replace(QStringLiteral("22.5"), QStringLiteral("abc")) << false
        << "第2行第4列的数值不是数：abc";
    QTest::newRow("a number stored as text is that number")
        << QString(table).replace(QStringLiteral("23.1"), QStringLiteral("23.1 ")) << false
        << "2/5/11.4 2/10/18.2 2/15/22.5 5/5/14.4 5/10/23.1 5/15/27.9";
    QTest::newRow("every number stored as text")
        << table << true << "2/5/11.4 2/10/18.2 2/15/22.5 5/5/14.4 5/10/23.1 5/15/27.9";
}

// The same table as text and as an openpyxl workbook: the same points, or the same refusal.
void TestSpreadsheetTable::inlineStringTableReadsAsTheSameText() {
    QFETCH(QString, text);
    QFETCH(bool, allText);
    QFETCH(QString, outcome);
    QCOMPARE(outcomeOf([&] { return parseFitTable(text, FitUnit::Depth); }), outcome);
    const QString file = path(QStringLiteral("openpyxl-table.xlsx"));
    QVERIFY(writeZip(file, openpyxlPackage(inlineStringSheet(text, allText), {})));
    QCOMPARE(outcomeOf([&] { return readFitTableFile(file, FitUnit::Depth, m_sheets); }, file), outcome);
}

void TestSpreadsheetTable::missingModuleIsNamed() {
    const QString file = path(QStringLiteral("模块.xlsx"));
    QVERIFY(writeXlsx(file, sheetOf(QStringLiteral("P\t5\n2\t11.4"))));
    const QString nowhere = path(QStringLiteral("无模块"));
    ModuleSheetReader missing({nowhere});
    const QString message = errorOf([&] { spreadsheetText(file, missing); });
    QVERIFY2(message.startsWith(QStringLiteral("找不到电子表格读取模块 pluvane-spreadsheet")),
             qPrintable(message));
    QVERIFY2(message.contains(nowhere), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("或将表格另存为 CSV 后读入")), qPrintable(message));
}

// A module file that the system cannot load (here not a library at all; in the field liborcus missing).
void TestSpreadsheetTable::moduleThatDoesNotLoadIsNamed() {
    const QString file = path(QStringLiteral("载入.xlsx"));
    QVERIFY(writeXlsx(file, sheetOf(QStringLiteral("P\t5\n2\t11.4"))));
    QTemporaryDir broken;
    QVERIFY(writeBytes(broken.filePath(QStringLiteral(SPREADSHEET_MODULE_FILE)), "not a library"));
    ModuleSheetReader unloadable({broken.path()});
    const QString message = errorOf([&] { spreadsheetText(file, unloadable); });
    QVERIFY2(message.startsWith(QStringLiteral("无法载入电子表格读取模块 ") + broken.path()),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("需要安装 liborcus")), qPrintable(message));
}

void TestSpreadsheetTable::installedLayoutIsSearched() {
    const QStringList folders = programModuleFolders(QStringLiteral("/usr/bin"));
    // The program's own folder comes first. value() gives an empty string for a missing entry, so
    // a list that is too short fails the comparison instead of crashing.
    QCOMPARE(folders.value(0), QStringLiteral("/usr/bin"));
    // cleanPath resolves any ".." in the entry, so the test fixes the folder meant and not the way
    // its path is spelled.
    QCOMPARE(QDir::cleanPath(folders.value(1)), QStringLiteral("/usr/lib/pluvane"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSpreadsheetTable)
#include "tst_spreadsheettable.moc"
