/*
 * Exercises the pipe worksheet window as a user would, by finding its controls by object name,
 * pasting or typing into them and reading back cells, labels, charts and files. Each test builds
 * its own form over a fake catalogue, chooses the formula and usually fills the table through
 * pasteNetwork before checking. The form recomputes inside the call that changes an input, so
 * results are read on the next line without waiting. Modal dialogs would block the click or close
 * that opens them, so a DialogAnswers object must exist beforehand to answer from its timer. The
 * command line tool serves as the reference for the numbers.
 */
#include "calc/export/reporthtml.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"
#include "fakeformulacatalogue.h"
#include "pipecli.h"
#include "pipedialoganswers.h"
#include "refusingcatalogue.h"
#include "ui/pipes/pipeprofilechart.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <functional>

// The window "雨水管渠计算表" driven through its controls: paste, compute, marks, rows, files.
class TestFormPipes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by name before each test function, and before each row of a
    // data-driven one.
    void init();
    void pastedNetworkGivesTheCommandLinesNumbers();
    void warningsAreMarkedWithTheirClause();
    void refusalIsShownAndResultsCleared();
    void refusedMemoryIsReported();
    void rowsAddDeleteAndMove();
    void exportsAndProject();
    void profileShowsEveryLine();
    void pickedPathIsDrawnAndPrinted();
    void slopeAgainstInvertsIsMarked();
    // The _data suffix ties this to the slot of the same name without it, which then runs once for
    // each row.
    void saveDialogsAddTheSuffix_data();
    void saveDialogsAddTheSuffix();
    void closeAsksOnlyAfterChanges_data();
    void closeAsksOnlyAfterChanges();
    void closeSavesToTheProjectsFile();

private:
    // Pasted through the clipboard and computed at P 3 with a series from 300 to 1000 mm.
    void pasteNetwork(TFormPipes& form, const QString& network = Network);
    // The name is the widget's object name, so renaming a control in the form breaks the tests at
    // run time, not at build time.
    void setText(TFormPipes& form, const char* name, const QString& text);
    QString cellText(TFormPipes& form, int row, PipeResultColumn column);

    // Given to every form except the one over a RefusingCatalogue, which copies its entries. Tests
    // may change it, because init() replaces it.
    FakeFormulaCatalogue m_catalogue;
};

// Starts from an empty catalogue, so a test that edits an entry, as exportsAndProject does with n,
// cannot affect the next one. The formula is the one cliPipeRows passes to the command line; the
// two must be changed together.
void TestFormPipes::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// carries on with the following lines.
void TestFormPipes::setText(TFormPipes& form, const char* name, const QString& text) {
    auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY(edit);
    edit->setText(text);
}

// Replaces the clipboard's text, then enters P and the series after the rows are in. Each step can
// trigger a calculation of its own, so it is the state after the last one that the callers check.
void TestFormPipes::pasteNetwork(TFormPipes& form, const QString& network) {
    QApplication::clipboard()->setText(network);
    form.findChild<QPushButton*>("ButtonPaste")->click();
    setText(form, "EditP", "3");
    setText(form, "EditSeries", "300,400,500,600,800,1000");
}

// The table shows the input columns first and then the results from AreaHa on. AreaHa therefore
// maps to column PipeInputColumnCount, and the enumerator after it to the next column. Enumerators
// before AreaHa must not be passed, as they would land among the inputs.
QString TestFormPipes::cellText(TFormPipes& form, int row, PipeResultColumn column) {
    const int col = PipeInputColumnCount + int(column) - int(PipeResultColumn::AreaHa);
    return form.model().data(form.model().index(row, col), Qt::DisplayRole).toString();
}

