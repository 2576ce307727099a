/*
 * Runs exportReportWithDialog from the title block to the finished file, with a
 * ReportDialogAnswers object in the user's place. A test sets the answers before the call, because
 * the call blocks in its dialogs, and afterwards reads back what was offered and which messages
 * appeared. The export calls the document builder it is given only when both title block and file
 * are settled, and returns the path written, or an empty string when cancelled or failed.
 */
#include "reportdialoganswers.h"
#include "ui/common/reportexport.h"

#include "core/error.h"

#include <QTemporaryDir>

// The 计算书 export every window shares: the title block asked once and offered again, PDF or Word by the
// name, nothing written when cancelled, a failure named.
class TestReportExport : public QObject {
    Q_OBJECT

private slots:
    void writesPdfOrWordAndRemembersTheTitleBlock_data();
    void writesPdfOrWordAndRemembersTheTitleBlock();
    void cancelledWritesNothing();
    void failureIsNamedAndLeavesNoFile();
    void longWriteShowsProgressAndCancels();
    void titleBlockKeptForTheNextRun();
};

namespace {
// The smallest document with a heading and a table. The table has to stay the last block, since
// longWriteShowsProgressAndCancels takes the last block and enlarges its table.
ReportDocument sample(const ReportTitleBlock& block) {
    ReportDocument document;
    document.title = QStringLiteral("测试计算书");
    document.titleBlock = block;
    document.addHeading(QStringLiteral("计算结果"));
    ReportTable table;
    table.columns = {{QStringLiteral("q"), QStringLiteral("L/(s·ha)"), ReportAlign::Right, 3}};
    table.rows = {{QStringLiteral("318.872")}};
    document.addTable(table);
    return document;
}
} // namespace

void TestReportExport::writesPdfOrWordAndRemembersTheTitleBlock_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    // The first bytes tell the format apart whatever the file is called: a PDF starts with
    // "%PDF-", and a .docx is a zip archive, which starts with "PK".
    QTest::newRow("pdf") << QStringLiteral("计算书.pdf") << QByteArray("%PDF-");
    QTest::newRow("word") << QStringLiteral("计算书.docx") << QByteArray("PK");
    QTest::newRow("no extension: the chosen type, PDF") << QStringLiteral("计算书") << QByteArray("%PDF-");
}

void TestReportExport::writesPdfOrWordAndRemembersTheTitleBlock() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QWidget window;
    window.show();
    QTemporaryDir folder;
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路雨水工程");
    answers.path = folder.filePath(name);
    // Filled by the builder below, to show which title block the export hands over.
    ReportTitleBlock used;
    const QString written = exportReportWithDialog(
        &window, QStringLiteral("北京 北京"), QStringLiteral("计算书"), [&](const ReportTitleBlock& block) {
            used = block;
            return sample(block);
        });
    // Checked first, so that a failed export reports its own message instead of an empty path.
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    // The same for all three rows: the name is proposed from label and report name, with the PDF
    // suffix, before the user's answer is known.
    QCOMPARE(answers.proposedName, QStringLiteral("北京 北京 计算书.pdf"));
    QVERIFY(!written.isEmpty());
    // Reads the returned path, not answers.path: in the row without extension the file on disk has
    // a longer name than the one answered.
    QCOMPARE(fileStart(written, int(start.size())), start);
    QCOMPARE(used.project, QStringLiteral("滨河路雨水工程"));
    QVERIFY(!used.date.isEmpty()); // today's, offered

    // Offered again, the next time and in any window under the same outermost one.
    QWidget other(&window, Qt::Window);
    // Cleared, so that the project expected below can only come from the block remembered at the
    // first export.
    answers.project.clear();
    answers.path = folder.filePath("second.pdf");
    exportReportWithDialog(&other, {}, QStringLiteral("计算书"), sample);
    QCOMPARE(answers.offeredProject, QStringLiteral("滨河路雨水工程"));
    QVERIFY(QFile::exists(folder.filePath("second.pdf")));
}

