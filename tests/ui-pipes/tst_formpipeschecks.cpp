/*
 * Fills the check inputs of the pipe window through widgets found by object name and holds the
 * resulting table against the rows the command line prints for the same network and options. Both
 * sides get one network: pasted with tabs into the window, passed with commas to the command line.
 * The same form is then saved and opened in a second one, and last it loses one input, so each
 * stage depends on the state the one before has left.
 */
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"
#include "fakeformulacatalogue.h"
#include "pipecli.h"
#include "pipedialoganswers.h"
#include "ui/pipes/tformpipes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The window's P guidance, 内涝 and redevelopment checks, driven through their controls.
class TestFormPipesChecks : public QObject {
    Q_OBJECT

private slots:
    void checksGiveTheCommandLinesNumbers();

private:
    void setText(TFormPipes& form, const char* name, const QString& text);
};

// QVERIFY returns from this helper only: a missing edit is recorded as a failure, and the calling
// test runs on to its next statement.
void TestFormPipesChecks::setText(TFormPipes& form, const char* name, const QString& text) {
    auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY(edit);
    edit->setText(text);
}

// The check inputs of the window give the check columns of pluvane-calc, cell for cell.
void TestFormPipesChecks::checksGiveTheCommandLinesNumbers() {
    FakeFormulaCatalogue catalogue;
    catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
    TFormPipes form(catalogue);
    form.resize(1366, 768);
    form.choose("测试省", "测试市", 0);
    QApplication::clipboard()->setText(Network);
    form.findChild<QPushButton*>("ButtonPaste")->click();
    setText(form, "EditP", "3");
    setText(form, "EditSeries", "300,400,500,600,800,1000");
    auto* city = form.findChild<QComboBox*>("ComboCityClass");
    auto* area = form.findChild<QComboBox*>("ComboAreaType");
    QVERIFY(city && area);
    // On a list that is not editable, setCurrentText changes nothing when no item has exactly this
    // text, so both names must be spelled as the window lists them.
    city->setCurrentText(QStringLiteral("大城市"));
    area->setCurrentText(QStringLiteral("中心城区"));
    const QString help = form.findChild<QLabel*>("LabelCityClassHelp")->text();
    QVERIFY(help.contains(QStringLiteral("100 万人以上")));
    QVERIFY(help.contains(QStringLiteral("中心城区雨水管渠设计重现期 2~5 年（表4.1.3）")));
    QVERIFY(help.contains(QStringLiteral("内涝防治设计重现期 30~50 年（表4.1.4）")));
    setText(form, "EditFloodP", "50");
    setText(form, "EditFloodPsiRaise", "20");
    setText(form, "EditPsiBefore", "0.55");
    QVERIFY2(form.view().has_value() && form.view()->checks.has_value(), qPrintable(form.failure()));

    const QList<QStringList> lines = cliPipeRows(
        QString(Network).replace(u'\t', u','),
        {"--P", "3", "--series", "300,400,500,600,800,1000", "--city-class", "大城市", "--area-type",
         "中心城区", "--flood-P", "50", "--flood-psi-raise", "20", "--psi-before", "0.55"});
    // One title row and the four segments of the network.
    QCOMPARE(lines.size(), 5);
    auto* table = form.findChild<QTableWidget*>("TableChecks");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4);
    // The titles left after the ordinary result columns are those of the checks. The table puts
    // the segment's id in front of them, so check column c stands at c + 1 there and at
    // PipeResultColumnCount + c in the command line's row.
    const QStringList cliTitles = lines.first().mid(PipeResultColumnCount);
    QCOMPARE(table->columnCount(), cliTitles.size() + 1);
    for (int c = 0; c < cliTitles.size(); ++c)
        QCOMPARE(table->horizontalHeaderItem(c + 1)->text(), cliTitles[c]);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(table->item(row, 0)->text(), lines[row + 1].value(0));
        for (int c = 0; c < cliTitles.size(); ++c)
            QCOMPARE(table->item(row, c + 1)->text(), lines[row + 1].value(PipeResultColumnCount + c));
    }
    // The choices go with the project and come back as they were, computing the same checks.
    QTemporaryDir folder;
    form.saveProject(folder.filePath("checks.pluvane-pipes"));
    TFormPipes opened(catalogue);
    opened.openProject(folder.filePath("checks.pluvane-pipes"));
    QVERIFY2(opened.view().has_value() && opened.view()->checks.has_value(), qPrintable(opened.failure()));
    QCOMPARE(opened.findChild<QComboBox*>("ComboCityClass")->currentText(), QStringLiteral("大城市"));
    QCOMPARE(opened.findChild<QLineEdit*>("EditFloodPsiRaise")->text(), QStringLiteral("20"));
    // Filling the controls from the file must not count as an edit.
    QVERIFY(!opened.isModified());
    // Compared before the edit further down, which leaves `form` with a view that has no checks.
    const PipeChecks& saved = *form.view()->checks;
    const PipeChecks& read = *opened.view()->checks;
    QCOMPARE(read.notes, saved.notes);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(pipeCheckRow(read, row), pipeCheckRow(saved, row));

    // A check the user left half-chosen is said in the panel; the sheet stays computed.
    setText(form, "EditFloodPsiRaise", "");
    QVERIFY(form.view().has_value());
    QVERIFY(!form.view()->checks.has_value());
    QVERIFY(form.findChild<QPlainTextEdit*>("TextCheckNotes")
                ->toPlainText()
                .startsWith(QStringLiteral("未校核")));
}

QTEST_MAIN(TestFormPipesChecks)
#include "tst_formpipeschecks.moc"
