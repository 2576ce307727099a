#include "calc/fit/fittable.h"
#include "calc/fit/spreadsheetcells.h"
#include "core/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A reader that gives the cells it was made with, and counts the files it was asked to read.
class FakeSheetReader : public SheetReader {
public:
    explicit FakeSheetReader(std::vector<SheetReading::Cell> cells = {}) : m_cells(std::move(cells)) {}
    SheetReading read(const QByteArray&) override {
        ++reads;
        return {SheetReading::Outcome::Read, m_cells, {}};
    }
    int reads = 0;

private:
    std::vector<SheetReading::Cell> m_cells;
};
} // namespace

// Reading a pasted or saved P × t table: both layouts, the separators spreadsheets give, and every refusal.
class TestFitTable : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void emptyCellsAreNamed_data();
    void emptyCellsAreNamed();
    void oldSpreadsheetFileIsRefusedWithAdvice();
    void fileEncodingsAsTheNetworkReaderReadsThem_data();
    void fileEncodingsAsTheNetworkReaderReadsThem();
    void fileBeyondTheLimitIsRefusedUnread_data();
    void fileBeyondTheLimitIsRefusedUnread();
    void sheetCellsBecomeTheTableText();
    void unitConversions();
};

using Points = QList<QList<double>>;

void TestFitTable::reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("points");
    // Points are expected row by row, the return period outermost; the lists are compared in
    // order, so a parser that walked durations first would fail.
    const Points two{{2, 5, 11.4}, {2, 10, 18.2}, {5, 5, 14.4}, {5, 10, 23.1}};
    QTest::newRow("pasted from a spreadsheet: tabs") << "重现期\\历时\t5\t10\n2\t11.4\t18.2\n5\t14.4\t23.1\n"
                                                     << two;
    QTest::newRow("CSV with BOM, CRLF and quotes")
        << "\xEF\xBB\xBF\"P\",\"5\",\"10\"\r\n2,11.4,18.2\r\n\r\n5,14.4,23.1\r\n"
        << two;
    QTest::newRow("semicolons") << "P;5;10\n2;11.4;18.2\n5;14.4;23.1" << two;
    QTest::newRow("long format") << "P,t,H\n2,5,11.4\n2,10,18.2\n5,5,14.4\n5,10,23.1\n" << two;
    // Both kinds of gap appear: P=2 has an empty cell between tabs, P=5 ends before its second
    // value. Two of the four possible points remain.
    QTest::newRow("an empty cell is no point") << "P\t5\t10\n2\t\t18.2\n5\t14.4\n"
                                               << Points{{2, 10, 18.2}, {5, 5, 14.4}};
}

void TestFitTable::reads() {
    QFETCH(QString, text);
    QFETCH(Points, points);
    const FitTable table = parseFitTable(text, FitUnit::Depth);
    Points read;
    for (const FitPoint& point : table.points)
        read << QList<double>{point.P, point.t, point.value};
    QCOMPARE(read, points);
}

