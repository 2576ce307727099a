/*
 * Drives the fit window through its child widgets, found by object name, and compares what its
 * labels, tables, chart and saveRequested signal hold afterwards. Most tests build a local
 * TFormFit over the fixture's catalogue, solver and sheet reader, hand it a table through
 * pasteAndClick() or openFile(), and read the widgets straight after the click. That works because
 * the results of a small table stand as soon as the click returns; the large table is fitted on a
 * worker, so its test waits for the run and for the chart. Another group of tests changes the
 * table or unit after a result and expects figures, chart and saving to go together.
 */
#include "calc/fit/modulesheetreader.h"
#include "calc/fit/modulesolver.h"
#include "fakeformulacatalogue.h"
#include "refusingcatalogue.h"
#include "sheetfiles.h"
#include "shenzhendata.h"
#include "shownlegend.h"
#include "ui/common/backgroundrun.h"
#include "ui/fit/fitchart.h"
#include "ui/fit/residualheattable.h"
#include "ui/fit/tformfit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

// The fit window as a designer uses it: paste a table, fit or check, read the figures, save the formula.
class TestFormFit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so every case
    // starts from the same catalogue.
    void init();
    void pastedTableFitsAsTheCommandLineDoes();
    void singleFitsOfferEachFormulaToSave();
    void checkShowsTheFiguresWithoutSaving();
    void refusedMemoryIsReported();
    void malformedTableSaysWhatIsWrong();
    void tableReadFromAFile_data();
    void tableReadFromAFile();
    void unreadableFileKeepsTheTable();
    void changedTableOrUnitClearsTheResults_data();
    void changedTableOrUnitClearsTheResults();
    void editAfterAnErrorClearsTheMessage();
    void emptyCellIsNamedWithTheFit();
    void largeTableFitsOffTheWindowsThread();

private:
    // Needs the window's default handling of pasted text: the clipboard content goes in through
    // ButtonPaste, never straight into the box.
    void pasteAndClick(TFormFit& window, const QString& text, const char* buttonName);
    static void openFile(TFormFit& window, const QString& path);
    static QStringList rowTexts(const QTableWidget* table, int row);
    // Assigned afresh in init(); the solver and sheet reader below are built once and serve all
    // the tests.
    FakeFormulaCatalogue m_catalogue;
    // The modules as the build puts them beside the programs.
    ModuleSolver m_solver{{QStringLiteral(MODULE_FOLDER)}};
    ModuleSheetReader m_sheets{{QStringLiteral(MODULE_FOLDER)}};
};

// Leaves one formula in the catalogue, the official one for P=5 of the same district whose depth
// table the tests fit. A check against it therefore has coefficients and a small error that are
// known beforehand.
void TestFormFit::init() {
    m_catalogue = FakeFormulaCatalogue();
    const TFormulaObject official = shenzhenSingleFormula(QStringLiteral("深圳（中部流域和水系）"), 5);
    m_catalogue.add("广东", "深圳（中部）", 4369, official.a1, official.c, official.b, official.n, "P=5",
                    "P=5");
}

// Replaces the clipboard, pastes, then presses the named button, so a test that needs other
// clipboard text must set it afterwards. Both buttons are looked up by object name; renaming them
// in the window breaks the tests here.
void TestFormFit::pasteAndClick(TFormFit& window, const QString& text, const char* buttonName) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonPaste"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(buttonName), Qt::LeftButton);
}

// "读入表格...", then the file's path typed into Qt's file dialog and Return, as a person does.
void TestFormFit::openFile(TFormFit& window, const QString& path) {
    // The timer has to be set before the click: the modal dialog runs its own event loop inside
    // the click, and only there can this lambda reach it. The path is captured by value, so it
    // does not depend on the caller's reference.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Makes sure that the modal widget found is the table dialog and not, say, a message box.
        QCOMPARE(dialog->objectName(), QStringLiteral("OpenDialogTable"));
        QVERIFY(dialog->nameFilters().value(0).contains(QStringLiteral("*.xlsx *.ods")));
        // This is the object name inside Qt's own file dialog; a native dialog of the platform has
        // no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Returns only when the dialog has closed, so callers can read the status label on the next
    // line.
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonOpen"), Qt::LeftButton);
}