// Compares displayed strings, not numbers, so the window and the command line must agree in
// rounding and formatting as well as in the calculation.
void TestFormPipes::pastedNetworkGivesTheCommandLinesNumbers() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QCOMPARE(form.model().rowCount(), 4);
    QVERIFY(form.findChild<QLabel*>("LabelFormula")->text().contains("q=2011(1+0.811lgP)/(t+8)^0.711"));

    // The pasted text is tab-separated and the tool gets commas. A plain replacement is enough
    // because no field of Network holds a comma: its surfaces field uses colons and semicolons.
    const QList<QStringList> lines = cliPipeRows(QString(Network).replace(u'\t', u','),
                                                 {"--P", "3", "--series", "300,400,500,600,800,1000"});
    // The header and four segments. This also catches a tool that did not run, since cliPipeRows
    // then returns an empty list.
    QCOMPARE(lines.size(), 5);
    // Table row 0 is matched with lines[1], past the header. The enumerator doubles as the CSV
    // column index, so the order of PipeResultColumn has to follow the tool's columns. The columns
    // before AreaHa are not compared.
    for (int row = 0; row < 4; ++row) {
        // The CLI lists segments upstream first; this network's rows are in that order already.
        for (int c = int(PipeResultColumn::AreaHa); c < PipeResultColumnCount; ++c)
            QCOMPARE(cellText(form, row, PipeResultColumn(c)), lines[row + 1].value(c));
    }
}

// A std::bad_alloc left the slot and ended the program; the window now says so and goes on.
void TestFormPipes::refusedMemoryIsReported() {
    // Its refuse flag is switched while the form exists, to make a calculation fail and then let
    // the next one succeed.
    RefusingCatalogue catalogue;
    catalogue.entries = m_catalogue.entries;
    TFormPipes form(catalogue);
    form.choose("测试省", "测试市", 0);
    // Set only after choose(), so that picking the formula works and the failure falls in the
    // calculation started by the paste and the edits.
    catalogue.refuse = true;
    pasteNetwork(form);
    // The count in the message is the number of pasted rows.
    QCOMPARE(form.failure(), QStringLiteral("内存不足：4 个管段的计算"));
    QVERIFY(!form.view().has_value());
    catalogue.refuse = false;
    // The value has to differ from the 3 set by pasteNetwork: QLineEdit sends no textChanged for
    // an identical text, and nothing would be recomputed.
    setText(form, "EditP", QStringLiteral("5"));
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
}

void TestFormPipes::warningsAreMarkedWithTheirClause() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    // C at the minimum diameter (Table 5.2.10 pairs the minimum slope with it), its slope below the minimum
    // for non-plastic rain pipes.
    PipeTableModel& model = form.model();
    // Rows count from 0 in the pasted order A, B, C, D, so row 2 is C. The slope set next replaces
    // its pasted 0.003.
    QVERIFY(model.setData(model.index(2, int(PipeInputColumn::DiameterMm)), "300", Qt::EditRole));
    QVERIFY(model.setData(model.index(2, int(PipeInputColumn::Slope)), "0.0025", Qt::EditRole));
    QVERIFY(form.view().has_value());
    // The same mapping as in cellText, needed here because the background and tooltip roles are
    // read from the model directly.
    const int slope = PipeInputColumnCount + int(PipeResultColumn::Slope) - int(PipeResultColumn::AreaHa);
    const QModelIndex cell = model.index(2, slope);
    // The mark has three parts, each checked: the cell's colour, a tooltip citing the clause, and
    // an entry in the warnings column that begins with the clause number.
    QCOMPARE(model.data(cell, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xC7, 0xCE));
    QVERIFY(model.data(cell, Qt::ToolTipRole).toString().contains("（GB 50014-2021 第5.2.10条）"));
    QVERIFY(cellText(form, 2, PipeResultColumn::Warnings).startsWith("5.2.10 "));
    // An unmarked neighbour.
    QCOMPARE(model.data(model.index(1, slope), Qt::ToolTipRole), QVariant());
}

