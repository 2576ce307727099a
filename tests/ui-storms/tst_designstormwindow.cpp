/*
 * Checks the design storm window against the engine: the storm it holds, its table, chart and
 * notes, and the files it exports are compared with buildDesignStorm() and swmmText() called
 * directly. choose() already computes a storm from the opening inputs; after that, Enter in a
 * field computes again. Small storms are ready when the key press returns, while large ones go
 * through window.run(), so those tests wait until isRunning() is false before they read storm().
 * Most tests do not show the window and therefore ask isVisibleTo(&window).
 */
#include "calc/storms/swmmtext.h"
#include "fakeformulacatalogue.h"
#include "refusingcatalogue.h"
#include "shownlegend.h"
#include "ui/common/backgroundrun.h"
#include "ui/storms/tformdesignstorm.h"
#include "windowchildren.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <numeric>

// The window "设计暴雨雨型" driven through its widgets: the engine's numbers, the offered r, faults, export.
class TestDesignStormWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void showsTheEnginesStorm();
    void offersTheSourcedPeakRatio();
    void badInputIsNamedAndKept();
    void refusedMemoryIsReported();
    void exportsCsvXlsxAndSwmm();
    void exportThroughTheDialog();
    void swmmNamesFollowThePrefixBox();
    void legendNamesEverySeries();
    void longStormShowsProgressAndCancels();
    void editWithoutEnterCancelsTheRun();
    void chartKeepsEveryPeak();

private:
    FakeFormulaCatalogue m_catalogue;
};

// Beijing has a formula but no storm pattern, and Suzhou has both. The tests need the two cases:
// an assumed peak ratio for the first and an offered one for the second.
void TestDesignStormWindow::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("北京", "北京", 4369, "2001", "0.811", "8", "0.711", "经典");
    m_catalogue.add("江苏", "苏州", 4386, "17.969", "1.24", "18.415", "0.785", "市区", "T≤1440");
    // As the catalogue's table stormpattern holds it.
    m_catalogue.patterns[{"江苏", "苏州"}] = {
        {"苏州市区", 180, "K.C", 0.43, "https://khalejna.com/bbs/thread-10541162-1-1.html （……r=0.43）"},
        {"苏州市区", 1440, "K.C", 0.77, "https://khalejna.com/bbs/thread-10541162-1-1.html （……r=0.77）"}};
}

void TestDesignStormWindow::showsTheEnginesStorm() {
    TFormDesignStorm window(m_catalogue);
    window.choose("北京", "北京", 0);
    QVERIFY(window.storm().has_value());
    // The settings repeat the inputs the window opens with: periods 2 and 5, T = 120, step 5, r =
    // 0.4, Chicago. If those defaults change, this line has to follow.
    const DesignStorm expected =
        buildDesignStorm(IntensitySource(selectionOfCity(m_catalogue, "北京", "北京", 0)),
                         {{2, 5}, 120, 5, 0.4, StormMethod::Chicago});
    const QAbstractItemModel* table = child<QTableView>(window, "TableStorm")->model();
    // 120 minutes in steps of 5 give 24 rows. Three leading columns are followed by three for each
    // of the two periods, nine in all.
    QCOMPARE(table->rowCount(), 24);
    QCOMPARE(table->columnCount(), 3 + 3 * 2);
    for (int k = 0; k < 24; ++k) {
        QCOMPARE(table->index(k, 3).data().toString(),
                 QString::number(expected.series[0].depths[std::size_t(k)], 'f', 3));
        // Column 7 is 3 + 3 + 1: past the leading columns and the first period's three, the second
        // column of P = 5, its intensity. Column 3 above is the depth of P = 2.
        QCOMPARE(table->index(k, 7).data().toString(),
                 QString::number(expected.series[1].intensity(k, 5), 'f', 3));
        QCOMPARE(window.storm()->series[1].depths[std::size_t(k)], expected.series[1].depths[std::size_t(k)]);
    }
    const QString checks = child<QPlainTextEdit>(window, "MemoChecks")->toPlainText();
    QVERIFY2(checks.contains(QStringLiteral("P = 5 年，H(T) = ")), qPrintable(checks));
    QCOMPARE(checks.count(QStringLiteral("    通过 ")), 8);
    // No pattern is stored for Beijing, so 0.4 has to be called an assumed value.
    QVERIFY(child<QLabel>(window, "LabelPeakRatio")->text().startsWith(QStringLiteral("r = 0.4：假定值")));

    // The other method from the combo box, computed with Enter in an input.
    child<QComboBox>(window, "ComboMethod")->setCurrentIndex(1);
    // Enter in any input computes with all current settings, so the method chosen just before is
    // picked up here.
    QTest::keyClick(child<QLineEdit>(window, "EditTimeStep"), Qt::Key_Return);
    QCOMPARE(window.storm()->settings.method, StormMethod::AlternatingBlocks);
    QVERIFY(!child<QLabel>(window, "LabelFault")->isVisibleTo(&window));
}

