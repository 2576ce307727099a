/*
 * Tests the sponge window as a user meets it: values go into its named widgets, and results are
 * read from the memo, the labels and run(). The window follows each edit, so a test may read the
 * outcome directly after typing, with no calculate button. One group compares the memo with the
 * output of the command line program for the same input; the others type, paste or load tables,
 * check refusals, and write exports. initTestCase() writes the shared CSV files once, and tests
 * that need faulty files write their own under other names.
 */
#include "programrun.h"
#include "spongefixture.h"
#include "ui/sponge/tformsponge.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The window "海绵城市源头控制" against pluvane-calc sponge, its tables typed, refusals and exports.
class TestSpongeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void freshWindowAsksWithoutAFault();
    void windowShowsTheCommandsText_data();
    void windowShowsTheCommandsText();
    void typedTablesGiveTheCheck();
    void typedNumbersSayWhatIsWrong_data();
    void typedNumbersSayWhatIsWrong();
    void pastedRowsGiveTheCheck();
    void refusedSeriesKeepsTheShownOne();
    void gapsAcceptedByTheCheckBox();
    void exportsAreWritten();

private:
    QString write(const QString& name, const QString& text);
    // Deleted with the test object, so the files written into it last for all tests.
    QTemporaryDir m_folder;
    QString m_daily;
    QString m_surfaces;
    QString m_facilities;
};

namespace {
// Never used: the tests read CSV, not spreadsheets.
class NoSheets : public SheetReader {
public:
    SheetReading read(const QByteArray&) override { return {SheetReading::Outcome::Failed, {}, "none"}; }
};

// Gives null when the window has no child of that type and name; callers use the result unchecked,
// so a renamed widget stops the test there.
template <typename T> T* child(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

void setCell(QTableWidget* table, int row, int column, const QString& text) {
    // Adds rows up to the wanted one, because setItem() has no effect for a row outside the table.
    // For example, row 3 in a table of two rows makes it four rows long.
    if (row >= table->rowCount())
        table->setRowCount(row + 1);
    // The table takes ownership of the item and deletes the one it replaces, so overwriting a
    // cell, as typedTablesGiveTheCheck does, leaks nothing.
    table->setItem(row, column, new QTableWidgetItem(text));
}
} // namespace

// Writes UTF-8, which the Chinese headings and names need, and replaces a file of the same name. A
// failed open is not reported here; it shows later, when the window cannot read the path.
QString TestSpongeWindow::write(const QString& name, const QString& text) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

void TestSpongeWindow::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_daily = write("daily.csv", HandDailySeries);
    m_surfaces = write("surfaces.csv", HandSurfaces);
    m_facilities = write("facilities.csv", HandFacilities);
}

// Seen under Xvfb: the first window showed its hint as a red fault, and the chart squeezed to a sliver.
void TestSpongeWindow::freshWindowAsksWithoutAFault() {
    NoSheets sheets;
    TFormSponge window(sheets);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!child<QLabel>(window, "LabelFault")->isVisible());
    QVERIFY(!child<QPlainTextEdit>(window, "MemoResult")->placeholderText().isEmpty());
    // Can be measured only after the window is exposed, once the layout has given the chart its
    // real width.
    QVERIFY(window.findChild<QWidget*>("ChartControlRate")->width() >= 360);
    // A rate alone cannot be worked out, so typing it turns the neutral hint into a fault that
    // asks for the daily series, and the placeholder goes.
    child<QLineEdit>(window, "EditRate")->setText("75");
    QVERIFY(child<QLabel>(window, "LabelFault")->text().contains(u"需要日雨量序列"));
    QVERIFY(child<QPlainTextEdit>(window, "MemoResult")->placeholderText().isEmpty());
}

void TestSpongeWindow::windowShowsTheCommandsText_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("depth");
    // between is the index in ComboBetween and also in the list linear, upper, lower, so the rows
    // cover 0, 1 and 2 once each.
    QTest::addColumn<int>("between");
    QTest::addColumn<bool>("site");
    QTest::addColumn<QString>("city");
    QTest::newRow("rate") << "60"
                          << "" << 0 << false << "";
    QTest::newRow("depth, upper, reference") << ""
                                             << "8" << 1 << false << "北京";
    // The one row with site set: it also loads surfaces and facilities, so the volume check is
    // part of the compared text.
    QTest::newRow("rate and the 容积法") << "75"
                                         << "" << 2 << true << "";
}