// A refused network must not leave the earlier numbers on screen, where they could be taken for
// results of the changed input.
void TestFormPipes::refusalIsShownAndResultsCleared() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    QVERIFY(form.model().hasResults());
    PipeTableModel& model = form.model();
    // The pasted network runs A → C → D with B joining at C, and D was the outlet. Pointing D at A
    // closes the loop A → C → D → A and leaves no outlet.
    model.setData(model.index(3, int(PipeInputColumn::To)), "A", Qt::EditRole); // D → A: a cycle
    QVERIFY(!form.view().has_value());
    QVERIFY(!model.hasResults());
    QCOMPARE(cellText(form, 0, PipeResultColumn::Flow), QString());
    QVERIFY(form.findChild<QLabel*>("LabelStatus")->text().contains("管段构成环路"));
    // The cycle is still in the table, yet the failure has to mention the missing P.
    setText(form, "EditP", "");
    QVERIFY(form.failure().contains("请输入设计重现期P"));
}

void TestFormPipes::rowsAddDeleteAndMove() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    auto* table = form.findChild<QTableView*>("TablePipes");
    PipeTableModel& model = form.model();
    // The row buttons act on the current row, here B at index 1.
    table->setCurrentIndex(model.index(1, 0));
    form.findChild<QPushButton*>("ButtonRowDown")->click();
    // The order is now A, C, B, D.
    QCOMPARE(model.rows()[2][0], QStringLiteral("B"));
    QVERIFY(form.view().has_value()); // order of rows does not matter to the network
    // No new selection is made before this click, so B returns to index 1 only if the current row
    // moved along with it.
    form.findChild<QPushButton*>("ButtonRowUp")->click();
    QCOMPARE(model.rows()[1][0], QStringLiteral("B"));
    form.findChild<QPushButton*>("ButtonAddRow")->click();
    QCOMPARE(model.rowCount(), 5);
    // The message counts from 1: the new row is the third, directly below the current row B, and
    // not at the end of the table.
    QVERIFY(form.failure().contains("第 3 个管段没有编号")); // the new empty row
    // Again without selecting: the added row has to be the current one. Had another row been
    // deleted, the row without a number would remain and the calculation below would still fail.
    form.findChild<QPushButton*>("ButtonDeleteRow")->click();
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(form.view().has_value());
}