void TestDesignStormWindow::offersTheSourcedPeakRatio() {
    TFormDesignStorm window(m_catalogue);
    window.choose("江苏", "苏州", 0);
    auto* adopt = child<QPushButton>(window, "ButtonAdoptPeakRatio");
    QVERIFY(!adopt->isVisibleTo(&window)); // 120 min: the source gives no r
    // 180 is one of the two lengths with a stored pattern. The offer appears while typing, before
    // Enter and before any new storm.
    type(child<QLineEdit>(window, "EditStormLength"), "180");
    QVERIFY(adopt->isVisibleTo(&window));
    QCOMPARE(adopt->text(), QStringLiteral("采用 r = 0.43"));
    const QString note = child<QLabel>(window, "LabelPeakRatio")->text();
    QVERIFY2(note.contains(QStringLiteral("来源给出 苏州 苏州市区 历时 180 分钟 r = 0.43（K.C）：https://")),
             qPrintable(note));
    // Adopting also computes: the storm below has both r = 0.43 and T = 180, although no Enter
    // followed the typed length.
    QTest::mouseClick(adopt, Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(window, "EditPeakRatio")->text(), QStringLiteral("0.43"));
    QCOMPARE(window.storm()->settings.r, 0.43);
    QCOMPARE(window.storm()->settings.T, 180.0);
    QVERIFY(
        child<QLabel>(window, "LabelPeakRatio")->text().startsWith(QStringLiteral("r = 0.43：采用来源值")));

    // Another storm length: the adopted r is no longer the source's for it, and the note says so.
    type(child<QLineEdit>(window, "EditStormLength"), "120");
    QVERIFY2(child<QLabel>(window, "LabelPeakRatio")
                 ->text()
                 .startsWith(QStringLiteral("r = 0.43：用户给定（来源值对应历时 180 分钟，与当前T不同）")),
             qPrintable(child<QLabel>(window, "LabelPeakRatio")->text()));
}

void TestDesignStormWindow::badInputIsNamedAndKept() {
    TFormDesignStorm window(m_catalogue);
    window.choose("北京", "北京", 0);
    auto* step = child<QLineEdit>(window, "EditTimeStep");
    // 120 / 7 is about 17.14, so the steps do not fill the storm.
    type(step, "7");
    QTest::keyClick(step, Qt::Key_Return);
    auto* fault = child<QLabel>(window, "LabelFault");
    QVERIFY(fault->isVisibleTo(&window));
    QCOMPARE(fault->text(), QStringLiteral("降雨历时T应为时间步长Δt的整数倍"));
    QCOMPARE(step->text(), QStringLiteral("7"));
    QVERIFY(!window.storm());
    // The storm, the table, the chart and the export are cleared together, so no number from the
    // earlier storm stands beside the fault.
    QCOMPARE(child<QTableView>(window, "TableStorm")->model()->rowCount(), 0);
    QVERIFY(window.findChild<QChartView*>("ChartStorm")->chart()->series().isEmpty());
    QVERIFY(!child<QPushButton>(window, "ButtonExportCsv")->isEnabled());

    // setText() is used because key clicks are meant for characters that have a key, and 五 has
    // none.
    child<QLineEdit>(window, "EditRepeatYears")->setText(QStringLiteral("2,五"));
    type(step, "5");
    QTest::keyClick(step, Qt::Key_Return);
    // Just the item that cannot be read is named, not the whole list.
    QCOMPARE(fault->text(), QStringLiteral("重现期P应为以逗号分隔的正数：五"));

    // Periods are compared as numbers and not as text, so "2" and "2.0" count as the same one.
    type(child<QLineEdit>(window, "EditRepeatYears"), "2,2.0");
    QTest::keyClick(step, Qt::Key_Return);
    QCOMPARE(fault->text(), QStringLiteral("重现期重复：2"));
    QVERIFY(!window.storm());
}

