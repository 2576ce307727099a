/*
 * Tests the intensity table window through its own widgets: a formula is chosen, lists are typed
 * and buttons pressed, then the result is read from the table model, chart, labels, clipboard or
 * exported files. The windows use the entries that init has just refilled. A typed list takes
 * effect on Return; a faulty one empties table, chart and comparison together and stays as the
 * input fault, which copying and exporting then report. Message boxes and file dialogs hold up the
 * click that opens them, so a timer started beforehand answers them.
 */
#include "tst_tableswindow.h"

#include "core/error.h"
#include "fakeformulacatalogue.h"
#include "refusingcatalogue.h"
#include "shownlegend.h"
#include "ui/common/formulachooser.h"
#include "ui/tables/idfchart.h"
#include "ui/tables/tformintensitytable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Qt Test calls this before each test function and each data row, so entries one test adds do not
// reach the next. 甲 has the condition T≤120, 乙 has none, and 丙 has a condition and a separate
// stated range for P and t.
void TestTablesWindow::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("省", "甲市", 4369, "2011", "0.811", "8", "0.711", "甲 t≤120", "T≤120");
    m_catalogue.entries["省"]["甲市"][0].A_source = QStringLiteral("甲市暴雨强度公式");
    m_catalogue.add("省", "乙市", 4386, "12", "0.7", "9", "0.7", "乙");
    m_catalogue.add("省", "丙市", 4386, "9", "0.8", "11", "0.6", "丙", "T≤1440");
    m_catalogue.entries["省"]["丙市"][0].A_validity = QStringLiteral("P≥2|P≤100|T≥5|T≤1440");
}

void TestTablesWindow::tableIsTheRunsAndUnitsSwitch() {
    TFormIntensityTable window(m_catalogue);
    // The older factor, as the main window may have it chosen: H = q·0.006·t.
    window.findChild<FormulaChooser*>()->setConversion([] { return IntensityConversion::legacy(); });
    window.choose("省", "甲市", 0);
    const IntensityTableModel& model = window.model();
    QCOMPARE(model.columnCount(), 10); // t, then P 1 … 100
    QCOMPARE(model.rowCount(), 11);    // T≤120 allows no long durations
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("P=2年"));

    const IntensitySource source(selectionOfCity(m_catalogue, "省", "甲市", 0));
    // Row 1 is t=10 and column 2 is P=2, since column 0 holds t; the source is asked for the same
    // pair, apart from the window.
    const double q = *source.at(2, 10).q;
    QCOMPARE(model.index(1, 2).data().toString(), QString::number(q, 'f', 3));
    QCOMPARE(model.index(1, 2).data(Qt::EditRole).toDouble(), q);

    auto* unit = child<QComboBox>(window, "ComboBoxUnit");
    unit->setCurrentIndex(unit->findData("H"));
    // For example q = 200 at t = 10 gives 200 · 0.006 · 10 = 12 mm. Dividing by 167 instead would
    // give about 11.98, so the conversion set at the top matters here.
    QCOMPARE(model.index(1, 2).data(Qt::EditRole).toDouble(), q * 0.006 * 10);
    QVERIFY(child<QLabel>(window, "LabelNotes")->text().contains(QStringLiteral("单位：降雨量H (mm)")));
    QCOMPARE(window.chartView().curveNames().size(), 9);
    QCOMPARE(window.chartView().chart()->axes(Qt::Vertical).first()->titleText(),
             QStringLiteral("降雨量H (mm)"));

    // Hovering a curve names the nearest cell.
    auto* series = qobject_cast<QLineSeries*>(window.chartView().chart()->series().first());
    // x = 11 lies between the durations 10 and 15, nearer to 10, and the first curve is P=1. The
    // signal is emitted by hand, so no mouse position has to be worked out. Only the first 12
    // characters are compared, which leaves the rest of the text open.
    emit series->hovered(QPointF(11, 1), true);
    QCOMPARE(child<QLabel>(window, "LabelHover")->text().left(12), QStringLiteral("P=1年  t=10分钟"));

    child<QCheckBox>(window, "CheckBoxLogAxes")->setChecked(true);
    QCOMPARE(window.chartView().chart()->axes(Qt::Horizontal).first()->type(),
             QAbstractAxis::AxisTypeLogValue);
}