// A cell without an item gives an empty string, which keeps list positions equal to column numbers
// for the callers' mid() and value().
QStringList TestFormFit::rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Fits one table twice, in the window and by the command-line program, and expects the same text
// from both. Comparing strings instead of numbers also catches a difference in rounding or in the
// digits shown.
void TestFormFit::pastedTableFitsAsTheCommandLineDoes() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    window.show();
    const QString text = wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）")));
    pasteAndClick(window, text, "ButtonFit");

    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 1);
    const QStringList shown = rowTexts(formulas, 0);

    // Removed with its content when it goes out of scope, so it has to live until the program has
    // read the table.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("中部.tsv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing flushes the text to disk; the other process could otherwise read a file that is
    // still short.
    file.close();
    QProcess cli;
    // The window's unit is left at its default, depth H in mm, so the command line is told the
    // same unit.
    cli.start(QStringLiteral(PLUVANE_CALC_PATH), {"fit", "--table", path, "--unit", "H", "--format", "json"});
    // Also false when the program cannot be started, so the test stops here instead of parsing
    // empty output.
    QVERIFY(cli.waitForFinished(30000));
    const QJsonObject formula =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object()["formulas"].toArray().at(0).toObject();
    QCOMPARE(shown.mid(0, 4), (QStringList{formula["a1"].toString(), formula["c"].toString(),
                                           formula["b"].toString(), formula["n"].toString()}));
    QCOMPARE(window.findChild<QLabel*>("LabelFigures")->text(),
             QStringLiteral("拟合 总公式：") + formula["figures"].toObject()["summary"].toString());

    auto* residuals = window.findChild<ResidualHeatTable*>("TableResiduals");
    // One row for each return period and one column for each duration: 8 × 11 cells, with P=100 in
    // row 7.
    QCOMPARE(residuals->rowCount(), 8);
    QCOMPARE(residuals->columnCount(), 11);
    QCOMPARE(residuals->headerText(7, Qt::Vertical), QStringLiteral("P=100"));
    // Sized once, to the widest label or cell; each cell says what it compares.
    const QFontMetrics header = residuals->horizontalHeader()->fontMetrics();
    for (int column = 0; column < residuals->columnCount(); ++column) {
        // Strictly wider than the text, so that the header keeps some margin; the next check asks
        // the same of the P=100 cell.
        QVERIFY(residuals->columnWidth(column) >
                header.horizontalAdvance(residuals->headerText(column, Qt::Horizontal)));
        QVERIFY(residuals->columnWidth(column) >
                residuals->fontMetrics().horizontalAdvance(residuals->text(7, column)));
    }
    QVERIFY(residuals->text(7, 10, Qt::ToolTipRole).startsWith(QStringLiteral("P=100年，t=")));
    // Two series for each of the 8 periods make 16, yet the legend below has only 8 entries.
    QCOMPARE(window.findChild<FitChart*>("ChartFit")->chart()->series().size(), 16);
    // One entry per P, each drawn whole.
    QApplication::processEvents();
    const QStringList legend = shownLegend(window.findChild<FitChart*>("ChartFit")->chart());
    QCOMPARE(legend.size(), 8);
    QCOMPARE(legend.last(), QStringLiteral("P=100"));

    // A spy records only what is emitted after it was made, so it comes before the click.
    QSignalSpy saved(&window, &TFormFit::saveRequested);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    // The signal's first argument is the formula; the second and third are the place, checked in
    // the next test.
    const auto record = saved.at(0).at(0).value<TFormulaObject>();
    QCOMPARE(record.Formula_Type, 4369);
    QCOMPARE(record.a1, formula["a1"].toString());
    // The source text saved with the formula has to state the relative error of the fit.
    QVERIFY(record.A_source.contains(QStringLiteral("相对均方根误差")));
}