void TestFormPipes::exportsAndProject() {
    TFormPipes form(m_catalogue);
    form.setCatalogueVersion("2026-12-01");
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    QTemporaryDir folder;
    form.exportCsv(folder.filePath("sheet.csv"));
    form.exportXlsx(folder.filePath("sheet.xlsx"));
    form.exportPdf(folder.filePath("sheet.pdf"));
    QFile csv(folder.filePath("sheet.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csv.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
    // Chinese headings.
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csvBytes.contains(QStringLiteral("921.245").toUtf8()));
    QFile pdf(folder.filePath("sheet.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 10000);                            // the embedded CJK font
    QCOMPARE(folder.path(), QFileInfo(csv).absolutePath()); // and no temporary file left beside

    QProcess python; // Debian's python3 with python3-openpyxl, not one first on PATH
    // An independent reader opens the workbook, so the file is checked against another
    // implementation of the format. The script finds the row whose first cell is C and prints its
    // 21st cell, which is compared with that segment's flow, followed by cell A1.
    python.start("/usr/bin/python3", {"-c",
                                      "import openpyxl,sys; s=openpyxl.load_workbook(sys.argv[1]).active; "
                                      "r=[row for row in s.iter_rows(values_only=True) if row[0]=='C'][0]; "
                                      "print(r[20], s.cell(row=1,column=1).value)",
                                      folder.filePath("sheet.xlsx")});
    QVERIFY(python.waitForFinished(30000));
    const QString read = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    // Compares the first eight characters only, so differences in the last digits between the two
    // ways of printing a double do not matter. The flow comes first in the output, hence
    // startsWith.
    QVERIFY2(read.startsWith(QString::number(form.view()->sheet.segments[2].flowLs, 'g', 12).left(8)),
             qPrintable(read));

    form.saveProject(folder.filePath("project.json"));
    // No choose() on this form: formula, P and rows all have to come from the project file.
    TFormPipes reopened(m_catalogue);
    reopened.openProject(folder.filePath("project.json"));
    QVERIFY(reopened.view().has_value());
    // The last segment is the outlet D, whose flow depends on all segments upstream, so this one
    // number covers the whole network.
    QCOMPARE(reopened.view()->sheet.segments.last().flowLs, form.view()->sheet.segments.last().flowLs);
    QCOMPARE(reopened.findChild<QLineEdit*>("EditP")->text(), QStringLiteral("3"));

    // The catalogue's formula changed since: the project's snapshot is used and said to be.
    m_catalogue.entries["测试省"]["测试市"][0].n = "0.75";
    // Built after n was changed from 0.711 to 0.75, so an equal flow shows that the formula saved
    // in the project was used, not the catalogue's present one.
    TFormPipes changed(m_catalogue);
    changed.openProject(folder.filePath("project.json"));
    QCOMPARE(changed.view()->sheet.segments.last().flowLs, form.view()->sheet.segments.last().flowLs);
    QVERIFY(changed.findChild<QLabel*>("LabelFormula")->text().contains("项目文件中保存的公式"));
}

// Seen under Xvfb: the axis took the ground line's range and cut off crown and invert.
void TestFormPipes::profileShowsEveryLine() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(
        form,
        QStringLiteral(
            "id\tto\tarea_ha\tpsi\tlength_m\tground_up\tground_down\tinvert_up\tinvert_down\tn\tt1_min\n"
            "Y1\tY2\t2.0\t0.6\t120\t15.20\t14.90\t13.80\t13.32\t0.013\t10\n"
            "Y2\t\t1.0\t0.5\t150\t14.90\t14.50\t12.90\t12.45\t0.013\t\n"));
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    auto* chart = form.findChild<PipeProfileChart*>("ChartProfile");
    const QList<QAbstractAxis*> axes = chart->chart()->axes(Qt::Vertical);
    // One vertical axis shared by all the lines. With an axis for each line, levels could not be
    // compared by eye.
    QCOMPARE(axes.size(), 1);
    const auto* y = static_cast<QValueAxis*>(axes.first());
    // 12.45 is the lowest invert and 15.20 the highest ground level in the pasted rows. The strict
    // comparisons ask for some room beyond both, so no line lies on the frame.
    QVERIFY(y->min() < 12.45);
    QVERIFY(y->max() > 15.20);
    QVERIFY(chart->chart()->title().contains("Y1 → Y2"));

    // A recompute draws a new chart: the one it replaces is deleted, not left behind (35 kB each time).
    const QPointer<QChart> drawn = chart->chart();
    setText(form, "EditP", "5");
    // The QPointer turns null when the chart is destroyed. No event loop runs between the edit and
    // this check, so the old chart must be deleted at once; a deleteLater() would still be pending
    // here.
    QVERIFY(drawn.isNull());
    const QPointer<QChart> redrawn = chart->chart();
    chart->clearProfile();
    QVERIFY(redrawn.isNull());
    // Clearing leaves an empty chart in the view and not a null one, so callers can go on using
    // chart().
    QVERIFY(chart->chart());
}

// The 纵断面 tab draws the path through the segment picked, keeps the pick across a recompute, and the
// 计算书 prints the main path's and the picked path's drawings with the picked path's table, tab shown or
// not.
void TestFormPipes::pickedPathIsDrawnAndPrinted() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(
        form,
        QStringLiteral(
            "id\tto\tarea_ha\tpsi\tlength_m\tground_up\tground_down\tinvert_up\tinvert_down\tn\tt1_min\n"
            "Y1\tY3\t2.0\t0.6\t120\t15.20\t14.90\t13.80\t13.32\t0.013\t10\n"
            "Y2\tY3\t0.5\t0.6\t60\t15.10\t14.90\t13.90\t13.60\t0.013\t5\n"
            "Y3\t\t1.0\t0.5\t150\t14.90\t14.50\t12.90\t12.45\t0.013\t\n"));
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    auto* chart = form.findChild<PipeProfileChart*>("ChartProfile");
    auto* path = form.findChild<QComboBox*>("ComboProfilePath");
    // Three segments plus the main path, which stays at index 0.
    QCOMPARE(path->count(), 4); // the main path, then through each segment
    QVERIFY(chart->chart()->title().contains(QStringLiteral("主干管纵断面：Y1 → Y3")));
    // Entries are found by the segment's number in their item data, so the test does not depend on
    // the wording shown in the list.
    path->setCurrentIndex(path->findData(QStringLiteral("Y2")));
    QCOMPARE(chart->chart()->title(), QStringLiteral("所选路径纵断面：Y2 → Y3"));
    // Seen under Xvfb: a number half typed ("0" of "0.7") failed the sheet and lost the pick.
    setText(form, "EditP", "0");
    // P 0 gives no valid sheet. The pick has to survive this state, in which there is no path to
    // draw.
    QVERIFY(!form.view().has_value());
    setText(form, "EditP", "5");
    QCOMPARE(path->currentData().toString(), QStringLiteral("Y2"));
    QCOMPARE(chart->chart()->title(), QStringLiteral("所选路径纵断面：Y2 → Y3"));

    const ReportDocument document = form.reportDocument();
    QStringList figures;
    bool table = false;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == ReportBlock::Kind::Figure) {
            figures << block.figure.caption;
            // Decodes the image in the report: an empty or broken PNG gives a null QImage of width
            // 0 and fails here as well.
            QVERIFY(QImage::fromData(block.figure.png, "PNG").width() > 1000);
        }
        table = table || (block.kind == ReportBlock::Kind::Table && block.table.caption == u"所选路径纵断面");
    }
    // The order counts too: the main path's drawing comes first, then the picked one.
    QCOMPARE(figures, (QStringList{"主干管纵断面", "所选路径纵断面：Y2 → Y3"}));
    QVERIFY(table);

    // A path without its inverts says which segment lacks them.
    form.model().setData(form.model().index(1, int(PipeInputColumn::GroundUp)), QString(), Qt::EditRole);
    // Row 1 is Y2, which has just lost its upstream ground level. The sheet still computes,
    // because only the profile needs that level; the pick stays and the chart's title gives the
    // reason instead of a drawing.
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QCOMPARE(path->currentData().toString(), QStringLiteral("Y2"));
    QCOMPARE(chart->chart()->title(),
             QStringLiteral("纵断面：管段 Y2 缺地面或管内底标高（给出起端管内底，或最小覆土以推算）"));
    const ReportDocument withoutDrawing = form.reportDocument();
    QCOMPARE(std::count_if(withoutDrawing.blocks.cbegin(), withoutDrawing.blocks.cend(),
                           [](const ReportBlock& block) { return block.kind == ReportBlock::Kind::Figure; }),
             1); // the main path's only
    // The report has to say why the picked path's drawing is absent, not just leave it out.
    QVERIFY(reportHtml(withoutDrawing).contains(QStringLiteral("路径上有管段缺地面或管内底标高")));

    // Back to the main path: the 计算书 prints it alone, as before a pick.
    path->setCurrentIndex(0);
    QVERIFY(!reportHtml(form.reportDocument()).contains(QStringLiteral("所选路径")));
}

