#include "fakeformulacatalogue.h"
#include "fitchart.h"
#include "residualheattable.h"
#include "shenzhendata.h"
#include "tformfit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The fit window as a designer uses it: paste a table, fit or check, read the figures, save the formula.
class TestFormFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pastedTableFitsAsTheCommandLineDoes();
    void singleFitsOfferEachFormulaToSave();
    void checkShowsTheFiguresWithoutSaving();
    void malformedTableSaysWhatIsWrong();

private:
    void pasteAndClick(TFormFit& window, const QString& text, const char* buttonName);
    static QStringList rowTexts(const QTableWidget* table, int row);
    FakeFormulaCatalogue m_catalogue;
};

void TestFormFit::init() {
    m_catalogue = FakeFormulaCatalogue();
    const TFormulaObject official = shenzhenSingleFormula(QStringLiteral("深圳（中部流域和水系）"), 5);
    m_catalogue.add("广东", "深圳（中部）", 4369, official.a1, official.c, official.b, official.n, "P=5",
                    "P=5");
}

void TestFormFit::pasteAndClick(TFormFit& window, const QString& text, const char* buttonName) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonPaste"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(buttonName), Qt::LeftButton);
}

QStringList TestFormFit::rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

void TestFormFit::pastedTableFitsAsTheCommandLineDoes() {
    TFormFit window(m_catalogue);
    window.show();
    const QString text = wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）")));
    pasteAndClick(window, text, "ButtonFit");

    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 1);
    const QStringList shown = rowTexts(formulas, 0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("中部.tsv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QProcess cli;
    cli.start(QStringLiteral(PLUVANE_CALC_PATH), {"fit", "--table", path, "--unit", "H", "--format", "json"});
    QVERIFY(cli.waitForFinished(30000));
    const QJsonObject formula =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object()["formulas"].toArray().at(0).toObject();
    QCOMPARE(shown.mid(0, 4), (QStringList{formula["a1"].toString(), formula["c"].toString(),
                                           formula["b"].toString(), formula["n"].toString()}));
    QCOMPARE(window.findChild<QLabel*>("LabelFigures")->text(),
             QStringLiteral("拟合 总公式：") + formula["figures"].toObject()["summary"].toString());

    auto* residuals = window.findChild<ResidualHeatTable*>("TableResiduals");
    QCOMPARE(residuals->rowCount(), 8);
    QCOMPARE(residuals->columnCount(), 11);
    QCOMPARE(residuals->verticalHeaderItem(7)->text(), QStringLiteral("P=100"));
    QCOMPARE(window.findChild<FitChart*>("ChartFit")->chart()->series().size(), 16);

    QSignalSpy saved(&window, &TFormFit::saveRequested);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    const auto record = saved.at(0).at(0).value<TFormulaObject>();
    QCOMPARE(record.Formula_Type, 4369);
    QCOMPARE(record.a1, formula["a1"].toString());
    QVERIFY(record.A_source.contains(QStringLiteral("相对均方根误差")));
}

void TestFormFit::singleFitsOfferEachFormulaToSave() {
    TFormFit window(m_catalogue);
    auto* form = window.findChild<QComboBox*>("ComboForm");
    form->setCurrentIndex(form->findData(int(FitForm::Single)));
    pasteAndClick(window, wideText(shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）"))),
                  "ButtonFit");
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 8);
    formulas->selectRow(3);
    QSignalSpy saved(&window, &TFormFit::saveRequested);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    const auto record = saved.at(0).at(0).value<TFormulaObject>();
    QCOMPARE(record.A_condition, QStringLiteral("P=10"));
    QVERIFY(record.A_source.contains(QStringLiteral("P=10年的单一重现期公式")));
}

void TestFormFit::checkShowsTheFiguresWithoutSaving() {
    TFormFit window(m_catalogue);
    window.choose("广东", "深圳（中部）", 0);
    FitTable table = shenzhenDepthTable(QStringLiteral("深圳（中部流域和水系）"));
    std::vector<FitPoint> five;
    for (const FitPoint& point : table.points) {
        if (point.P == 5)
            five.push_back(point);
    }
    table.points = five;
    pasteAndClick(window, wideText(table), "ButtonCheck");
    auto* formulas = window.findChild<QTableWidget*>("TableFormulas");
    QCOMPARE(formulas->rowCount(), 1);
    const FitFigures figures = window.shown().rows.front().figures;
    QVERIFY(figures.rmsRelativePercent < 0.5);
    const TFormulaObject official = shenzhenSingleFormula(QStringLiteral("深圳（中部流域和水系）"), 5);
    QCOMPARE(rowTexts(formulas, 0).mid(0, 4), (QStringList{official.a1, official.c, official.b, official.n}));
    QCOMPARE(rowTexts(formulas, 0).value(5), fixedText(figures.rmsRelativePercent, 2));
    QVERIFY(!window.findChild<QPushButton*>("ButtonSave")->isEnabled());
}

void TestFormFit::malformedTableSaysWhatIsWrong() {
    TFormFit window(m_catalogue);
    pasteAndClick(window, QStringLiteral("P\t5\t10\n2\t11.4\t-3\n"), "ButtonFit");
    QCOMPARE(window.findChild<QLabel*>("LabelStatus")->text(),
             QStringLiteral("第2行第3列的数值应为正数：-3"));
    QCOMPARE(window.findChild<QTableWidget*>("TableFormulas")->rowCount(), 0);
    QVERIFY(!window.findChild<QPushButton*>("ButtonSave")->isEnabled());
    QCOMPARE(window.findChild<QPlainTextEdit*>("EditTable")->toPlainText(),
             QStringLiteral("P\t5\t10\n2\t11.4\t-3\n"));
}

QTEST_MAIN(TestFormFit)
#include "tst_formfit.moc"