void TestTablesWindow::outsideTheConditionIsMarked() {
    TFormIntensityTable window(m_catalogue);
    window.choose("省", "甲市", 0);
    const IntensityTableModel& model = window.model();
    // 120 itself still meets T≤120, so the marking starts one row later.
    QVERIFY(!model.index(8, 2).data(Qt::BackgroundRole).isValid()); // t 120
    QVERIFY(model.index(9, 2).data(Qt::BackgroundRole).isValid());  // t 150
    // The report's own warning, then the stated condition.
    QCOMPARE(model.index(9, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("t 超出本公式适用范围（t≤120分钟）；超出公式的适用条件 T≤120"));
    QVERIFY(!model.index(9, 2).data().toString().isEmpty()); // computed, as the main window computes it
    QVERIFY(window.chartView().chart()->title().contains(QStringLiteral("适用条件：T≤120")));
}

// The main window's report warns at t 3 (below the stated 5 min) though the condition holds: so does the
// cell.
void TestTablesWindow::outsideTheStatedRangeIsMarked() {
    TFormIntensityTable window(m_catalogue);
    window.choose("省", "丙市", 0);
    typeList(window, "EditPeriods", "2,5"); // within its stated P 2～100 years: only t is warned about
    typeList(window, "EditDurations", "3,10,2000");
    const IntensityTableModel& model = window.model();
    const QString warning = QStringLiteral("t 超出本公式适用范围（t 5～1440分钟）");
    for (int column : {1, 2}) {
        QVERIFY(model.index(0, column).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.index(0, column).data(Qt::ToolTipRole).toString(), warning);
        QVERIFY(!model.index(1, column).data(Qt::BackgroundRole).isValid());
        // t = 2000 also breaks the condition T≤1440, so only the marking is checked here, not the
        // tooltip against the range warning alone.
        QVERIFY(model.index(2, column).data(Qt::BackgroundRole).isValid());
    }
    // The note gives the warning once and then lists the cells it applies to, here t = 3 under
    // both periods.
    QVERIFY(child<QLabel>(window, "LabelNotes")
                ->text()
                .contains(QStringLiteral("注：%1：P=2年 t=3分钟、P=5年 t=3分钟").arg(warning)));
}

void TestTablesWindow::listsAreEditable() {
    TFormIntensityTable window(m_catalogue);
    window.choose("省", "乙市", 0);
    // Separators may be mixed: an ASCII comma with a space, a full-width comma and, in the next
    // list, spaces alone. Three periods plus the t column make four columns.
    typeList(window, "EditPeriods", "2, 5，10");
    typeList(window, "EditDurations", "5 10 1440");
    QCOMPARE(window.model().columnCount(), 4);
    QCOMPARE(window.model().rowCount(), 3);

    // A list that does not read is named and the table of the earlier lists goes; the typed text stays.
    typeList(window, "EditPeriods", "2,x");
    QCOMPARE(child<QLabel>(window, "LabelError")->text(), QStringLiteral("重现期P 应为以逗号分隔的正数：x"));
    QCOMPARE(child<QLineEdit>(window, "EditPeriods")->text(), QStringLiteral("2,x"));
    QCOMPARE(window.model().columnCount(), 0);
    typeList(window, "EditPeriods", "2,5,10");
    QCOMPARE(window.model().columnCount(), 4);
    QVERIFY(child<QLabel>(window, "LabelError")->text().isEmpty());
    // A value given twice would show its column twice: named like an unreadable item.
    typeList(window, "EditDurations", "5 10 10.0");
    // Duplicates are found by number, not by text, so 10 and 10.0 collide and the fault quotes 10.
    QCOMPARE(child<QLabel>(window, "LabelError")->text(), QStringLiteral("历时t 中有重复的值：10"));
    QCOMPARE(window.model().rowCount(), 0);
    typeList(window, "EditDurations", "5 10 1440");

    // The user's durations stay when the formula changes; 默认历时 brings the formula's own back.
    window.choose("省", "甲市", 0);
    // 甲 would otherwise open with its own eleven durations, so the unchanged text shows that the
    // choice did not overwrite the typed list.
    QCOMPARE(child<QLineEdit>(window, "EditDurations")->text(), QStringLiteral("5 10 1440"));
    QTest::mouseClick(child<QPushButton>(window, "ButtonDefaultDurations"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(window, "EditDurations")->text(),
             QStringLiteral("5,10,15,20,30,45,60,90,120,150,180"));
}

// Bad P after a good table: nothing of the old table is left to read, copy or export; each says why.
void TestTablesWindow::invalidListClearsAndRefuses() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "乙市", 0);
    QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    window.choose("省", "甲市", 0);
    QCOMPARE(window.comparison().tables.size(), 2);
    QVERIFY(window.model().rowCount() > 0);

    // Three of the four items are faulty, and the message names the first, abc.
    typeList(window, "EditPeriods", "2,abc,-1,0");
    const QString fault = QStringLiteral("重现期P 应为以逗号分隔的正数：abc");
    QCOMPARE(child<QLabel>(window, "LabelError")->text(), fault);
    QCOMPARE(child<QLineEdit>(window, "EditPeriods")->text(), QStringLiteral("2,abc,-1,0"));
    QCOMPARE(window.inputFault(), fault);
    QCOMPARE(window.model().rowCount(), 0);
    QVERIFY(window.comparison().tables.isEmpty());
    QVERIFY(window.chartView().chart()->series().isEmpty());
    QVERIFY(window.chartView().curveNames().isEmpty());
    QVERIFY(child<QLabel>(window, "LabelNotes")->text().isEmpty());
    QCOMPARE(child<QComboBox>(window, "ComboBoxShown")->count(), 0);

    // Each export button: a message naming the fault, no file dialog, no file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"ButtonExportCsv", "ButtonExportXlsx", "ButtonExportPng", "ButtonExportSvg"}) {
        QString shown;
        bool fileDialog = false;
        // The click below does not return while a modal dialog is open, so the timer is started
        // first and fires inside the dialog's own event loop. It notes which kind of dialog came
        // up and closes it, which lets the click return. The captured locals live until the end of
        // this pass, after the click.
        QTimer::singleShot(200, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            fileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
            if (modal)
                modal->close();
        });
        QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
        QVERIFY2(!fileDialog, name);
        QCOMPARE(shown, QStringLiteral("未导出：") + fault);
    }
    // The exports themselves refuse too, whatever path they are given.
    const QString csv = folder.filePath("t.csv");
    // Reaching QFAIL means that exportCsv did not throw. The message must be the one the buttons
    // show, so both ways give the same reason.
    try {
        window.exportCsv(csv);
        QFAIL("a table of earlier inputs was exported");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("未导出：") + fault);
    }
    QVERIFY_THROWS_EXCEPTION(Error, window.exportPng(folder.filePath("c.png")));
    // Hidden entries count too, so a leftover temporary file would also fail this.
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // Copying says why and leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString shown;
    QTimer::singleShot(200, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    QTest::mouseClick(child<QPushButton>(window, "ButtonCopy"), Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("未复制：") + fault);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Switching the unit does not bring the old table back; a good list does.
    auto* unit = child<QComboBox>(window, "ComboBoxUnit");
    unit->setCurrentIndex(unit->findData("H"));
    QCOMPARE(window.model().rowCount(), 0);
    typeList(window, "EditPeriods", "2,5");
    QVERIFY(window.inputFault().isEmpty());
    QCOMPARE(window.model().columnCount(), 3);
    // The comparison list itself outlived the bad periods: 乙 returns beside 甲 without being added
    // again.
    QCOMPARE(window.comparison().tables.size(), 2);
    window.exportCsv(csv);
    QVERIFY(QFile::exists(csv));
}

