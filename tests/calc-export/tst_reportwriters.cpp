/*
 * Feeds small models made by hand to the text table, Markdown, SWMM rainfall and CSV writers. Most
 * tests compare the complete output with a literal, so blanks, empty lines and line ends are part
 * of the check, and a change of layout has to be made in the expected text too. The tests share no
 * data; each builds what it needs.
 */
#include "calc/export/csvwriter.h"
#include "calc/export/markdowntext.h"
#include "calc/export/swmmtimeseries.h"
#include "calc/export/texttable.h"
#include "core/error.h"

#include <QTest>

// The writers the engines hand their results to, on models of their own: padded text lines up in a terminal,
// Markdown keeps its columns, SWMM reads its times, several sheets share one CSV.
class TestReportWriters : public QObject {
    Q_OBJECT

private slots:
    void textTableCountsCjkTwice();
    void markdownCells_data();
    void markdownCells();
    void markdownSections();
    void swmmTimes();
    void swmmRefusesFractionsOfASecond();
    void sheetsShareOneCsv();
};

void TestReportWriters::textTableCountsCjkTwice() {
    TextTable table;
    table.heading = {QStringLiteral("公式：q")};
    table.rows = {{QStringLiteral("管段"), QStringLiteral("Q")},
                  {QStringLiteral("A"), QStringLiteral("1.5")},
                  {QStringLiteral("长管段"), QStringLiteral("10")}};
    // Only the first column is flush left in the data rows; numbers in the second line up on the
    // right.
    table.leftColumns = 1;
    table.closing = {QStringLiteral("警告："), QStringLiteral("管段 A：坡度小")};
    // "长管段" fills 6 terminal columns and sets the width of the first column. "管段" fills 4, so it
    // gets 2 blanks of padding plus 2 between the columns; "A" gets 5 plus 2. "10" is one short of
    // "1.5" and gets a blank in front, while the title "Q" is padded behind.
    QCOMPARE(textTableText(table), QStringLiteral("公式：q\n\n"
                                                  "管段    Q  \n"
                                                  "A       1.5\n"
                                                  "长管段   10\n"
                                                  "\n警告：\n管段 A：坡度小\n"));
}

void TestReportWriters::markdownCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "A1"
                           << "A1";
    // A bare bar would open another cell and shift the rest of the row.
    QTest::newRow("bar escaped") << "a|b"
                                 << "a\\|b";
    // A table row has to stay on one line, so a line end inside the text cannot be kept.
    QTest::newRow("line end as a space") << "a\nb"
                                         << "a b";
    // The text is two blanks, not an empty string: blanks alone count as empty.
    QTest::newRow("empty as a dash") << "  "
                                     << "—";
}

void TestReportWriters::markdownCells() {
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(markdownCell(text), cell);
}

void TestReportWriters::markdownSections() {
    // A section's five fields come out as heading, bullet items, table header, table rows and
    // closing text. The three sections fill different ones, so the test also shows that empty
    // parts leave nothing behind. The empty cell in row A becomes a dash.
    const MarkdownDocument document{QStringLiteral("计算书"),
                                    {{QStringLiteral("依据"), {QStringLiteral("P = 3")}, {}, {}, {}},
                                     {QStringLiteral("结果"),
                                      {},
                                      {QStringLiteral("管段"), QStringLiteral("a|b")},
                                      {{QStringLiteral("A"), {}}},
                                      {}},
                                     {QStringLiteral("警告"), {}, {}, {}, QStringLiteral("没有警告。")}}};
    QCOMPARE(markdownText(document), QStringLiteral("# 计算书\n\n"
                                                    "## 依据\n\n- P = 3\n"
                                                    "\n## 结果\n\n|管段|a\\|b|\n|---|---|\n|A|—|\n"
                                                    "\n## 警告\n\n没有警告。\n"));
}

void TestReportWriters::swmmTimes() {
    // Times are in minutes, so 0.5 is written as 0:00:30 and 1 as 0:01, without seconds when they
    // are zero. There are two values for three times: each holds from its own time on, and the
    // last time gets a 0 that ends the rain.
    SwmmRainfall rainfall{
        QStringLiteral("Pluvane 1.0 设计暴雨 测试"),
        0.5,
        {0, 0.5, 1},
        {{QStringLiteral("RG_P2"), QStringLiteral("TS_P2"), QStringLiteral("P = 2 年"), {60, 12.5}}},
        {}};
    QCOMPARE(swmmRainfallText(rainfall),
             QStringLiteral(";; Pluvane 1.0 设计暴雨 测试\n"
                            "[RAINGAGES]\n;;Name           Format    Interval SCF      Source\n"
                            "RG_P2            INTENSITY 0:00:30  1.0 TIMESERIES TS_P2\n"
                            "\n[TIMESERIES]\n;;Name           Date       Time       Value (mm/h)\n"
                            ";; P = 2 年\n"
                            "TS_P2            0:00       60.000000\n"
                            "TS_P2            0:00:30    12.500000\n"
                            "TS_P2            0:01       0\n"));
}

void TestReportWriters::swmmRefusesFractionsOfASecond() {
    // 1.005 min is 60.3 s, which the h:mm:ss form cannot express.
    SwmmRainfall rainfall{QStringLiteral("t"), 1, {0, 1, 1.005}, {}, {}};
    QVERIFY_THROWS_EXCEPTION(Error, swmmRainfallText(rainfall));
}

void TestReportWriters::sheetsShareOneCsv() {
    // With 0 decimals the value 5.0 is written as "5".
    ExportSheet first{QStringLiteral("a"), {QStringLiteral("甲")}, {QStringLiteral("t")}, {0}, {{5.0}}};
    // No title lines and no decimals here, so the sheet starts with its column row. The comma in
    // "x,y" forces quotes.
    ExportSheet second{QStringLiteral("b"), {}, {QStringLiteral("x,y")}, {}, {{QStringLiteral("z")}}};
    // The byte order mark stands once, at the very front, and an empty line separates the sheets.
    // Repeated before the second sheet, the mark would become part of its first cell.
    QCOMPARE(sheetsCsv({first, second}), QByteArray("\xEF\xBB\xBF") + QStringLiteral("甲\r\nt\r\n5\r\n"
                                                                                     "\r\n\"x,y\"\r\nz\r\n")
                                                                          .toUtf8());
}

QTEST_MAIN(TestReportWriters)
#include "tst_reportwriters.moc"