// Fitted in the single form, the table gives a formula for each of its 8 periods, and the selected
// row decides which one is saved.
void TestFormFit::singleFitsOfferEachFormulaToSave() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    auto* form = window.findChild<QComboBox*>("ComboForm");
    // Found by its data and not by its position, so that reordering the entries does not change
    // which form is tested.
    form->setCurrentIndex(form->findData(int(FitForm::Single)));
    pasteAndClick(window, wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）"))),
                  "ButtonFit");
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 8);
    // Row 3 is the fourth period of the table, P=10, which the saved condition and source must
    // name.
    formulas->selectRow(3);
    // The place is chosen after the fit, and the results must survive that, since they are saved
    // next.
    window.choose("广东", "深圳（中部）", 0);
    QSignalSpy saved(&window, &TFormFit::saveRequested);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    const auto record = saved.at(0).at(0).value<TFormulaObject>();
    // The add dialog opens on the place chosen in the window.
    QCOMPARE((QStringList{saved.at(0).at(1).toString(), saved.at(0).at(2).toString()}),
             (QStringList{"广东", "深圳（中部）"}));
    QCOMPARE(record.A_condition, QStringLiteral("P=10"));
    QVERIFY(record.A_source.contains(QStringLiteral("P=10年的单一重现期公式")));
}

// A std::bad_alloc left the slot and ended the program; the window now says so and goes on.
void TestFormFit::refusedMemoryIsReported() {
    RefusingCatalogue catalogue;
    // Copies the formula from init(), so that choose() finds the same place in this catalogue.
    catalogue.entries = m_catalogue.entries;
    TFormFit window(catalogue, m_solver, m_sheets);
    window.choose("广东", "深圳（中部）", 0);
    // Switched on only after the window is built and the formula chosen, so that it is the check
    // that meets the refusal. The window sees the change because it works on this very object.
    catalogue.refuse = true;
    pasteAndClick(window, wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）"))),
                  "ButtonCheck");
    // The message names the work that ran out of memory, here checking the table, and no half-made
    // rows may remain.
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(), QStringLiteral("内存不足：校核表格"));
    QVERIFY(window.shown().rows.empty());
    // The same window checks the same text again without a new paste, which shows that the failure
    // left it usable.
    catalogue.refuse = false;
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonCheck"), Qt::LeftButton);
    QVERIFY(!window.shown().rows.empty());
}

// Checks the P=5 part of the table against the catalogue's P=5 formula. The window must show that
// formula's own coefficients instead of fitted ones.
void TestFormFit::checkShowsTheFiguresWithoutSaving() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    window.choose("广东", "深圳（中部）", 0);
    FitTable table = shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）"));
    std::vector<FitPoint> five;
    // The chosen formula holds for P=5 only; points of other periods would not belong to it and
    // would swell the error.
    for (const FitPoint& point : table.points) {
        if (point.P == 5)
            five.push_back(point);
    }
    table.points = five;
    pasteAndClick(window, wideText(table), "ButtonCheck");
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 1);
    const FitFigures figures = window.shown().rows.front().figures;
    // A table and an official formula of the same district and period should agree to within half
    // a percent.
    QVERIFY(figures.rmsRelativePercent < 0.5);
    const TFormulaObject official = shenzhenSingleFormula(QStringLiteral("深圳（中部流域和水系）"), 5);
    QCOMPARE(rowTexts(formulas, 0).mid(0, 4), (QStringList{official.a1, official.c, official.b, official.n}));
    // Column 5 shows the relative error with two decimals. value() gives an empty string if the
    // column is absent, which fails the comparison without an assertion.
    QCOMPARE(rowTexts(formulas, 0).value(5), fixedText(figures.rmsRelativePercent, 2));
    // A check makes no new formula, so there is nothing to save.
    QVERIFY(!window.findChild<QPushButton*>("ButtonSave")->isEnabled());
}

void TestFormFit::malformedTableSaysWhatIsWrong() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    // The message counts lines and cells from 1, header and P column included: -3 is the third
    // cell of the second line, hence 第2行第3列.
    pasteAndClick(window, QStringLiteral("P\t5\t10\n2\t11.4\t-3\n"), "ButtonFit");
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(),
             QStringLiteral("第2行第3列的数值应为正数：-3"));
    QCOMPARE(window.findChild<QTableWidget*>("TableFormulas")->rowCount(), 0);
    QVERIFY(!window.findChild<QPushButton*>("ButtonSave")->isEnabled());
    // The faulty text stays in the box as it was, so that the user can correct it there.
    QCOMPARE(window.findChild<QPlainTextEdit*>("EditTable")->toPlainText(),
             QStringLiteral("P\t5\t10\n2\t11.4\t-3\n"));
}

// Each row is a file name; its ending decides below how the file is written, and the name itself
// must turn up in the status and the saved source.
void TestFormFit::tableReadFromAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("xlsx") << "中部.xlsx";
    QTest::newRow("ods") << "中部.ods";
    QTest::newRow("tab-separated text") << "中部.tsv";
}