// Each row holds the edit to fill, the text and the expected fault. Plain literals streamed into a
// row become QString, which fits the last two columns, while the edit name is wrapped as
// QByteArray to match its column.
void TestTablesWindow::listBeyondTheLimitsIsRefused_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    QStringList many;
    for (int i = 1; i <= 1001; ++i)
        many << QString::number(i);
    // The counts sit one above each limit: items 1 to 101 against 100 periods, and 1 to 1001
    // against 1000 durations.
    QTest::newRow("101 periods") << QByteArray("EditPeriods") << many.mid(0, 101).join(u',')
                                 << "重现期最多 100 个（给出了 101 个）";
    QTest::newRow("1001 durations") << QByteArray("EditDurations") << many.join(u',')
                                    << "历时最多 1000 个（给出了 1001 个）";
    // 1e308 is still a finite double, so it reads as a number and is refused by the range instead.
    // In the row after, a week is 7 · 24 · 60 = 10080 minutes, which 20000 exceeds.
    QTest::newRow("period 1e308") << QByteArray("EditPeriods") << "2,1e308"
                                  << "重现期P应在 0.001～10000 年之间：1E308";
    QTest::newRow("duration beyond a week") << QByteArray("EditDurations") << "5,20000"
                                            << "历时t应在 0.001～10080 分钟之间：20000";
    // The item of 100 characters is quoted as its first 60 and an ellipsis, which keeps the
    // message short.
    QTest::newRow("long item quoted short") << QByteArray("EditPeriods") << "2," + QString(100, u'x')
                                            << "重现期P 应为以逗号分隔的正数：" + QString(60, u'x') + "…";
}