void TestFitTable::refuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "\n\n"
                           << "表中没有数据：应有一行表头和至少一行数值";
    QTest::newRow("header only") << "P\t5\t10\n"
                                 << "表中没有数据：应有一行表头和至少一行数值";
    QTest::newRow("header neither layout") << "P\tt\n2\t5\n"
                                           << "第1行的表头应为 P 与各历时t（分钟），或 P、t、数值 三列";
    QTest::newRow("text in a cell") << "P\t5\t10\n2\t11.4\tabc\n"
                                    << "第2行第3列的数值不是数：abc";
    QTest::newRow("zero value") << "P\t5\t10\n2\t11.4\t0\n"
                                << "第2行第3列的数值应为正数：0";
    QTest::newRow("negative P") << "P,t,H\n-2,5,11.4\n"
                                << "第2行第1列的重现期P应为正数：-2";
    QTest::newRow("duration not a number") << "P\t5\t十\n2\t1\t2\n"
                                           << "第1行第3列的历时t不是数：十";
    QTest::newRow("repeated point") << "P,t,H\n2,5,11.4\n2,5,11.5\n"
                                    << "第3行第3列：P=2年、t=5分钟 在表中出现了两次";
    QTest::newRow("more cells than durations") << "P\t5\t10\n2\t1\t2\t3\n"
                                               << "第2行的格数多于表头（表头有2个历时）";
    QTest::newRow("long format with four cells") << "P,t,H\n2,5,11.4,3\n"
                                                 << "第2行应有 P、t、数值 三格，却有4格";
    QTest::newRow("no values") << "P\t5\t10\n2\n"
                               << "表中没有数值";
    QTest::newRow("durations out of order") << "P\t5\t10\t20\t15\t30\n2\t1\t2\t3\t4\t5\n"
                                            << "第1行第5列的历时应从小到大排列：15 在 20 之后";
    QTest::newRow("durations out of order, as typed") << "P,5,10,020.0,15\n2,1,2,3,4\n"
                                                      << "第1行第5列的历时应从小到大排列：15 在 020.0 之后";
    QTest::newRow("a duration twice is a repeated point") << "P\t5\t10\t10\n2\t1\t2\t3\n"
                                                          << "第2行第4列：P=2年、t=10分钟 在表中出现了两次";
    QTest::newRow("return periods out of order, a blank line between")
        << "P\t5\t10\n2\t1\t2\n5\t1\t2\n\n3\t1\t2\n"
        << "第5行第1列的重现期应从小到大排列：3 在 5 之后";
    QTest::newRow("a return period twice is a repeated point")
        << "P\t5\t10\n2\t1\t2\n2\t1\t2\n"
        << "第3行第2列：P=2年、t=5分钟 在表中出现了两次";
    // Finite but absurd: refused with the range a calculation takes, not carried into 300-digit figures.
    QTest::newRow("return period beyond 10000 years") << "P\t5\t10\n1e308\t1\t2\n"
                                                      << "第2行第1列：重现期P应在 0.001～10000 年之间：1E308";
    QTest::newRow("duration beyond a week") << "P,t,H\n2,20000,11.4\n"
                                            << "第2行第2列：历时t应在 0.001～10080 分钟之间：20000";
    QTest::newRow("long text quoted short") << "P\t5\n2\t" + QString(100, u'x') + "\n"
                                            << "第2行第2列的数值不是数：" + QString(60, u'x') + "…";
    QTest::newRow("a row of 1001 cells") << "P\t5\n2" + QString(1000, u'\t') + "\n"
                                         << "第2行的格数超过 1000 的上限";
    QString many = QStringLiteral("P,t,H\n");
    for (int i = 1; i <= 40000; ++i)
        many += QStringLiteral("2,%1,3\n").arg(i * 0.01);
    QTest::newRow("more than 100000 cells") << many << "表格超过 100000 格的上限（到第33334行）";
}

void TestFitTable::refuses() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        parseFitTable(text, FitUnit::Depth);
        // Reached only if nothing was thrown; without it an accepted table would pass the test.
        QFAIL("read");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestFitTable::emptyCellsAreNamed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("named");
    const QString full = QStringLiteral("P,5,10,15\n2,11.4,18.2,22.5\n5,14.4,23.1,27.9\n");
    QTest::newRow("none") << full << 6 << "";
    QTest::newRow("a cell left empty") << "P\t5\t10\t15\n2\t11.4\t\t22.5\n5\t14.4\t23.1\t27.9\n"
                                       << 5 << "第2行第3列为空，不计";
    QTest::newRow("a row one cell short") << "P,5,10,15\n2,11.4,18.2\n5,14.4,23.1,27.9\n"
                                          << 5 << "第2行第4列为空，不计";
    QTest::newRow("a row with only its P") << "P,5,10,15\n2\n5,14.4,23.1,27.9\n"
                                           << 3 << "第2行第2列、第2行第3列、第2行第4列为空，不计";
    // Four durations by four rows make 16 cells. Rows 2 and 3 lack three each and row 5 lacks one,
    // so 7 are empty and 9 points remain; six are named before the total.
    QTest::newRow("many: the first named, all counted")
        << "P\t5\t10\t15\t20\n2\t1\n3\t1\n5\t1\t2\t3\t4\n10\t1\t2\t3\n"
        << 9 << "第2行第3列、第2行第4列、第2行第5列、第3行第3列、第3行第4列、第3行第5列等7格为空，不计";
    QTest::newRow("long format has none") << "P,t,H\n2,5,11.4\n2,10,18.2\n" << 2 << "";
}

// An official table may lack some long durations: an empty cell is no point, and the table says so.
void TestFitTable::emptyCellsAreNamed() {
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(QString, named);
    const FitTable table = parseFitTable(text, FitUnit::Depth);
    QCOMPARE(int(table.points.size()), points);
    QCOMPARE(emptyCellsText(table), named);
}

