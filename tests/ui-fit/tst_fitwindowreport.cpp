#include "calc/fit/modulesheetreader.h"
#include "calc/fit/modulesolver.h"
#include "fakeformulacatalogue.h"
#include "reportdialoganswers.h"
#include "ui/fit/tformfit.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

// 导出计算书… of the fit window: offered once a table is fitted, the file written, the fitted formula stated
// with its coefficients as the window shows them.
class TestFitWindowReport : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheFitShown();
};

void TestFitWindowReport::exportWritesTheFitShown() {
    FakeFormulaCatalogue fake;
    ModuleSolver solver{{QStringLiteral(MODULE_FOLDER)}};
    ModuleSheetReader sheets{{QStringLiteral(MODULE_FOLDER)}};
    TFormFit window(fake, solver, sheets);
    window.show();
    auto* exportReport = window.findChild<QPushButton*>("ButtonExportReport");
    QVERIFY(exportReport);
    QVERIFY(!exportReport->isEnabled()); // nothing fitted yet
    window.findChild<QPlainTextEdit*>("EditTable")
        ->setPlainText("P,5,10,20,40\n2,10,14,19,25\n5,12,17,23,30\n");
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonFit"), Qt::LeftButton);
    QCOMPARE(window.shown().rows.size(), std::size_t(1));
    QVERIFY(exportReport->isEnabled());

    QTemporaryDir folder;
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路雨水工程");
    answers.path = folder.filePath("拟合.docx");
    QTest::mouseClick(exportReport, Qt::LeftButton);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    QCOMPARE(fileStart(answers.path, 2), QByteArray("PK"));

    const ReportDocument document = window.reportDocument({});
    const FitShown::Row& row = window.shown().rows[0];
    bool stated = false;
    bool coefficients = false;
    for (const ReportBlock& block : document.blocks) {
        stated = stated || (block.kind == ReportBlock::Kind::Formula && block.text.contains(row.display));
        if (block.kind == ReportBlock::Kind::Table && block.table.columns.value(1).title == u"a1")
            coefficients = block.table.rows.value(0).mid(1, 4) == row.coefficients;
    }
    QVERIFY(stated);
    QVERIFY(coefficients);

    // An edited table makes the fit outdated: nothing to export until it is fitted again.
    window.findChild<QPlainTextEdit*>("EditTable")->appendPlainText("10,14,20,27,35");
    QVERIFY(!exportReport->isEnabled());
}

QTEST_MAIN(TestFitWindowReport)
#include "tst_fitwindowreport.moc"
