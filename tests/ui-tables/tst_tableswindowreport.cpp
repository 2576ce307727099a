/*
 * Presses the export button of a tables window fed by a one-formula fake catalogue and checks the
 * outcome. With readable inputs a file must appear and the report's blocks must agree with the
 * window's model; with an unreadable period list there must be one message and no file. Both tests
 * create the ReportDialogAnswers before the click, because it holds the path for the file and
 * collects the messages.
 */
#include "fakeformulacatalogue.h"
#include "reportdialoganswers.h"
#include "ui/tables/tformintensitytable.h"

#include <QLineEdit>
#include <QTemporaryDir>

// 导出计算书… of the tables window: the file written, its table the window's cells, its formula stated.
class TestTablesWindowReport : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheTablesShown();
    void refusedWhileTheInputsDoNotRead();
};

namespace {
FakeFormulaCatalogue catalogue() {
    FakeFormulaCatalogue fake;
    fake.add("省", "甲市", 4369, "2011", "0.811", "8", "0.711", "甲 t≤120", "T≤120");
    // The source text is set on the stored entry itself; index 0 is the formula just added, the
    // same one the tests choose.
    fake.entries["省"]["甲市"][0].A_source = QStringLiteral("甲市暴雨强度公式");
    return fake;
}
} // namespace

void TestTablesWindowReport::exportWritesTheTablesShown() {
    FakeFormulaCatalogue fake = catalogue();
    TFormIntensityTable window(fake);
    window.show();
    window.choose("省", "甲市", 0);
    QTemporaryDir folder;
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路雨水工程");
    answers.path = folder.filePath("强度表.docx");
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonExportReport"), Qt::LeftButton);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    // A .docx is a ZIP archive and those begin with "PK", so two bytes are enough to tell the kind
    // of file.
    QCOMPARE(fileStart(answers.path, 2), QByteArray("PK"));

    // The content is checked on the document the window builds, not by unpacking the file. It must
    // outlive `results`, which points into its blocks.
    const ReportDocument document = window.reportDocument({});
    const ReportBlock* results = nullptr;
    QStringList formulas;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == ReportBlock::Kind::Table && !results)
            results = &block;
        if (block.kind == ReportBlock::Kind::Formula)
            formulas << block.text;
    }
    QVERIFY(results);
    // value(0) yields an empty string when there is no formula block, so the check fails with a
    // message instead of reading out of range.
    QVERIFY2(formulas.value(0).startsWith(QStringLiteral("公式：q=2011")), qPrintable(formulas.join(u'\n')));
    const IntensityTableModel& model = window.model();
    QCOMPARE(results->table.rows.size(), model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 1; column < model.columnCount(); ++column) {
            QString cell = results->table.rows[row][column];
            // Asterisks in the report's cells are left out of the comparison with the model's
            // display text.
            cell.remove(u'*');
            QCOMPARE(cell, model.index(row, column).data().toString());
        }
    }
    QVERIFY(document.blocks.size() > 3);
    QVERIFY(std::any_of(document.blocks.cbegin(), document.blocks.cend(),
                        [](const ReportBlock& block) { return block.kind == ReportBlock::Kind::Figure; }));
}

void TestTablesWindowReport::refusedWhileTheInputsDoNotRead() {
    FakeFormulaCatalogue fake = catalogue();
    TFormIntensityTable window(fake);
    window.show();
    window.choose("省", "甲市", 0);
    auto* periods = window.findChild<QLineEdit*>("EditPeriods");
    QVERIFY(periods);
    // The second item is no number. setText() does not emit editingFinished, hence the signal by
    // hand.
    periods->setText(QStringLiteral("2,x"));
    emit periods->editingFinished();
    QTemporaryDir folder;
    ReportDialogAnswers answers;
    answers.path = folder.filePath("强度表.pdf");
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonExportReport"), Qt::LeftButton);
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages[0].startsWith(QStringLiteral("未导出：")), qPrintable(answers.messages[0]));
    QVERIFY(!QFile::exists(answers.path));
}

QTEST_MAIN(TestTablesWindowReport)
#include "tst_tableswindowreport.moc"