// An entered slope the inverts contradict: used, and the slope cell says so without citing a clause.
void TestFormPipes::slopeAgainstInvertsIsMarked() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form,
                 QStringLiteral("id\tto\tarea_ha\tpsi\tlength_m\tslope\tinvert_up\tinvert_down\tn\tt1_min\n"
                                "1-2\t\t1.0\t0.5\t120\t0.003\t8.5\t7.5\t0.013\t10\n"));
    // The inverts give (8.5 - 7.5) / 120 = 0.00833, which is 0.00533 away from the entered 0.003.
    // The tolerance is the larger of 1% of 0.003, that is 0.00003, and 0.0001, so 0.0001 applies
    // and the warning is due.
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QCOMPARE(form.view()->sheet.segments[0].slope, 0.003);
    const QString warning =
        QStringLiteral("输入坡度 0.003 与两端管内底标高算得的坡度 0.00833 不符（相差超过输入"
                       "坡度的 1% 与 0.0001 中的较大者），计算用输入坡度");
    const int slope = PipeInputColumnCount + int(PipeResultColumn::Slope) - int(PipeResultColumn::AreaHa);
    const QString tip = form.model().data(form.model().index(0, slope), Qt::ToolTipRole).toString();
    // The tooltip holds one warning per line and the warnings column joins them with "；". Matching
    // a whole element after the split also proves that no clause is added to this one.
    QVERIFY2(tip.split(u'\n').contains(warning), qPrintable(tip));
    QVERIFY(cellText(form, 0, PipeResultColumn::Warnings).split(QStringLiteral("；")).contains(warning));
}