// The file's cells land in the box as text, fit as the same table pasted, and the saved source names the
// file.
void TestFormFit::tableReadFromAFile() {
    QFETCH(QString, name);
    const QString text = wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）")));
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (name.endsWith(QStringLiteral(".tsv"))) {
        // Local to this block on purpose: the destructor closes the file and flushes it before the
        // window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    } else {
        QVERIFY(writeSheet(path, sheetOf(text.trimmed())));
    }
    // The reference: the same text pasted into a window of its own, whose formula row the file's
    // fit has to match.
    TFormFit pasted(m_catalogue, m_solver, m_sheets);
    pasteAndClick(pasted, text, "ButtonFit");

    TFormFit window(m_catalogue, m_solver, m_sheets);
    window.show();
    openFile(window, path);
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(), QStringLiteral("已读入 ") + name);
    // Compares the numbers of points after parsing, not the texts, since cells read from a sheet
    // need not be laid out character for character like the pasted table.
    QCOMPARE(parseFitTable(window.findChild<QPlainTextEdit*>("EditTable")->toPlainText(), FitUnit::Depth)
                 .points.size(),
             parseFitTable(text, FitUnit::Depth).points.size());
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonFit"), Qt::LeftButton);
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 1);
    QCOMPARE(rowTexts(formulas, 0), rowTexts(pasted.findChild<QTableWidget*>("TableFormulas"), 0));
    // After the fit the status begins with 表 and the file name; a table without a file begins with
    // 表： instead, as at the end of this test.
    QVERIFY(window.findChild<QLabel*>("LabelStatus")->text().startsWith(QStringLiteral("表 ") + name));
    QSignalSpy saved(&window, &TFormFit::saveRequested);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    QVERIFY2(saved.at(0).at(0).value<TFormulaObject>().A_source.contains(name),
             qPrintable(saved.at(0).at(0).value<TFormulaObject>().A_source));

    // Edited, the table is no longer the file's: it is not named after it.
    auto* edit = window.findChild<QPlainTextEdit*>("EditTable");
    edit->moveCursor(QTextCursor::End);
    // Adds only an empty line, so the values stay the same: any edit at all is enough to part the
    // table from its file.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonFit"), Qt::LeftButton);
    QVERIFY(window.findChild<QLabel*>("LabelStatus")->text().startsWith(QStringLiteral("表：")));
}

// A failed read clears the results shown but leaves the text in the box alone, so both need
// something in them first.
void TestFormFit::unreadableFileKeepsTheTable() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("文本.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name, so that the file exists and opens but is no spreadsheet.
    file.write("P,5\n2,11.4\n");
    file.close();
    TFormFit window(m_catalogue, m_solver, m_sheets);
    window.show();
    pasteAndClick(window, QStringLiteral("P\t5\t10\n2\t11.4\t18.2\n5\t14.4\t23.1\n"), "ButtonFit");
    QCOMPARE(window.findChild<QTableWidget*>("TableFormulas")->rowCount(), 1);
    openFile(window, path);
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(),
             QStringLiteral("无法读取电子表格 %1：文件不是 XLSX 或 ODS 电子表格").arg(path));
    // The old fit goes although its table is still there; the error message must not stand beside
    // figures.
    QCOMPARE(window.findChild<QTableWidget*>("TableFormulas")->rowCount(), 0);
    QCOMPARE(window.findChild<QPlainTextEdit*>("EditTable")->toPlainText(),
             QStringLiteral("P\t5\t10\n2\t11.4\t18.2\n5\t14.4\t23.1\n"));
}

// What the user does after the first result. Check makes the same edit as Type, but starts from a
// check instead of a fit.
enum class Change { Paste, Type, Unit, Check };

// A changed unit has a message of its own; the edits share one, whether a fit or a check was on
// screen.
void TestFormFit::changedTableOrUnitClearsTheResults_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("status");
    QTest::newRow("another table pasted") << Change::Paste << "表已改动：请重新拟合或校核";
    QTest::newRow("a digit typed into the table") << Change::Type << "表已改动：请重新拟合或校核";
    QTest::newRow("the unit changed") << Change::Unit << "表中数值的单位已改动：请重新拟合或校核";
    QTest::newRow("a check's figures go too") << Change::Check << "表已改动：请重新拟合或校核";
}

