/*
 * Covers the report export of the sponge window and the reading of long daily series in the
 * background. The export test clicks the button with prepared dialog answers, checks the first
 * bytes of the file, then counts the figures and tables in the report document. The reading tests
 * make CSV files above TFormSponge::InlineSeriesBytes, for which openSeries() returns while the
 * reading still runs, and use seriesReading() to wait, slow down or watch. What they protect is
 * that the series on show is the last one asked for, or the earlier one after a cancel.
 */
#include "reportdialoganswers.h"
#include "spongefixture.h"
#include "ui/common/backgroundrun.h"
#include "ui/sponge/tformsponge.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

// 导出计算书… of the sponge window (PDF or Word, the title block, the curve as a figure), and the daily
// series read off the window's thread: progress, 取消, and a newer reading winning over an older one.
class TestSpongeWindowReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportWritesTheRunShown_data();
    void exportWritesTheRunShown();
    void largeSeriesIsReadOffTheWindowThread();
    void newerReadingWins();
    void cancelledReadingKeepsTheShownSeries();

private:
    QString write(const QString& name, const QString& text);
    // A series of `days` days from 2001-01-01, larger than the window reads on its own thread.
    QString longSeries(const QString& name, int days);
    QTemporaryDir m_folder;
    QString m_daily;
    QString m_surfaces;
};

namespace {
// Never used: the tests read CSV, not spreadsheets.
class NoSheets : public SheetReader {
public:
    SheetReading read(const QByteArray&) override { return {SheetReading::Outcome::Failed, {}, "none"}; }
};

template <typename T> T* child(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}
} // namespace

QString TestSpongeWindowReport::write(const QString& name, const QString& text) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// Makes one line per day without gaps, as the dates come from addDays(). The rainfall repeats
// every 37 days from 0.0 to 25.2: day 36 gives 36 × 0.7 = 25.2, and day 37 starts again at 0.0.
QString TestSpongeWindowReport::longSeries(const QString& name, int days) {
    QString text = QStringLiteral("日期,日雨量(mm)\n");
    const QDate first(2001, 1, 1);
    for (int day = 0; day < days; ++day)
        text +=
            first.addDays(day).toString(Qt::ISODate) + u',' + QString::number(day % 37 * 0.7, 'f', 1) + u'\n';
    const QString path = write(name, text);
    // A file at or below the limit would be read at once, and the tests of a running reading would
    // test nothing. qFatal ends the program here, with a clear reason, if the limit is ever raised
    // past these files.
    if (QFileInfo(path).size() <= TFormSponge::InlineSeriesBytes)
        qFatal("the series is too small to be read off the window's thread");
    return path;
}

void TestSpongeWindowReport::initTestCase() {
    QVERIFY(m_folder.isValid());
    // Eight days in a row, small enough to be read before openSeries() returns, which
    // newerReadingWins relies on.
    m_daily =
        write("daily.csv", "日期,日雨量(mm),降雪\n2001-01-01,0\n2001-01-02,2.0\n2001-01-03,2.1\n"
                           "2001-01-04,5\n2001-01-05,10\n2001-01-06,5,0\n2001-01-07,1.5\n2001-01-08,20\n");
    m_surfaces = write("surfaces.csv", HandSurfaces);
}

void TestSpongeWindowReport::exportWritesTheRunShown_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("start");
    // The files are told apart by their first bytes: a PDF starts with %PDF-, and a .docx is a ZIP
    // archive, which starts with PK.
    QTest::newRow("PDF") << QStringLiteral("海绵.pdf") << QByteArray("%PDF-");
    QTest::newRow("Word") << QStringLiteral("海绵.docx") << QByteArray("PK");
}