void TestFitTable::oldSpreadsheetFileIsRefusedWithAdvice() {
    FakeSheetReader sheets;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("表.xls"));
    try {
        readFitTableFile(path, FitUnit::Depth, sheets);
        QFAIL("read");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(QStringLiteral("旧的 .xls 不能读，请另存为 XLSX、ODS 或 CSV")),
                 qPrintable(error.message()));
    }
    QCOMPARE(sheets.reads, 0);
}

// A table saved from Notepad as "Unicode" is UTF-16 with a byte-order mark, from an old Excel GBK: the
// network reader took both, the table reader called the first a bad cell.
void TestFitTable::fileEncodingsAsTheNetworkReaderReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("重现期P,5,10\n2,10.5,16.2\n");
    QByteArray le("\xFF\xFE");
    QByteArray be("\xFE\xFF");
    for (const QChar c : text) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 little-endian") << le;
    QTest::newRow("UTF-16 big-endian") << be;
    QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("GBK") << QByteArray("\xD6\xD8\xCF\xD6\xC6\xDA"
                                       "P,5,10\n2,10.5,16.2\n");
}

void TestFitTable::fileEncodingsAsTheNetworkReaderReadsThem() {
    QFETCH(QByteArray, bytes);
    FakeSheetReader sheets;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("表.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const FitTable table = readFitTableFile(path, FitUnit::Depth, sheets);
    QCOMPARE(table.points.size(), std::size_t(2));
    QCOMPARE(table.points[1].value, 16.2);
}

// A file of 17 MB is refused before it is read (the fit window held gigabytes for a 50 MB one), a
// spreadsheet before the reader sees it.
void TestFitTable::fileBeyondTheLimitIsRefusedUnread_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << "表.csv";
    QTest::newRow("spreadsheet") << "表.xlsx";
}

void TestFitTable::fileBeyondTheLimitIsRefusedUnread() {
    QFETCH(QString, name);
    FakeSheetReader sheets;
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(17 * 1024 * 1024)); // sparse: no disk is used
    file.close();
    try {
        readFitTableFile(path, FitUnit::Depth, sheets);
        QFAIL("read");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("表格文件超过 16 MB 的上限：") + path);
    }
    QCOMPARE(sheets.reads, 0);
}

// Rows and columns skipped stay lines and tabs, so a message's line and column are the sheet's.
void TestFitTable::sheetCellsBecomeTheTableText() {
    using Kind = SheetReading::Cell::Kind;
    FakeSheetReader sheets({{0, 1, Kind::Text, 0, QStringLiteral("重现期\n（年）")},
                            {0, 3, Kind::Number, 100, {}},
                            {2, 0, Kind::Number, 12.3, {}},
                            {2, 2, Kind::Error, 0, QStringLiteral("#DIV/0!")}});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("表.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(readFitTableText(path, sheets), QStringLiteral("\t重现期 （年）\t\t100\n\n12.3\t\t#DIV/0!\n"));
    QCOMPARE(sheets.reads, 1);
}

void TestFitTable::unitConversions() {
    const IntensityConversion standard = IntensityConversion::standard();
    QCOMPARE(tableValueAsQ(11.426, 5, FitUnit::Depth, standard), 167 * 11.426 / 5);
    QCOMPARE(tableValueAsQ(1.2, 5, FitUnit::MillimetrePerMinute, standard), 167 * 1.2);
    QCOMPARE(tableValueAsQ(72, 5, FitUnit::MillimetrePerHour, standard), 167 * 72 / 60.0);
    QCOMPARE(tableValueAsQ(300, 5, FitUnit::LitrePerSecondHectare, standard), 300.0);
    // The older factor, for a depth as for an intensity: the two kinds of table never disagree.
    const IntensityConversion legacy = IntensityConversion::legacy();
    QCOMPARE(tableValueAsQ(11.426, 5, FitUnit::Depth, legacy), 11.426 / 5 / 0.006);
    QCOMPARE(tableValueAsQ(1.2, 5, FitUnit::MillimetrePerMinute, legacy), 1.2 / 0.006);
    QCOMPARE(tableValueAsQ(72, 5, FitUnit::MillimetrePerHour, legacy), 72 / 0.006 / 60);
    QCOMPARE(tableValueAsQ(300, 5, FitUnit::LitrePerSecondHectare, legacy), 300.0);
    QCOMPARE(fitUnitFromCode(QStringLiteral("imh")), FitUnit::MillimetrePerHour);
}

QTEST_GUILESS_MAIN(TestFitTable)
#include "tst_fittable.moc"