// Coefficients left on screen would be read as the new table's and could be saved as its formula.
void TestFormFit::changedTableOrUnitClearsTheResults() {
    QFETCH(Change, change);
    QFETCH(QString, status);
    TFormFit window(m_catalogue, m_solver, m_sheets);
    window.show();
    window.choose("广东", "深圳（中部）", 0);
    // Falling with t, so that it fits read as depths and as intensities alike.
    const QString table = QStringLiteral("P\t5\t10\t20\n2\t3.1\t2.5\t1.9\n5\t3.6\t3.0\t2.3\n");
    pasteAndClick(window, table, change == Change::Check ? "ButtonCheck" : "ButtonFit");
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    auto* save = window.findChild<QPushButton*>("ButtonSave");
    QCOMPARE(formulas->rowCount(), 1);
    // Saving is offered after a fit and not after a check, so the later check that it is disabled
    // means something only for the fits.
    QCOMPARE(save->isEnabled(), change != Change::Check);

    auto* edit = window.findChild<QPlainTextEdit*>("EditTable");
    auto* unit = window.findChild<QComboBox*>("ComboUnit");
    switch (change) {
    case Change::Paste:
        // Works on a copy, because replace() changes its string in place. Only the last line ends
        // in 2.3, so exactly one value differs from the first table.
        QApplication::clipboard()->setText(
            QString(table).replace(QStringLiteral("2.3\n"), QStringLiteral("2.2\n")));
        QTest::mouseClick(window.findChild<QPushButton*>("ButtonPaste"), Qt::LeftButton);
        break;
    case Change::Type:
    case Change::Check:
        // Backspace takes away the final line break, 9 turns the last value 2.3 into 2.39, and
        // Return ends the line again. The row still falls with t, so the later fit succeeds.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Change::Unit:
        // The text is untouched, but the same numbers now mean intensities, so the old
        // coefficients no longer describe them.
        unit->setCurrentIndex(unit->findData(int(FitUnit::MillimetrePerHour)));
        break;
    }
    // Rows, saving, the window's own result, residuals, chart and figures are each looked at, as
    // one left behind would still show the old table.
    QCOMPARE(formulas->rowCount(), 0);
    QVERIFY(!save->isEnabled());
    QCOMPARE(window.shown().rows.size(), std::size_t(0));
    QCOMPARE(window.findChild<ResidualHeatTable*>("TableResiduals")->rowCount(), 0);
    QCOMPARE(window.findChild<FitChart*>("ChartFit")->chart()->series().size(), 0);
    QCOMPARE(window.findChild<QLabel*>("LabelFigures")->text(), QString());
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(), status);

    // Fitted again, the results are the new table's.
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonFit"), Qt::LeftButton);
    QCOMPARE(formulas->rowCount(), 1);
    QVERIFY(save->isEnabled());
    // The unit is read from the box after the change, so the Unit row proves that the second fit
    // used the new one.
    QVERIFY(window.findChild<QLabel*>("LabelStatus")->text().contains(unit->currentText()));
}

// With nothing shown, an edit leaves no stale message either: an old error is about the old table.
void TestFormFit::editAfterAnErrorClearsTheMessage() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    pasteAndClick(window, QStringLiteral("P\t5\t10\n2\t11.4\tabc\n"), "ButtonFit");
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(), QStringLiteral("第2行第3列的数值不是数：abc"));
    auto* edit = window.findChild<QPlainTextEdit*>("EditTable");
    edit->moveCursor(QTextCursor::End);
    // Removes only the final line break: abc is still in the table, so the message goes because of
    // the edit and not because the error was cured.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(), QString());
}

// "14个点" alone would hide a value left out: the status line names the empty cell.
void TestFormFit::emptyCellIsNamedWithTheFit() {
    TFormFit window(m_catalogue, m_solver, m_sheets);
    pasteAndClick(window, QStringLiteral("P\t5\t10\t20\t30\n2\t3.1\t2.5\t1.9\t1.5\n5\t3.6\t\t2.3\t1.8\n"),
                  "ButtonFit");
    QCOMPARE(window.findChild<QTableWidget*>("TableFormulas")->rowCount(), 1);
    // Only the first line of the status is compared; whatever follows it is left open.
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text().section(u'\n', 0, 0),
             QStringLiteral("表：7个点，降雨量H (mm)，P=2、5年，t=5、10、20、30分钟；第3行第3列为空，不计"));
}