void TestSpongeWindow::windowShowsTheCommandsText() {
    QFETCH(QString, rate);
    QFETCH(QString, depth);
    QFETCH(int, between);
    QFETCH(bool, site);
    QFETCH(QString, city);
    NoSheets sheets;
    TFormSponge window(sheets);
    QVERIFY(window.openSeries(m_daily));
    child<QLineEdit>(window, "EditRate")->setText(rate);
    child<QLineEdit>(window, "EditDepth")->setText(depth);
    child<QComboBox>(window, "ComboBetween")->setCurrentIndex(between);
    // The same choices are given twice, to the widgets and as program arguments. The list of names
    // must keep the order of the combo box, or the two sides would calculate with different
    // methods.
    QStringList arguments{"sponge", "--daily", m_daily, "--between",
                          QStringList{"linear", "upper", "lower"}[between]};
    // An empty field means that the option is left out altogether, not passed with an empty value.
    if (!rate.isEmpty())
        arguments << "--rate" << rate;
    if (!depth.isEmpty())
        arguments << "--depth" << depth;
    if (site) {
        QVERIFY(window.openSurfaces(m_surfaces));
        QVERIFY(window.openFacilities(m_facilities));
        arguments << "--surfaces" << m_surfaces << "--facilities" << m_facilities;
    }
    if (!city.isEmpty()) {
        child<QComboBox>(window, "ComboReference")->setCurrentText(city);
        arguments << "--reference" << city;
    }
    const ProgramOutcome cli = runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
    QCOMPARE(cli.exitCode, 0);
    QVERIFY(window.run().has_value());
    // The program ends its output with a line break that the memo does not hold, so one is added
    // before comparing. Everything else has to agree to the character.
    QCOMPARE(child<QPlainTextEdit>(window, "MemoResult")->toPlainText() + u'\n', cli.out);
}

void TestSpongeWindow::typedTablesGiveTheCheck() {
    NoSheets sheets;
    TFormSponge window(sheets);
    // A typed depth is enough for the volume check; no daily series is opened in this test.
    child<QLineEdit>(window, "EditDepth")->setText("25.3");
    auto* surfaces = child<QTableWidget>(window, "TableSurfaces");
    setCell(surfaces, 0, 0, "屋面");
    setCell(surfaces, 0, 1, "10000");
    setCell(surfaces, 0, 2, "0.52");
    QVERIFY(window.run().has_value());
    QVERIFY(window.run()->volume.has_value());
    // 10000 m² × 0.52 × 25.3 mm = 10000 × 0.52 × 0.0253 m = 131.56 m³.
    QCOMPARE(window.run()->volume->volumeM3, 131.56);
    auto* facilities = child<QTableWidget>(window, "TableFacilities");
    setCell(facilities, 0, 0, "池");
    setCell(facilities, 0, 1, "蓄水池");
    setCell(facilities, 0, 2, "100");
    setCell(facilities, 0, 3, "6000");
    // The facility holds 100 m³ against the 131.56 m³ required, which leaves 31.56 m³ short. The
    // label is read without another call, so the edits alone must have updated it.
    QCOMPARE(child<QLabel>(window, "LabelVerdict")->text(), QStringLiteral("不满足：缺口 31.56 m³"));
    // A coefficient above 1 withdraws the whole run instead of leaving the old result: run() is
    // empty, the fault names table and row, and the CSV export is disabled.
    setCell(surfaces, 0, 2, "1.2");
    QVERIFY(!window.run().has_value());
    QVERIFY(
        child<QLabel>(window, "LabelFault")->text().contains(u"下垫面表第1行的雨量径流系数φ应在 0～1 之间"));
    QVERIFY(!child<QPushButton>(window, "ButtonExportCsv")->isEnabled());
}

void TestSpongeWindow::typedNumbersSayWhatIsWrong_data() {
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("phi");
    QTest::addColumn<QString>("message");
    // Each row has a single wrong value, in the depth or in the cell, so the message can only come
    // from that one. The expected texts quote the value as typed and add a hint for that kind of
    // slip.
    QTest::newRow("percent sign") << "25.3%"
                                  << "0.5"
                                  << "降雨量应为数：25.3%（只填数字，不带 %）";
    QTest::newRow("decimal comma in a cell")
        << "25.3"
        << "0,5"
        << "下垫面表第1行的雨量径流系数φ不是数：0,5（小数点应为“.”，不用逗号）";
    QTest::newRow("full-width digits") << "２５"
                                       << "0.5"
                                       << "降雨量应为数：２５（数字应为半角）";
}

// A refused number says why, and what was typed stays as typed.
void TestSpongeWindow::typedNumbersSayWhatIsWrong() {
    QFETCH(QString, depth);
    QFETCH(QString, phi);
    QFETCH(QString, message);
    NoSheets sheets;
    TFormSponge window(sheets);
    auto* surfaces = child<QTableWidget>(window, "TableSurfaces");
    setCell(surfaces, 0, 0, "屋面");
    setCell(surfaces, 0, 1, "10000");
    setCell(surfaces, 0, 2, phi);
    child<QLineEdit>(window, "EditDepth")->setText(depth);
    QVERIFY(!window.run().has_value());
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(), message);
    // The field must not be cleared or tidied, so that the user can correct what the message
    // quotes.
    QCOMPARE(child<QLineEdit>(window, "EditDepth")->text(), depth);
    QCOMPARE(surfaces->item(0, 2)->text(), phi);
}