// Columns: the button clicked, the name typed into its dialog, and the one file expected in the
// folder afterwards.
void TestFormPipes::saveDialogsAddTheSuffix_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("project") << "ButtonSaveProject"
                             << "proj1"
                             << "proj1.json";
    QTest::newRow("project, suffix typed") << "ButtonSaveProject"
                                           << "proj2.json"
                                           << "proj2.json";
    QTest::newRow("network") << "ButtonSaveNetwork"
                             << "net"
                             << "net.csv";
    QTest::newRow("CSV export") << "ButtonExportCsv"
                                << "sheet"
                                << "sheet.csv";
    QTest::newRow("XLSX export") << "ButtonExportXlsx"
                                 << "sheet"
                                 << "sheet.xlsx";
    QTest::newRow("PDF export") << "ButtonExportPdf"
                                << "report"
                                << "report.pdf";
    // The same button as for the PDF: here the typed extension chooses the format.
    QTest::newRow("Word export") << "ButtonExportPdf"
                                 << "report.docx"
                                 << "report.docx";
    // The 计算书's dialog is the other windows' one: a dot in the name is no extension of either type.
    QTest::newRow("PDF export, a dot in the name") << "ButtonExportPdf"
                                                   << "report.v2"
                                                   << "report.v2.pdf";
}

// A name typed without its extension: "proj1" would be written as typed, and 打开项目… (*.json) would
// not list it.
void TestFormPipes::saveDialogsAddTheSuffix() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteNetwork(form);
    form.show();
    QTemporaryDir folder;
    // Must be created before the click, which does not return until the dialog closes. The
    // dialog's own event loop keeps the answering timer running meanwhile.
    DialogAnswers answers;
    answers.fileName = folder.filePath(typed);
    form.findChild<QPushButton*>(button)->click();
    QCOMPARE(answers.fileDialogs, 1);
    // The folder must hold exactly this file, so one written under the bare name, or left beside
    // it, fails the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(QFileInfo(folder.filePath(written)).size() > 0);
}

void TestFormPipes::closeAsksOnlyAfterChanges_data() {
    // These phrases are read by the test through whole-string, prefix and suffix comparisons, so a
    // new row has to follow the same wording.
    QTest::addColumn<QString>("before"); // what was done to the worksheet
    QTest::addColumn<QString>("button"); // the answer; empty: no question expected
    QTest::addColumn<bool>("closed");

    QTest::newRow("never edited") << ""
                                  << "" << true;
    QTest::newRow("network opened") << "open network"
                                    << "" << true;
    QTest::newRow("project saved") << "edit, save"
                                   << "" << true;
    QTest::newRow("edited, 取消") << "edit"
                                  << "ButtonCancel" << false;
    QTest::newRow("edited, 不保存") << "edit"
                                    << "ButtonDiscard" << true;
    QTest::newRow("edited, 保存 to a new file") << "edit"
                                                << "ButtonSave" << true;
    QTest::newRow("edited, 保存, file dialog cancelled") << "edit, no file"
                                                         << "ButtonSave" << false;
    QTest::newRow("network opened, a cell edited, 取消") << "open network, edit"
                                                         << "ButtonCancel" << false;
    QTest::newRow("P changed, 取消") << "change P"
                                     << "ButtonCancel" << false;
}

