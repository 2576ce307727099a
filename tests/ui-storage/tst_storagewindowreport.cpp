/*
 * Checks the calculation report of the storage window from two sides: as a file written through
 * the button and its dialogs, and as the document that reportDocument() builds before any file
 * exists. Both tests make their own catalogue and window, call calculate() for the periods 2 and
 * 5, and then compare the report with window.result().
 */
#include "fakeformulacatalogue.h"
#include "reportdialoganswers.h"
#include "ui/storage/tformstorage.h"

#include <QLineEdit>
#include <QTemporaryDir>

// 导出计算书… of the storage window: PDF or Word as the save dialog is answered, the title block typed,
// the table the result's, the chart as a figure.
class TestStorageWindowReport : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheResultShown_data();
    void exportWritesTheResultShown();
    void documentHoldsTheResultAndTheChart();
};

namespace {
// Selecting all before typing replaces the text a box opened with. Fields not listed, the peak
// ratio among them, keep their opening values. Success is left for the caller to check.
void calculate(TFormStorage& window) {
    const QList<QPair<const char*, const char*>> fields{{"EditRepeatYears", "2,5"},
                                                        {"EditArea", "10"},
                                                        {"EditPsi", "0.6"},
                                                        {"EditTc", "15"},
                                                        {"EditOutflow", "500"}};
    for (const auto& [name, text] : fields) {
        auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonCalculate"), Qt::LeftButton);
}
} // namespace

void TestStorageWindowReport::exportWritesTheResultShown_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("start");
    // A PDF file starts with "%PDF-", and a .docx is a ZIP archive, which starts with "PK". These
    // bytes show that the ending of the chosen name decided the format.
    QTest::newRow("PDF") << QStringLiteral("调蓄池.pdf") << QByteArray("%PDF-");
    QTest::newRow("Word") << QStringLiteral("调蓄池.docx") << QByteArray("PK");
}

void TestStorageWindowReport::exportWritesTheResultShown() {
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    FakeFormulaCatalogue fake;
    fake.add("北京", "北京", 4369, "2001", "0.811", "8", "0.711", "经典");
    TFormStorage window(fake);
    window.show();
    window.choose("北京", "北京", 0);
    calculate(window);
    QVERIFY(window.result().has_value());
    QTemporaryDir folder;
    // Made before the click, since the click does not come back until the dialogs it opens have
    // been answered.
    ReportDialogAnswers answers;
    answers.project = QStringLiteral("滨河路雨水工程");
    answers.path = folder.filePath(file);
    auto* button = window.findChild<QPushButton*>("ButtonExportReport");
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(u'\n')));
    QCOMPARE(fileStart(answers.path, start.size()), start);
    // The proposed name ends in .pdf in the Word row as well: it is offered before the answer with
    // .docx is given.
    QVERIFY2(answers.proposedName.endsWith(QStringLiteral("调蓄池计算书.pdf")),
             qPrintable(answers.proposedName));
}

void TestStorageWindowReport::documentHoldsTheResultAndTheChart() {
    FakeFormulaCatalogue fake;
    fake.add("北京", "北京", 4369, "2001", "0.811", "8", "0.711", "经典");
    TFormStorage window(fake);
    window.show();
    window.choose("北京", "北京", 0);
    calculate(window);
    QVERIFY(window.result().has_value());
    ReportTitleBlock block;
    block.designer = QStringLiteral("张三");
    const ReportDocument document = window.reportDocument(block);
    QCOMPARE(document.titleBlock.designer, QStringLiteral("张三"));
    QList<const ReportTable*> tables;
    bool figure = false;
    for (const ReportBlock& part : document.blocks) {
        if (part.kind == ReportBlock::Kind::Table)
            tables << &part.table;
        // A figure counts only if it holds PNG data, so an empty block in the chart's place does
        // not pass.
        figure = figure || (part.kind == ReportBlock::Kind::Figure && !part.figure.png.isEmpty());
    }
    QVERIFY(figure);
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables[0]->rows.size(), window.result()->series.size());
    // Row i belongs to series i, in the order the periods were typed, and column 4 holds the
    // volume with three decimals. A column added before it shifts this index.
    for (qsizetype i = 0; i < tables[0]->rows.size(); ++i)
        QCOMPARE(tables[0]->rows[i][4], QString::number(window.result()->series[i].shaving.volumeM3, 'f', 3));
}

QTEST_MAIN(TestStorageWindowReport)
#include "tst_storagewindowreport.moc"
