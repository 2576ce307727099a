/*
 * Checks the report writer from the outside. The package made from sample is tested by the unzip
 * program, which has to be on PATH, a target in a missing folder must raise an Error naming the
 * file, and pngSize runs on byte strings made by hand.
 */
#include "calc/export/docxwriter.h"
#include "core/error.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The .docx package itself: a zip every reader accepts, written whole or not at all.
class TestDocxWriter : public QObject {
    Q_OBJECT

private slots:
    void packageIsAValidZip();
    void unwritableFolderNamesTheFile();
    void pngSizeReadsTheHeader_data();
    void pngSizeReadsTheHeader();
};

namespace {
// The project text holds &, < and >, which would break the package's XML if they were copied in
// unescaped.
ReportDocument sample() {
    ReportDocument document;
    document.title = QStringLiteral("计算书");
    document.titleBlock.project = QStringLiteral("工程 & <名称>");
    document.addHeading(QStringLiteral("计算结果"));
    ReportTable table;
    table.caption = QStringLiteral("结果");
    table.columns = {{QStringLiteral("Q"), QStringLiteral("L/s"), ReportAlign::Right, 2}};
    table.rows = {{QStringLiteral("10.36")}};
    document.addTable(table);
    return document;
}
} // namespace

// unzip tests every entry's CRC and sizes; the same document gives the same bytes.
void TestDocxWriter::packageIsAValidZip() {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.docx");
    writeReportDocx(path, sample());
    QProcess unzip;
    unzip.start("unzip", {"-t", path});
    // This also fails when unzip cannot be started at all.
    QVERIFY(unzip.waitForFinished(10000));
    const QString out = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(unzip.exitCode() == 0 && out.contains("No errors detected"), qPrintable(out));
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                             "word/header1.xml", "word/footer1.xml", "word/_rels/document.xml.rels"})
        QVERIFY2(out.contains(QLatin1String(part)), part);
    // Two separate builds are compared, so a random id in the package would show up here.
    QCOMPARE(reportDocxBytes(sample()), reportDocxBytes(sample()));
}

void TestDocxWriter::unwritableFolderNamesTheFile() {
    QTemporaryDir folder;
    try {
        writeReportDocx(folder.filePath("missing/a.docx"), sample());
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(QStringLiteral("a.docx")), qPrintable(error.message()));
    }
}

void TestDocxWriter::pngSizeReadsTheHeader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The explicit length keeps the zero bytes, at which a plain literal would end. The 16 bytes
    // are the signature (8), the chunk length (4) and the chunk type (4).
    const QByteArray header = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Both sizes are big-endian: 0x0190 is 400 and 0xc8 is 200.
    QTest::newRow("400 x 200") << header + QByteArray("\0\0\x01\x90\0\0\0\xc8", 8) << 400 << 200;
    // These 25 bytes reach past the place of the height, so a length check alone would not turn
    // them down.
    QTest::newRow("not a PNG") << QByteArray("GIF89a0123456789012345678") << 0 << 0;
    // The bytes end just before the width, so the result has to be 0 x 0 without reading on.
    QTest::newRow("cut short") << header << 0 << 0;
}

void TestDocxWriter::pngSizeReadsTheHeader() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(pngSize(bytes), qMakePair(width, height));
}

QTEST_GUILESS_MAIN(TestDocxWriter)
#include "tst_docxwriter.moc"
