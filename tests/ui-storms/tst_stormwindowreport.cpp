/*
 * Runs one export of the design storm window from the button click to the written file, then asks
 * the window for its report document and looks into that. The click must leave a PDF and no
 * message. The document's blocks are searched for a figure and four tables, and the third table is
 * held against the model shown on screen.
 */
#include "fakeformulacatalogue.h"
#include "reportdialoganswers.h"
#include "ui/storms/tformdesignstorm.h"

#include <QTableView>
#include <QTemporaryDir>

// 导出计算书… of the design storm window: the file written, the blocks the window's table, the checks.
class TestStormWindowReport : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheStormShown();
};

void TestStormWindowReport::exportWritesTheStormShown() {
    FakeFormulaCatalogue fake;
    fake.add("北京", "北京", 4369, "2001", "0.811", "8", "0.711", "经典");
    TFormDesignStorm window(fake);
    window.show();
    window.choose("北京", "北京", 0);
    QVERIFY(window.storm().has_value());
    QTemporaryDir folder;
    // Filled before the click, which takes the project and path from here and leaves the proposed
    // name and messages here.
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路雨水工程");
    answers.path = folder.filePath("雨型.pdf");
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonExportReport"), Qt::LeftButton);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    QCOMPARE(fileStart(answers.path, 5), QByteArray("%PDF-"));
    QVERIFY(answers.proposedName.endsWith(QStringLiteral("设计暴雨雨型计算书.pdf")));

    const ReportDocument document = window.reportDocument({});
    // Points into document.blocks, so the document has to outlive this list and stay unchanged.
    QList<const ReportTable*> tables;
    bool figure = false;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == ReportBlock::Kind::Table)
            tables << &block.table;
        figure = figure || block.kind == ReportBlock::Kind::Figure;
    }
    QVERIFY(figure);
    QCOMPARE(tables.size(), 4); // parameters, summary, blocks, checks
    const ReportTable& blocks = *tables[2];
    const QAbstractItemModel* shown = window.findChild<QTableView*>("TableStorm")->model();
    QCOMPARE(blocks.rows.size(), shown->rowCount());
    for (int row = 0; row < shown->rowCount(); ++row) {
        // The first three columns are left out; from column 3 on, report and window must show the
        // same text, not merely close numbers.
        for (int column = 3; column < shown->columnCount(); ++column)
            QCOMPARE(blocks.rows[row][column], shown->index(row, column).data().toString());
    }
    for (const QStringList& check : tables[3]->rows)
        QCOMPARE(check.last(), QStringLiteral("通过"));
}

QTEST_MAIN(TestStormWindowReport)
#include "tst_stormwindowreport.moc"