void TestSpongeWindow::pastedRowsGiveTheCheck() {
    NoSheets sheets;
    TFormSponge window(sheets);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QLineEdit>(window, "EditDepth")->setText("25.3");
    auto* surfaces = child<QTableWidget>(window, "TableSurfaces");
    // Sets the cell at which the paste starts; from there each tab moves one column on and each
    // line one row down.
    surfaces->setCurrentCell(0, 0);
    surfaces->setFocus();
    // As a spreadsheet copies three rows: tabs, CR LF, a final line break.
    QGuiApplication::clipboard()->setText("屋面\t2000\t0.9\r\n绿地\t3000\t0.3\r\n道路\t5000\t0.5\r\n");
    QTest::keyClick(surfaces, Qt::Key_V, Qt::ControlModifier);
    // Three rows are pasted and the table has 4, one more than the data. The run below must still
    // be valid, so that further row may not count as a faulty surface.
    QCOMPARE(surfaces->rowCount(), 4);
    QVERIFY(window.run().has_value() && window.run()->volume.has_value());
    // The areas weighted by their coefficients give 2000 × 0.9 + 3000 × 0.3 + 5000 × 0.5 = 5200
    // m², and 5200 × 0.0253 m = 131.56 m³, the same as the single typed surface of 10000 m² at
    // 0.52.
    QCOMPARE(window.run()->volume->volumeM3, 131.56);
}

void TestSpongeWindow::refusedSeriesKeepsTheShownOne() {
    NoSheets sheets;
    TFormSponge window(sheets);
    QVERIFY(window.openSeries(m_daily));
    child<QLineEdit>(window, "EditRate")->setText("60");
    const QString shown = child<QPlainTextEdit>(window, "MemoResult")->toPlainText();
    const QString bad = write("bad.csv", "日期,mm\n2001-01-01,3\n2001-01-02,-1\n");
    QVERIFY(!window.openSeries(bad));
    QVERIFY(
        child<QLabel>(window, "LabelFault")->text().contains(bad + QStringLiteral("：第3行的日雨量为负")));
    // A refused file leaves the earlier series in use: the result stays the same and the label
    // still names daily.csv.
    QCOMPARE(child<QPlainTextEdit>(window, "MemoResult")->toPlainText(), shown);
    QVERIFY(child<QLabel>(window, "LabelSeries")->text().startsWith(u"daily.csv"));
}

void TestSpongeWindow::gapsAcceptedByTheCheckBox() {
    NoSheets sheets;
    TFormSponge window(sheets);
    const QString gaps = write("gaps.csv", "日期,mm\n2001-01-01,3\n2001-01-03,4\n");
    QVERIFY(!window.openSeries(gaps));
    QVERIFY(child<QLabel>(window, "LabelFault")->text().contains(u"缺 2001-01-02（第3行前）"));
    // Seen under Xvfb: ticking the box the refusal names read nothing until the file was chosen again.
    child<QCheckBox>(window, "CheckAcceptGaps")->setChecked(true);
    QVERIFY(child<QLabel>(window, "LabelSeries")->text().startsWith(u"gaps.csv"));
    child<QLineEdit>(window, "EditRate")->setText("90");
    // An accepted gap still leaves a warning in the result text.
    QVERIFY(child<QPlainTextEdit>(window, "MemoResult")->toPlainText().contains(u"警告：已接受缺测"));
    // Unticked, the series with its gaps is refused again and no longer on show.
    child<QCheckBox>(window, "CheckAcceptGaps")->setChecked(false);
    QVERIFY(!window.run().has_value());
    QVERIFY(child<QLabel>(window, "LabelFault")->text().contains(u"缺 2001-01-02（第3行前）"));
    QCOMPARE(child<QLabel>(window, "LabelSeries")->text(), QStringLiteral("未读入日雨量"));
}

void TestSpongeWindow::exportsAreWritten() {
    NoSheets sheets;
    TFormSponge window(sheets);
    QVERIFY(window.openSeries(m_daily));
    QVERIFY(window.openSurfaces(m_surfaces));
    QVERIFY(window.openFacilities(m_facilities));
    child<QLineEdit>(window, "EditRate")->setText("75");
    for (const char* suffix : {"csv", "xlsx", "docx"}) {
        const QString path = m_folder.filePath(QStringLiteral("out.") + QString::fromLatin1(suffix));
        // exportTo() returns an empty string on success and a message otherwise; comparing with
        // QString() prints that message when it fails.
        QCOMPARE(window.exportTo(path), QString());
        QVERIFY(QFileInfo(path).size() > 0);
    }
    // Only the CSV is plain text, so its content is searched; for the other two files the test
    // checks just that they are not empty.
    QFile csv(m_folder.filePath("out.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    QVERIFY(text.contains(u"校核：满足"));
    QVERIFY(text.contains(u"年径流总量控制率P (%)"));
}

QTEST_MAIN(TestSpongeWindow)
#include "tst_spongewindow.moc"