// A std::bad_alloc left the slot and ended the program; the window now says so and goes on.
void TestDesignStormWindow::refusedMemoryIsReported() {
    RefusingCatalogue catalogue;
    catalogue.entries = m_catalogue.entries;
    TFormDesignStorm window(catalogue);
    window.choose("北京", "北京", 0);
    QVERIFY(window.storm().has_value());
    // Switched on only after a storm is shown, so the test also sees that storm being dropped. The
    // window keeps using this same catalogue object, otherwise a change made after construction
    // would not reach it.
    catalogue.refuse = true;
    auto* step = child<QLineEdit>(window, "EditTimeStep");
    // 120 / 10 = 12 is a valid grid, so the refused memory is the only thing that can fail here.
    type(step, "10");
    QTest::keyClick(step, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(), QStringLiteral("内存不足：设计暴雨雨型"));
    QVERIFY(!window.storm().has_value());
    // The same window has to compute again once memory is granted, which shows that the failure
    // left it usable.
    catalogue.refuse = false;
    type(step, "5");
    QTest::keyClick(step, Qt::Key_Return);
    QVERIFY(window.storm().has_value());
}

void TestDesignStormWindow::exportsCsvXlsxAndSwmm() {
    TFormDesignStorm window(m_catalogue);
    window.choose("北京", "北京", 0);
    QTemporaryDir folder;
    const QString csv = folder.filePath("storm.csv");
    QCOMPARE(window.exportTo(csv), QString());
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = csvFile.readAll();
    // The byte order mark lets spreadsheet programs recognise UTF-8. It is three bytes long, which
    // is why mid(3) comes before the text is split.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines[0], QStringLiteral("设计暴雨雨型：北京 北京 公式一 经典"));
    // Three heading lines, one line of column names, 24 blocks, and the empty piece that split()
    // gives after the last line break: 29. Counting from 0, lines[4] is thus the first block.
    QCOMPARE(lines.size(), 3 + 1 + 24 + 1);
    QCOMPARE(lines[4].split(u',')[3], QString::number(window.storm()->series[0].depths[0], 'f', 3));

    const QString xlsx = folder.filePath("storm.xlsx");
    QCOMPARE(window.exportTo(xlsx), QString());
    QProcess python;
    // Debian's Python, which has python3-openpyxl (a python3 earlier on PATH may not).
    python.start("/usr/bin/python3",
                 {"-c",
                  "import openpyxl,sys; s=openpyxl.load_workbook(sys.argv[1]).active;"
                  "print(s.cell(4,4).value); print(repr(s.cell(5,4).value)); print(s.max_row)",
                  xlsx});
    // openpyxl counts rows and columns from 1, so its cell (5,4) is the same value as lines[4],
    // column 3, in the CSV. The sheet ends at row 28, as it has no empty last piece.
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QStringList cells = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    QCOMPARE(cells.value(0), QStringLiteral("P=2年 雨量（mm）"));
    // The workbook keeps the depth as a number in full, and repr() prints it without loss; the CSV
    // above holds it rounded to three decimals.
    QCOMPARE(cells.value(1).toDouble(), window.storm()->series[0].depths[0]);
    QCOMPARE(cells.value(2), QStringLiteral("28"));

    const QString swmm = folder.filePath("storm.inp");
    QCOMPARE(window.exportTo(swmm), QString());
    QFile swmmFile(swmm);
    QVERIFY(swmmFile.open(QIODevice::ReadOnly));
    // No prefix is passed, so swmmText() uses its default, the same one an empty prefix box stands
    // for.
    QCOMPARE(QString::fromUtf8(swmmFile.readAll()), swmmText(*window.storm(), QStringLiteral("1.05")));

    // A folder that does not exist: the message names the file, nothing is left behind.
    const QString missing = folder.filePath("no/such/storm.csv");
    QVERIFY(window.exportTo(missing).contains(missing));
    QVERIFY(child<QLabel>(window, "LabelFault")->isVisibleTo(&window));
    // The three files are those exported above. Hidden ones are counted too, so a leftover
    // temporary file would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestDesignStormWindow::exportThroughTheDialog() {
    TFormDesignStorm window(m_catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    QTemporaryDir folder;
    const QString path = folder.filePath("gauge");
    // Set before the click, because the click stays inside the modal dialog until it is closed.
    // The timer fires in the dialog's own event loop, and the locals it captures by reference are
    // still alive then.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // "fileNameEdit" is the name Qt gives the box in its own file dialog; a native dialog
        // would have no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(window, "ButtonExportSwmm"), Qt::LeftButton);
    // The name was typed without an ending, so the window has to add .inp itself.
    QVERIFY(QFile::exists(path + ".inp"));
}

// The box names the SWMM gages and series; empty, its placeholder shows the default the export uses.
void TestDesignStormWindow::swmmNamesFollowThePrefixBox() {
    TFormDesignStorm window(m_catalogue);
    window.choose("北京", "北京", 0);
    auto* prefix = child<QLineEdit>(window, "EditSwmmPrefix");
    QCOMPARE(prefix->placeholderText(), swmmDefaultPrefix(*window.storm()));
    QTemporaryDir folder;
    const QString path = folder.filePath("storm.inp");
    // No Enter follows: the export reads the box when it is called, and the storm does not have to
    // be computed again.
    type(prefix, "BJ_Classic");
    QCOMPARE(window.exportTo(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             swmmText(*window.storm(), QStringLiteral("1.05"), "BJ_Classic"));
    file.close();

    // Chinese characters and a space are both outside what the prefix allows. The export is
    // refused with a message and the prefix is not changed silently.
    prefix->setText(QStringLiteral("北京 经典"));
    QVERIFY(window.exportTo(path).startsWith(QStringLiteral("SWMM 名称前缀只能用英文字母")));
    QVERIFY(child<QLabel>(window, "LabelFault")->isVisibleTo(&window));
}

// Every return period is named, in a window as tall as a 1366×768 screen leaves it: two entries each for
// a few, one each (bars and line alike in its colour) when two would not fit beside the chart.
void TestDesignStormWindow::legendNamesEverySeries() {
    TFormDesignStorm window(m_catalogue);
    window.resize(980, 680);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.choose("北京", "北京", 0);
    QChart* chart = child<QChartView>(window, "ChartStorm")->chart();
    // The chart lays out its legend in the event loop, so pending events are handled before the
    // entries are read.
    QApplication::processEvents();
    QCOMPARE(shownLegend(chart), (QStringList{"P=2年 雨强", "P=2年 累计", "P=5年 雨强", "P=5年 累计"}));

    auto* periods = child<QLineEdit>(window, "EditRepeatYears");
    type(periods, "1,2,3,5,10,20,30,50,100");
    QTest::keyClick(periods, Qt::Key_Return);
    QCOMPARE(window.storm()->series.size(), 9);
    QApplication::processEvents();
    const QStringList legend = shownLegend(chart);
    // Two entries for each of nine periods would be 18, so they fold into nine, each naming
    // intensity and total together.
    QCOMPARE(legend.size(), 9);
    QCOMPARE(legend.first(), QStringLiteral("P=1年 雨强·累计"));
    QCOMPARE(legend.last(), QStringLiteral("P=100年 雨强·累计"));
    // Entries that ran out of the chart would still be counted, so the legend's place is checked
    // as well.
    QVERIFY(chart->rect().contains(chart->legend()->geometry()));
    QSet<QRgb> colours; // one for each period, or two would read as one
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAreaSeries*>(series))
            colours << bars->borderColor().rgb();
    }
    QCOMPARE(colours.size(), 9);
}