void TestSpongeWindowReport::exportWritesTheRunShown() {
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    NoSheets sheets;
    TFormSponge window(sheets);
    window.show();
    QVERIFY(window.openSeries(m_daily));
    QVERIFY(window.openSurfaces(m_surfaces));
    child<QLineEdit>(window, "EditRate")->setText("60");
    QVERIFY(window.run().has_value());
    QTemporaryDir folder;
    // The answers have to exist before the click, since the click runs the dialogs to their end;
    // messages and the proposed name are read from the same object afterwards.
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路海绵改造");
    answers.path = folder.filePath(file);
    auto* button = child<QPushButton>(window, "ButtonExportReport");
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    QCOMPARE(fileStart(answers.path, start.size()), start);
    // The proposed name is built from the series file's base name and ends in .pdf for both rows;
    // the Word row gets its format from the path answered.
    QVERIFY2(answers.proposedName == QStringLiteral("daily 海绵城市源头控制计算书.pdf"),
             qPrintable(answers.proposedName));

    const ReportDocument document = window.reportDocument(ReportTitleBlock{});
    bool figure = false;
    int tables = 0;
    for (const ReportBlock& block : document.blocks) {
        // A figure counts only if it holds image data, so an empty placeholder for the curve would
        // fail.
        figure = figure || (block.kind == ReportBlock::Kind::Figure && !block.figure.png.isEmpty());
        tables += block.kind == ReportBlock::Kind::Table ? 1 : 0;
    }
    QVERIFY(figure);
    // No facilities were loaded, so theirs is not among the tables.
    QCOMPARE(tables, 1); // the surfaces
}

void TestSpongeWindowReport::largeSeriesIsReadOffTheWindowThread() {
    NoSheets sheets;
    TFormSponge window(sheets);
    const QString path = longSeries("long.csv", 12000);
    // True means here that the reading has started, not that the series is in; hence no run exists
    // yet two lines below.
    QVERIFY(window.openSeries(path));
    QVERIFY(window.seriesReading().isRunning()); // the window answers meanwhile
    QVERIFY(!window.run().has_value());
    // Waits for the result, with a limit, so a reading that never ends fails the test and does not
    // hang it.
    QVERIFY(window.seriesReading().finishNow(30000));
    QVERIFY(child<QLabel>(window, "LabelSeries")->text().contains(QStringLiteral("12000 行")));
    child<QLineEdit>(window, "EditRate")->setText("75");
    QVERIFY(window.run().has_value());
    QVERIFY(!window.run()->curve.points.empty());
}

// A second file asked for while the first is read: only the second is shown, never the first after it.
void TestSpongeWindowReport::newerReadingWins() {
    NoSheets sheets;
    TFormSponge window(sheets);
    const QString first = longSeries("first.csv", 12000);
    // A different number of days gives the second file a content of its own; the check goes by the
    // file name in the label.
    const QString second = longSeries("second.csv", 11000);
    QVERIFY(window.openSeries(first));
    QVERIFY(window.openSeries(second));
    QVERIFY(window.seriesReading().finishNow(30000));
    QTest::qWait(100); // the first one's result, had it been queued, would have arrived by now
    QVERIFY2(child<QLabel>(window, "LabelSeries")->text().startsWith(QStringLiteral("second.csv")),
             qPrintable(child<QLabel>(window, "LabelSeries")->text()));
    // A small file read at once also drops a reading under way.
    QVERIFY(window.openSeries(first));
    QVERIFY(window.openSeries(m_daily));
    // Leaves time for the dropped reading to deliver its result, which would replace daily.csv in
    // the label if it were still accepted.
    QTest::qWait(300);
    QVERIFY(child<QLabel>(window, "LabelSeries")->text().startsWith(QStringLiteral("daily.csv")));
}

void TestSpongeWindowReport::cancelledReadingKeepsTheShownSeries() {
    NoSheets sheets;
    TFormSponge window(sheets);
    window.show();
    QVERIFY(window.openSeries(m_daily));
    const QString shown = child<QLabel>(window, "LabelSeries")->text();
    // Slows the reading down; otherwise it could be over before the panel appears, and there would
    // be nothing to cancel.
    window.seriesReading().setStepPauseForTests(300000);
    QVERIFY(window.openSeries(longSeries("cancelled.csv", 12000)));
    QTRY_VERIFY(window.seriesReading().panel()->isVisible()); // shown after 0.2 s, with 取消
    QTest::mouseClick(child<QPushButton>(window, "ButtonCancelRun"), Qt::LeftButton);
    QVERIFY(!window.seriesReading().isRunning());
    // The label is compared only after this wait, so that a late result from the cancelled reading
    // would be caught.
    QTest::qWait(1200);
    QCOMPARE(child<QLabel>(window, "LabelSeries")->text(), shown);
    // A cancel keeps the old series but is not silent: the fault label says that the reading was
    // cancelled.
    QVERIFY(child<QLabel>(window, "LabelFault")->text().contains(QStringLiteral("已取消读入日雨量")));
}

QTEST_MAIN(TestSpongeWindowReport)
#include "tst_spongewindowreport.moc"