// Closing with changes not in a project file asks; 保存 without a file yet asks for one.
void TestFormPipes::closeAsksOnlyAfterChanges() {
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(bool, closed);
    QTemporaryDir folder;
    QFile network(folder.filePath("network.csv"));
    QVERIFY(network.open(QIODevice::WriteOnly));
    network.write(QString(Network).replace(u'\t', u',').toUtf8());
    network.close();
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    // Typed for every row, also for "never edited", where the table stays empty: P and the series
    // alone must not bring up the question.
    setText(form, "EditP", "3");
    setText(form, "EditSeries", "300,400,500,600,800,1000");
    // Both "open network" rows read the file; every other row that is not empty pastes the same
    // network, "change P" included.
    if (before.startsWith("open network"))
        form.openNetwork(network.fileName());
    else if (!before.isEmpty())
        pasteNetwork(form);
    if (before == u"open network")
        QVERIFY(!form.isModified());
    // The suffix test catches "open network, edit", the prefix test "edit", "edit, save" and
    // "edit, no file".
    if (before.endsWith("edit") || before.startsWith("edit"))
        QVERIFY(
            form.model().setData(form.model().index(0, int(PipeInputColumn::LengthM)), "125", Qt::EditRole));
    if (before == u"change P")
        setText(form, "EditP", "5");
    if (before == u"edit, save")
        form.saveProject(folder.filePath("saved.json"));
    form.show();
    DialogAnswers answers;
    answers.button = button;
    // Left empty for "edit, no file", which makes DialogAnswers cancel the file dialog.
    if (before != u"edit, no file")
        answers.fileName = folder.filePath("closing");
    // close() returns false when the window refuses to close, as it must after 取消 and after a
    // cancelled file dialog, where nothing has been saved.
    QCOMPARE(form.close(), closed);
    QCOMPARE(answers.question, button.isEmpty() ? QString() : QStringLiteral("保存对管渠表的修改吗？"));
    QCOMPARE(form.isVisible(), !closed);
    // 保存 opens one file dialog, whether it is then accepted or cancelled. The other answers open
    // none.
    QCOMPARE(answers.fileDialogs, button == u"ButtonSave" ? 1 : 0);
    // "closing" was typed without an extension, so this also checks that the suffix is added on
    // the way out.
    QCOMPARE(QFileInfo::exists(folder.filePath("closing.json")),
             button == u"ButtonSave" && before != u"edit, no file");
    if (closed)
        return;
    QVERIFY(form.isModified()); // still there to be saved
    QCOMPARE(form.model().rowCount(), 4);
}

// A worksheet opened from a project is saved back to it, no file dialog, the edit in it.
void TestFormPipes::closeSavesToTheProjectsFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("project.json");
    {
        // The first window lives in its own block and is gone before the second opens the project,
        // so the file is all they share.
        TFormPipes first(m_catalogue);
        first.choose("测试省", "测试市", 0);
        pasteNetwork(first);
        first.saveProject(path);
    }
    TFormPipes form(m_catalogue);
    form.openProject(path);
    // Opening fills the table and the fields, and none of that may count as a change.
    QVERIFY(!form.isModified());
    form.show();
    QVERIFY(form.model().setData(form.model().index(0, int(PipeInputColumn::LengthM)), "125", Qt::EditRole));
    // fileName stays empty, so a file dialog appearing by mistake would be cancelled and the close
    // refused.
    DialogAnswers answers;
    answers.button = QStringLiteral("ButtonSave");
    QVERIFY(form.close());
    QCOMPARE(answers.question, QStringLiteral("保存对管渠表的修改吗？"));
    QCOMPARE(answers.fileDialogs, 0);
    // Read back by a third window: the length was 120 before the edit, so 125 proves that the file
    // was rewritten.
    TFormPipes reopened(m_catalogue);
    reopened.openProject(path);
    QCOMPARE(reopened.model().rows()[0][int(PipeInputColumn::LengthM)], QStringLiteral("125"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFormPipes)
#include "tst_formpipes.moc"