// 20 P × 999 t: fitted on a worker; its chart draws a spread of each P's points and says so; an edit of
// the table stops a fit under way.
void TestFormFit::largeTableFitsOffTheWindowsThread() {
    // The header starts with an empty cell, so its first duration comes after a tab.
    QStringList lines{QString()};
    for (int t = 1; t <= 999; ++t)
        lines.front() += u'\t' + QString::number(t);
    for (int P = 1; P <= 20; ++P) {
        QString line = QString::number(P);
        // Depths come from one known formula, so the fit has a solution: the intensity times
        // 0.006·t, to three decimals. For P=1 and t=1 that is 2001 / 9^0.711 × 0.006, about 2.517.
        for (int t = 1; t <= 999; ++t)
            line += u'\t' +
                    QString::number(2001 * (1 + 0.811 * std::log10(P)) / std::pow(t + 8, 0.711) * 0.006 * t,
                                    'f', 3);
        lines << line;
    }
    TFormFit window(m_catalogue, m_solver, m_sheets);
    auto* edit = window.findChild<QPlainTextEdit*>("EditTable");
    edit->setPlainText(lines.join(u'\n'));
    auto* fit = window.findChild<QPushButton*>("ButtonFit");
    QTest::mouseClick(fit, Qt::LeftButton);
    // The click has returned while the fit still runs, which shows that it does not hold up the
    // window.
    QVERIFY(window.run().isRunning());
    edit->appendPlainText(QString()); // an edit: the table is no longer the one being fitted
    // No event loop turns between the edit and this line, so the run must be over as soon as the
    // edit returns, with no result left behind.
    QVERIFY(!window.run().isRunning());
    QVERIFY(window.shown().rows.empty());

    QTest::mouseClick(fit, Qt::LeftButton);
    // Waits with the event loop running, so that the worker's result can reach the window.
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 30000);
    QCOMPARE(window.shown().rows.size(), std::size_t(1));
    // One residual for each point, 19980 in all: only the chart is thinned, not the figures.
    QCOMPARE(window.shown().residuals.size(), std::size_t(20 * 999));
    // The status line counts the P and t past twelve of them: one line, not every duration.
    const QString status = window.findChild<QLabel*>("LabelStatus")->text();
    // A long list shows its first eleven values, an ellipsis, the last value and the count.
    QVERIFY2(status.startsWith(QStringLiteral(
                 "表：19980个点，降雨量H (mm)，P=1、2、3、4、5、6、7、8、9、10、11…20（共20个）年，"
                 "t=1、2、3、4、5、6、7、8、9、10、11…999（共999个）分钟")),
             qPrintable(status));
    QVERIFY(status.size() < 300);
    auto* residuals = window.findChild<ResidualHeatTable*>("TableResiduals");
    QCOMPARE(residuals->rowCount(), 20);
    QCOMPARE(residuals->columnCount(), 999);
    // The chart's series come a slice a turn of the event loop, every one of them in the end.
    auto* view = window.findChild<FitChart*>("ChartFit");
    QTRY_VERIFY_WITH_TIMEOUT(!view->isDrawing(), 5000);
    QChart* chart = view->chart();
    // Two series for each of the 20 periods, as with the small table.
    QCOMPARE(chart->series().size(), 40);
    QCOMPARE(chart->title(),
             QStringLiteral("表中 19980 个点：图中每个重现期均匀取至多 100 个点；残差表与误差按全部点"));
    for (QAbstractSeries* series : chart->series()) {
        // Only the scatter series hold table points; the other series fail the cast and are
        // skipped.
        if (auto* points = qobject_cast<QScatterSeries*>(series)) {
            // The 999 durations are thinned to 100 evenly spread ones, about 10 minutes apart, and
            // both ends are kept: index 0 is t=1 and index 99 is t=999.
            QCOMPARE(points->count(), 100);
            QCOMPARE(points->at(0).x(), 1.0);
            QCOMPARE(points->at(99).x(), 999.0);
        }
    }
}

QTEST_MAIN(TestFormFit)
#include "tst_formfit.moc"