void TestReportExport::cancelledWritesNothing() {
    QWidget window;
    window.show();
    QTemporaryDir folder;
    // Counts the builder's calls; it must still be zero after both cancelled exports.
    int built = 0;
    const auto build = [&](const ReportTitleBlock& block) {
        ++built;
        return sample(block);
    };
    ReportDialogAnswers answers;
    answers.cancelTitle = true;
    answers.path = folder.filePath("a.pdf");
    QVERIFY(exportReportWithDialog(&window, {}, QStringLiteral("计算书"), build).isEmpty());
    answers.cancelTitle = false;
    answers.path.clear(); // the save dialog cancelled
    QVERIFY(exportReportWithDialog(&window, {}, QStringLiteral("计算书"), build).isEmpty());
    QCOMPARE(built, 0);
    // The whole folder is looked at, not just a.pdf, so a partly written file under another name
    // would show up too.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestReportExport::failureIsNamedAndLeavesNoFile() {
    QWidget window;
    window.show();
    QTemporaryDir folder;
    ReportDialogAnswers answers;
    answers.path = folder.filePath("a.pdf");
    const QString written =
        exportReportWithDialog(&window, {}, QStringLiteral("计算书"), [](const ReportTitleBlock&) {
            // The return after the throw is never reached, but it gives the lambda its return
            // type; without it that would be void and the lambda could not serve as a builder.
            throw Error(QStringLiteral("没有可导出的表格"));
            return ReportDocument();
        });
    QVERIFY(written.isEmpty());
    // The text of the Error reaches the user unchanged, in a single message.
    QCOMPARE(answers.messages, QStringList{QStringLiteral("没有可导出的表格")});
    QVERIFY(!QFile::exists(folder.filePath("a.pdf")));
    // A folder that is not there: the file is named.
    answers.messages.clear();
    // Here the builder succeeds and the writing fails, the other way an export can go wrong.
    answers.path = folder.filePath("没有的文件夹/a.pdf");
    QVERIFY(exportReportWithDialog(&window, {}, QStringLiteral("计算书"), sample).isEmpty());
    QCOMPARE(answers.messages.size(), 1);
}

// Some 40 pages: typeset for seconds on a thread of its own, the window's events going on; 取消 stops it
// between pages and the old file stays.
void TestReportExport::longWriteShowsProgressAndCancels() {
    QWidget window;
    window.show();
    QTemporaryDir folder;
    const QString path = folder.filePath("长.pdf");
    // The old content is what the last check looks for: a cancelled export must not have emptied
    // or replaced the file.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const auto longDocument = [](const ReportTitleBlock& block) {
        ReportDocument document = sample(block);
        ReportTable& table = document.blocks.last().table;
        // Nine copies of sample's only column. With 1500 rows of nine cells, such as "7.000" in
        // row 7, the table holds some 13500 cells, enough for the progress dialog to appear and be
        // cancelled.
        table.columns = QList<ReportColumn>(9, table.columns.first());
        for (int row = 0; row < 1500; ++row)
            table.rows << QStringList(9, QString::number(row, 'f', 3));
        return document;
    };
    ReportDialogAnswers answers;
    answers.path = path;
    answers.cancelProgress = true;
    QVERIFY(exportReportWithDialog(&window, {}, QStringLiteral("计算书"), longDocument).isEmpty());
    // An empty path alone could also mean a failure before typesetting; this shows that the export
    // got as far as its progress dialog.
    QVERIFY(answers.progressShown);
    // Only the save dialog's own question, whether to replace the old file.
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages[0].contains(QStringLiteral("长.pdf")), qPrintable(answers.messages[0]));
    QCOMPARE(fileStart(path, 3), QByteArray("old"));
}

// Kept in options.ini: the next run's windows offer it, all but the date, which is the day's.
void TestReportExport::titleBlockKeptForTheNextRun() {
    QTemporaryDir folder;
    const QString settings = folder.filePath("options.ini");
    {
        // This window is gone at the end of the block, so what the second one offers has to come
        // from the settings file.
        QWidget window;
        window.show();
        // Named before the export, so that the title block entered there is also written to the
        // file.
        ReportTitleBlocks::of(&window).rememberIn(settings);
        ReportDialogAnswers answers;
        answers.project = QStringLiteral("滨河路雨水工程");
        answers.path = folder.filePath("a.pdf");
        QVERIFY(!exportReportWithDialog(&window, {}, QStringLiteral("计算书"), sample).isEmpty());
    }
    QWidget nextRun;
    // The same call reads the file as well: last() has the project at once, without an export in
    // this run.
    ReportTitleBlocks::of(&nextRun).rememberIn(settings);
    QCOMPARE(ReportTitleBlocks::of(&nextRun).last().project, QStringLiteral("滨河路雨水工程"));
    // Only the stored block lacks a date; the dialog still offers today's, as the first test
    // checks.
    QVERIFY(ReportTitleBlocks::of(&nextRun).last().date.isEmpty());
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
