/*
 * Runs the report export of the main window from the menu action to the PDF on disk, then compares
 * the report's contents with the memo. The dialogs are answered from values set beforehand. Since
 * PDF text is hard to read back, the numbers are taken from the window's report document, whose
 * last block is the result table.
 */
#include "reportdialoganswers.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QAction>
#include <QPlainTextEdit>

// 文件 > 导出计算书... of the main window: the file written, q and Q as the memo's report gives them.
class TestMainWindowReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerFontSubstitutions();
        m_catalogueHome = std::make_unique<WindowWorld>();
        m_catalogue = m_catalogueHome->buildCatalogue(fixtureCatalogue());
        QVERIFY(!m_catalogue.isEmpty());
    }
    void cleanupTestCase() { m_catalogueHome.reset(); }

    void exportWritesTheCalculationShown() {
        WindowWorld world;
        const std::unique_ptr<TFormStormCalc> window = world.createWindow(m_catalogue);
        QVERIFY(!window->startupFailed());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        QTRY_VERIFY(!memoLines(*window).isEmpty());
        const QString memo = memoLines(*window).join(u'\n');

        QTemporaryDir folder;
        // The answers must be set before the action is triggered, as the file and messages are
        // checked straight after it returns.
        ReportDialogAnswers answers;
        answers.project = QStringLiteral("滨河路雨水工程");
        answers.path = folder.filePath("计算书.pdf");
        window->findChild<QAction*>("menu_ExportReport")->trigger();
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
        QCOMPARE(fileStart(answers.path, 5), QByteArray("%PDF-"));
        QVERIFY(answers.proposedName.startsWith(QStringLiteral("北京 北京")));

        const ReportDocument document = window->reportDocument({});
        const ReportBlock& results = document.blocks.last();
        QCOMPARE(results.kind, ReportBlock::Kind::Table);
        // value(0) gives an empty row if the table has none, so the size check fails instead of an
        // index running out of range.
        const QStringList cells = results.table.rows.value(0);
        QCOMPARE(cells.size(), 2);
        QVERIFY2(memo.contains(cells[0]), qPrintable(cells[0]));
        QVERIFY2(memo.contains(QStringLiteral("=%1(L/s)").arg(cells[1])), qPrintable(cells[1]));
        QCOMPARE(memoLines(*window).join(u'\n'), memo); // the memo is left as it was
    }

private:
    std::unique_ptr<WindowWorld> m_catalogueHome;
    QString m_catalogue;
};

QTEST_MAIN(TestMainWindowReport)
#include "tst_mainwindowreport.moc"
