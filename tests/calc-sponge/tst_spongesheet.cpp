/*
 * Writes the same daily series twice, as CSV and as a spreadsheet, runs the calculator on both and
 * expects the same CSV output. One date in the spreadsheet is stored as a number, so the reader
 * has to turn it back into a day.
 */
#include "programrun.h"
#include "sheetfiles.h"
#include "spongefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A daily series saved as .xlsx or .ods reads as its CSV does, a spreadsheet's date numbers included.
class TestSpongeSheet : public QObject {
    Q_OBJECT

private slots:
    void spreadsheetReadsAsCsv_data();
    void spreadsheetReadsAsCsv();
};

namespace {

ProgramOutcome run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), QStringList{"sponge"} + arguments);
}
} // namespace

void TestSpongeSheet::spreadsheetReadsAsCsv_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("ods") << "ods";
}

void TestSpongeSheet::spreadsheetReadsAsCsv() {
    QFETCH(QString, suffix);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString csv = folder.filePath("daily.csv");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(HandDailySeries.toUtf8());
    // Closing flushes the text to disk before the separate process reads it.
    file.close();
    // replace() edits in place, so it works on a copy and leaves the shared series as it is.
    SheetRows rows = sheetOf(QString(HandDailySeries).replace(u',', u'\t'));
    // Row 0 is the header, so row 3 is the third day. Day 36892 is 2001-01-01, which makes 36894
    // the 3rd.
    rows[3][0] = numberCell(36894); // 2001-01-03 as a spreadsheet stores a date
    const QString sheet = folder.filePath("daily." + suffix);
    QVERIFY(writeSheet(sheet, rows));
    const ProgramOutcome fromSheet = run({"--daily", sheet, "--rate", "60", "--format", "csv"});
    const ProgramOutcome fromCsv = run({"--daily", csv, "--rate", "60", "--format", "csv"});
    QCOMPARE(fromSheet.exitCode, 0);
    // The output names its input file, so that name is evened out first; whatever still differs
    // comes from how the sheet was read.
    QCOMPARE(QString(fromSheet.out).replace(QStringLiteral("daily.") + suffix, QStringLiteral("daily.csv")),
             fromCsv.out);
}

QTEST_GUILESS_MAIN(TestSpongeSheet)
#include "tst_spongesheet.moc"