// 60 return periods of a day at one minute: worked off the window's thread; 取消 leaves nothing of the
// earlier storm, an edit meanwhile wins over the run it overtook.
void TestDesignStormWindow::longStormShowsProgressAndCancels() {
    TFormDesignStorm window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("北京", "北京", 0);
    QVERIFY(window.storm().has_value());
    QStringList periods;
    for (int P = 1; P <= 60; ++P)
        periods << QString::number(P);
    // setText() does not send the textEdited signal that real typing does; the effect of typed
    // keys on a run is the subject of editWithoutEnterCancelsTheRun().
    child<QLineEdit>(window, "EditRepeatYears")->setText(periods.join(u','));
    child<QLineEdit>(window, "EditStormLength")->setText(QStringLiteral("1440"));
    auto* step = child<QLineEdit>(window, "EditTimeStep");
    step->setText(QStringLiteral("1"));
    window.run().setStepPauseForTests(100000); // long however fast the engine: six seconds
    QTest::keyClick(step, Qt::Key_Return);
    // Checked straight after the key press: the run has started, the window is already free again,
    // and export is off until a storm is there.
    QVERIFY(window.run().isRunning());
    QVERIFY(!child<QPushButton>(window, "ButtonExportCsv")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(window, "PanelProgress")->isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(window, "ProgressBarRun")->value() > 0, 10000);
    QTest::mouseClick(child<QPushButton>(window, "ButtonCancelRun"), Qt::LeftButton);
    // No waiting here, unlike for the progress above: when the click returns, the run counts as
    // stopped and the earlier storm is gone.
    QVERIFY(!window.run().isRunning());
    QVERIFY(!window.storm());
    QVERIFY(child<QLabel>(window, "LabelFault")->text().startsWith(QStringLiteral("已取消计算")));
    QCOMPARE(child<QTableView>(window, "TableStorm")->model()->rowCount(), 0);

    // Started again, then overtaken by a small storm: the small one is shown and stays.
    QTest::keyClick(step, Qt::Key_Return);
    QVERIFY(window.run().isRunning());
    // The run for 60 periods is still going when Enter is pressed with just two, so its storm must
    // never replace the newer one.
    child<QLineEdit>(window, "EditRepeatYears")->setText(QStringLiteral("2,5"));
    QTest::keyClick(step, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 20000);
    // Time for a late result of the overtaken run to arrive, if one were still delivered; the
    // two-period storm has to survive it.
    QTest::qWait(300);
    QVERIFY(window.storm().has_value());
    QCOMPARE(window.storm()->series.size(), 2);
    // One row for each minute of the day: 1440 / 1.
    QCOMPARE(child<QTableView>(window, "TableStorm")->model()->rowCount(), 1440);
    const DesignStorm expected =
        buildDesignStorm(IntensitySource(selectionOfCity(m_catalogue, "北京", "北京", 0)),
                         {{2, 5}, 1440, 1, 0.4, StormMethod::Chicago});
    QCOMPARE(window.storm()->series[1].depths, expected.series[1].depths);
    QVERIFY(child<QPushButton>(window, "ButtonExportCsv")->isEnabled());
}