// 20,000 of each made a table of 400 million cells and the window held gigabytes.
void TestTablesWindow::listBeyondTheLimitsIsRefused() {
    QFETCH(QByteArray, edit);
    QFETCH(QString, text);
    QFETCH(QString, fault);
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "甲市", 0);
    auto* line = child<QLineEdit>(window, edit.constData());
    line->setFocus();
    // setText fills the edit at once instead of key by key; the Return after it is what makes the
    // window read the list.
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(window.inputFault(), fault);
    QCOMPARE(window.model().rowCount(), 0);
}

// A std::bad_alloc left the slot and ended the program; the window now says so and goes on.
void TestTablesWindow::refusedMemoryIsReported() {
    RefusingCatalogue catalogue;
    catalogue.entries = m_catalogue.entries;
    TFormIntensityTable window(catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "甲市", 0);
    QVERIFY(window.model().rowCount() > 0);
    catalogue.refuse = true;
    auto* periods = child<QLineEdit>(window, "EditPeriods");
    periods->setFocus();
    periods->setText(QStringLiteral("2,5"));
    QTest::keyClick(periods, Qt::Key_Return);
    // The size named is that of the table asked for: the two typed periods by the eleven default
    // durations.
    QCOMPARE(window.inputFault(), QStringLiteral("内存不足：2 个重现期 × 11 个历时的强度表"));
    QCOMPARE(window.model().rowCount(), 0);
    catalogue.refuse = false;
    // Return on unchanged text has to run the table again; otherwise the fault would stay after
    // memory is free.
    QTest::keyClick(periods, Qt::Key_Return);
    QVERIFY(window.inputFault().isEmpty());
    QVERIFY(window.model().rowCount() > 0);
}

void TestTablesWindow::copyAsTabSeparatedText() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window)); // the shortcut works in the active window
    window.choose("省", "乙市", 0);
    typeList(window, "EditPeriods", "2,5");
    typeList(window, "EditDurations", "5,10");
    auto* view = child<QTableView>(window, "TableViewIntensity");
    // With everything selected the copy starts with the header line; fields are parted by tabs and
    // lines end in CR LF, the last one included.
    view->selectAll();
    QTest::mouseClick(child<QPushButton>(window, "ButtonCopy"), Qt::LeftButton);
    const IntensityTableModel& model = window.model();
    const QString expected =
        QStringLiteral("历时t(min)\tP=2年\tP=5年\r\n5\t%1\t%2\r\n10\t%3\t%4\r\n")
            .arg(model.index(0, 1).data().toString(), model.index(0, 2).data().toString(),
                 model.index(1, 1).data().toString(), model.index(1, 2).data().toString());
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // Part of the table: only the cells, the gap left empty.
    view->clearSelection();
    // Two cells on a diagonal span two rows by two columns. The other two corners become empty
    // fields, so the first line is a value and a tab, the second a tab and a value, with no header
    // line.
    view->selectionModel()->select(model.index(0, 1), QItemSelectionModel::Select);
    view->selectionModel()->select(model.index(1, 2), QItemSelectionModel::Select);
    view->setFocus();
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("%1\t\r\n\t%2\r\n")
                 .arg(model.index(0, 1).data().toString(), model.index(1, 2).data().toString()));
}

