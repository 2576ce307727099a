#include "tst_tableswindow.h"

#include "ui/common/backgroundrun.h"
#include "ui/common/formulachooser.h"
#include "ui/tables/tformintensitytable.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {
QString countList(int first, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i);
    return items.join(u',');
}

void enterList(QWidget& window, const char* name, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

// 100 P × 1000 t: the window stays live, shows how far it is, stops on 取消 and computes the next input.
void TestTablesWindow::longTableShowsProgressAndCancels() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "乙市", 0);
    QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    window.choose("省", "丙市", 0);
    window.run().setStepPauseForTests(2000); // long however fast the engine: some seconds
    auto* table = child<QTableView>(window, "TableViewIntensity");
    const QRect tableBefore(table->mapTo(&window, QPoint()), table->size());
    enterList(window, "EditPeriods", countList(1, 100));
    enterList(window, "EditDurations", countList(1, 1000));
    QVERIFY(window.run().isRunning());

    auto* panel = child<QWidget>(window, "PanelProgress");
    auto* bar = child<QProgressBar>(window, "ProgressBarRun");
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
    // The panel has its place kept: appearing, it moves nothing the user is looking at or clicking.
    QTest::qWait(50);
    QCOMPARE(QRect(table->mapTo(&window, QPoint()), table->size()), tableBefore);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 5000);
    QVERIFY(window.run().isRunning());
    // Meanwhile the window takes input: a click on 取消 is answered at once.
    QTest::mouseClick(child<QPushButton>(window, "ButtonCancelRun"), Qt::LeftButton);
    QVERIFY(!window.run().isRunning());
    QVERIFY(panel->isHidden());
    QVERIFY(window.inputFault().startsWith(QStringLiteral("已取消计算")));
    QCOMPARE(window.model().rowCount(), 0); // the table of the earlier inputs is not left on show
    QVERIFY(window.comparison().tables.isEmpty());

    // Edited on: the new table is the run's.
    window.run().setStepPauseForTests(0);
    enterList(window, "EditPeriods", QStringLiteral("2,5"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 20000);
    QVERIFY(window.inputFault().isEmpty());
    QCOMPARE(window.model().rowCount(), 1000);
    QCOMPARE(window.model().columnCount(), 3);
    const IntensitySource source(selectionOfCity(m_catalogue, "省", "丙市", 0));
    QCOMPARE(window.model().index(9, 2).data(Qt::EditRole).toDouble(), *source.at(5, 10).q);
    QCOMPARE(window.comparison().tables.size(), 2);
}

// A run started for one input and overtaken by an edit is dropped, whatever it finishes with.
void TestTablesWindow::olderTableNeverReplacesANewerOne() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "乙市", 0);
    enterList(window, "EditDurations", countList(1, 1000));
    enterList(window, "EditPeriods", countList(1, 100));
    QVERIFY(window.run().isRunning());
    const quint64 large = window.run().generation();
    enterList(window, "EditPeriods", QStringLiteral("3")); // small: at once
    QVERIFY(window.run().generation() > large);
    QCOMPARE(window.model().columnCount(), 2);
    QTest::qWait(1500);
    QCOMPARE(window.model().columnCount(), 2);
    QCOMPARE(window.model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("P=3年"));
}

// 甲市 holds to T≤120: 3 P × 1000 t marks most cells; the note counts them and 详细… lists each.
void TestTablesWindow::longNotesAreSummarised() {
    TFormIntensityTable window(m_catalogue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.choose("省", "甲市", 0);
    enterList(window, "EditPeriods", QStringLiteral("1,2,5"));
    enterList(window, "EditDurations", countList(1, 1000));
    QTRY_VERIFY_WITH_TIMEOUT(!window.run().isRunning(), 20000);
    const QString notes = child<QLabel>(window, "LabelNotes")->text();
    QVERIFY2(notes.size() < 2000, qPrintable(notes.left(300)));
    QVERIFY2(notes.contains(QStringLiteral("共 2640 格，P=1～5年（3 列）的 t=121～1000分钟（880 行）")),
             qPrintable(notes));
    auto* detail = child<QPushButton>(window, "ButtonNotesDetail");
    QVERIFY(detail->isVisible());
    QTest::mouseClick(detail, Qt::LeftButton);
    auto* text = window.findChild<QPlainTextEdit*>("TextNotesDetail");
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    // Every cell the notes are about, one a line, and the same as the notes exported.
    const TableLayout& layout = window.model().layout();
    qsizetype cells = 0;
    for (const QString& note : layout.notes)
        cells += note.count(QStringLiteral("、")) + 1;
    QCOMPARE(text->document()->blockCount(), layout.notes.size() + cells);
    text->close();
}