// Typing in a box while a storm is computed stops that run (the window computes on Enter): no storm of the
// inputs as they were comes back beside the edited ones.
void TestDesignStormWindow::editWithoutEnterCancelsTheRun() {
    TFormDesignStorm window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("北京", "北京", 0);
    QStringList typed;
    for (int P = 20; P <= 40; ++P)
        typed << QString::number(P);
    // The last period is "1" so that the 5 typed later turns it into 15, which is valid and not
    // yet in the list. With 20 to 40 before it, there are 21 + 1 = 22 periods.
    typed << QStringLiteral("1");
    child<QLineEdit>(window, "EditRepeatYears")->setText(typed.join(u',')); // above the inline limit
    child<QLineEdit>(window, "EditStormLength")->setText(QStringLiteral("1440"));
    auto* step = child<QLineEdit>(window, "EditTimeStep");
    step->setText(QStringLiteral("1"));
    window.run().setStepPauseForTests(100000);
    QTest::keyClick(step, Qt::Key_Return);
    QVERIFY(window.run().isRunning());
    auto* periods = child<QLineEdit>(window, "EditRepeatYears");
    periods->setFocus();
    // Puts the cursor at the end without selecting anything; a selection would be replaced by the
    // 5.
    periods->end(false);
    QTest::keyClick(periods, Qt::Key_5);
    QVERIFY(!window.run().isRunning());
    QVERIFY(!window.storm());
    QVERIFY(child<QLabel>(window, "LabelFault")->text().startsWith(QStringLiteral("已取消计算")));
    QTest::qWait(300);
    QVERIFY(!window.storm());

    // The pause has done its work, and left on it would stretch the last run for nothing.
    window.run().setStepPauseForTests(0);
    QTest::keyClick(periods, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 20000);
    QVERIFY(window.storm().has_value());
    QCOMPARE(window.storm()->series.size(), 22);
    // The periods stay in the order typed and are not sorted: 15 comes last, after 40.
    QCOMPARE(window.storm()->series.back().P, 15.0);
}