void TestTablesWindow::exports() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    window.choose("省", "甲市", 0);
    auto* unit = child<QComboBox>(window, "ComboBoxUnit");
    unit->setCurrentIndex(unit->findData("i"));
    QTemporaryDir folder;
    const QString csv = folder.filePath("t.csv");
    const QString xlsx = folder.filePath("t.xlsx");
    window.exportCsv(csv);
    window.exportXlsx(xlsx);
    window.exportPng(folder.filePath("c.png"));
    window.exportSvg(folder.filePath("c.svg"));

    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csvFile.readAll();
    // The UTF-8 byte order mark must come first; without it some spreadsheet programs read the
    // Chinese text in a local code page.
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csvBytes.contains("公式出处：甲市暴雨强度公式\r\n"));
    QVERIFY(csvBytes.contains("单位：暴雨强度i (mm/min)\r\ni 与 q 的换算：q = 167·i\r\n"));

    // The workbook read back by another program: the same numbers, as numbers, under a header.
    QProcess python;
    // Debian's python, which has python3-openpyxl, not one that PATH may find first.
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, json, openpyxl\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                      "print(json.dumps([[c.value for c in row] for row in ws.iter_rows()]))",
                                      xlsx});
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(rows[0][0].toString(), QStringLiteral("省 甲市 公式一 甲 t≤120"));
    QCOMPARE(rows[1][0].toString(), QStringLiteral("公式出处：甲市暴雨强度公式"));
    QCOMPARE(rows[4][0].toString(), QStringLiteral("i 与 q 的换算：q = 167·i"));
    // Rows 0 to 4 are the notes above the table, row 5 is the header, and the data starts at row
    // 6.
    QCOMPARE(rows[5][2].toString(), QStringLiteral("P=2年"));
    const IntensityTableModel& model = window.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            QCOMPARE(rows[6 + row][column].toDouble(),
                     model.index(row, column).data(Qt::EditRole).toDouble());
    }

    QImage png(folder.filePath("c.png"));
    QVERIFY(!png.isNull());
    // The image is in device pixels: a 600 × 400 view on a display with ratio 2 gives 1200 × 800.
    QCOMPARE(png.size(), window.chartView().size() * window.chartView().devicePixelRatio());
    QFile svg(folder.filePath("c.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    QVERIFY(svgText.contains("<svg"));
    QVERIFY(svgText.contains("<polyline") || svgText.contains("<path"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4); // no temporary left
}

void TestTablesWindow::exportButtonProposesTheFileName() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    window.choose("省", "乙市", 0);
    auto* unit = child<QComboBox>(window, "ComboBoxUnit");
    unit->setCurrentIndex(unit->findData("H"));
    QTemporaryDir folder;
    QString proposed;
    // Works inside the file dialog as a user would: it reads the proposed name, replaces it with a
    // full path in the temporary folder and accepts with Return, which ends the dialog and lets
    // the click below return.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Not the working folder (the program's own) when there is no Documents folder.
        QCOMPARE(dialog->directory().absolutePath(), QDir(window.exportFolder()).absolutePath());
        QVERIFY(window.exportFolder() != QDir::currentPath());
        // fileNameEdit is the name Qt gives the line edit in its own widget dialog; a native
        // dialog has no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        proposed = name->text();
        name->setText(folder.filePath(proposed));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(window, "ButtonExportCsv"), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("省 乙市 公式一 乙 强度表 H.csv"));
    QVERIFY(QFile::exists(folder.filePath(proposed)));
    QCOMPARE(window.exportFolder(), folder.path()); // the next export starts where this one went
}

QTEST_MAIN(TestTablesWindow)