// 20 periods of a day at one minute: each drawn with fewer points than it has, its largest intensity and
// its total depth still drawn exactly.
void TestDesignStormWindow::chartKeepsEveryPeak() {
    TFormDesignStorm window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("北京", "北京", 0);
    QStringList periods;
    for (int P = 1; P <= 20; ++P)
        periods << QString::number(P);
    child<QLineEdit>(window, "EditRepeatYears")->setText(periods.join(u','));
    child<QLineEdit>(window, "EditStormLength")->setText(QStringLiteral("1440"));
    auto* step = child<QLineEdit>(window, "EditTimeStep");
    step->setText(QStringLiteral("1"));
    QTest::keyClick(step, Qt::Key_Return);
    // Holds whether the storm was computed at once or by a run: with nothing running the wait ends
    // immediately.
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 20000);
    QVERIFY(window.storm().has_value());
    const DesignStorm& storm = *window.storm();
    QCOMPARE(storm.series.size(), 20);
    QList<QAreaSeries*> bars;
    QList<QLineSeries*> curves;
    // Bars and curves are told apart by type and gathered in chart order. The loop below pairs
    // bars[s] and curves[s] with storm.series[s], so the chart has to add its series in the order
    // of the periods.
    for (QAbstractSeries* series : child<QChartView>(window, "ChartStorm")->chart()->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            bars << area;
        else if (auto* line = qobject_cast<QLineSeries*>(series))
            curves << line;
    }
    QCOMPARE(bars.size(), 20);
    QCOMPARE(curves.size(), 20);
    for (qsizetype s = 0; s < storm.series.size(); ++s) {
        const StormSeries& series = storm.series[s];
        // The true peak comes from every block of the storm, not from the chart, so a peak lost in
        // the thinning shows as a difference.
        double peak = 0;
        for (int k = 0; k < storm.grid.count; ++k)
            peak = std::max(peak, series.intensity(k, storm.grid.dt));
        const QList<QPointF> top = bars[s]->upperSeries()->points();
        // A bar drawn whole needs two points for its top, so 1440 blocks would give 2880; fewer
        // means that points were left out.
        QVERIFY2(top.size() < 2 * storm.grid.count, "drawn whole");
        double drawnPeak = 0;
        for (const QPointF& point : top)
            drawnPeak = std::max(drawnPeak, point.y());
        QCOMPARE(drawnPeak, peak);
        // The curve adds up the depths, so its last point has to hold the sum of all blocks, at x
        // = T. Dropping the last point while thinning would break both checks.
        QCOMPARE(curves[s]->points().last().y(),
                 std::accumulate(series.depths.begin(), series.depths.end(), 0.0));
        QCOMPARE(curves[s]->points().last().x(), storm.grid.T);
    }
}

QTEST_MAIN(TestDesignStormWindow)
#include "tst_designstormwindow.moc"
