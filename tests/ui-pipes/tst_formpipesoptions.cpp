/*
 * Runs one small network with fixed diameters through the window and the command line under two
 * sets of elevation and flow options, and compares their result cells as text. A drop worked by
 * hand is checked as well, so an error shared by both sides would still show there. Separate tests
 * cover the diameter series: it is kept in a settings file from one form to the next, and the
 * example series enters the sheet only when its button is pressed.
 */
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"
#include "fakeformulacatalogue.h"
#include "pipecli.h"
#include "ui/pipes/pipeprofilechart.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The window's elevation and flow-rule choices against the command line, and the series it keeps.
class TestFormPipesOptions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each starts with a
    // catalogue of one formula.
    void init();
    void windowAndCommandLineAgree_data();
    void windowAndCommandLineAgree();
    void seriesIsRemembered();
    void presetIsOfferedNotUsed();

private:
    FakeFormulaCatalogue m_catalogue;
};

namespace {
// Two heads, A with its invert, B from the minimum cover; D drops to keep its cover.
const QString FiveSegments =
    QStringLiteral("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,diameter_mm,n,t1_min\n"
                   "A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,500,0.013,10\n"
                   "B,C,0.8,0.6,80,0.005,20.2,19.6,,500,0.013,10\n"
                   "C,D,0.5,0.6,120,0.003,19.6,19.3,,800,0.013,\n"
                   "D,E,0.3,0.6,100,0.004,19.3,18.5,,800,0.013,\n"
                   "E,,0.2,0.6,80,0.005,18.5,18.2,,1000,0.013,\n");

void setText(TFormPipes& form, const char* name, const QString& text) {
    form.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
}

QString cellText(TFormPipes& form, int row, PipeResultColumn column) {
    // The model shows the input columns first and then the results from AreaHa on, so AreaHa
    // itself falls on index PipeInputColumnCount. A column before AreaHa would land among the
    // inputs.
    const int col = PipeInputColumnCount + int(column) - int(PipeResultColumn::AreaHa);
    return form.model().data(form.model().index(row, col), Qt::DisplayRole).toString();
}

// No diameter series is needed here, because each of the five rows brings its own diameter_mm.
void pasteFiveSegments(TFormPipes& form) {
    QApplication::clipboard()->setText(QString(FiveSegments).replace(u',', u'\t'));
    form.findChild<QPushButton*>("ButtonPaste")->click();
    setText(form, "EditP", "3");
}
} // namespace

void TestFormPipesOptions::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
}

void TestFormPipesOptions::windowAndCommandLineAgree_data() {
    QTest::addColumn<QString>("matching");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<QString>("dropAtD"); // worked by hand
    // A ends at 18.5 - 100 x 0.004 = 18.1 with its crown at 18.6, so C, 0.8 m in diameter, runs
    // from 17.8 to 17.44. D needs 0.7 m of cover where the ground is at 18.5: its invert there is
    // 17.0, hence 17.4 at its upper end, 0.04 below the end of C.
    QTest::newRow("crown") << "crown" << true << "0.040";
    QTest::newRow("water surface, no carrying") << "water" << false << "0.242";
}

void TestFormPipesOptions::windowAndCommandLineAgree() {
    QFETCH(QString, matching);
    QFETCH(bool, carry);
    QFETCH(QString, dropAtD);
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    pasteFiveSegments(form);
    form.findChild<QComboBox*>("ComboMatching")->setCurrentIndex(matching == u"water" ? 1 : 0);
    setText(form, "EditMinCover", "0.7");
    setText(form, "EditMaxDepth", "1.8");
    form.findChild<QCheckBox*>("CheckCarryUpstream")->setChecked(carry);
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QCOMPARE(cellText(form, 3, PipeResultColumn::Drop), dropAtD);
    // The profile draws the carried inverts: main path A → C → D → E, its invert line ending at E's 16.4.
    auto* chart = form.findChild<PipeProfileChart*>("ChartProfile");
    // The invert line has to be the last series of the chart; its name is checked next because the
    // cast verifies nothing.
    const auto* invert = static_cast<QLineSeries*>(chart->chart()->series().last());
    QCOMPARE(invert->name(), QStringLiteral("管内底"));
    // Two ends for each of the four segments on the path; B is not on it.
    QCOMPARE(invert->count(), 8);
    // For its cover E starts at 18.5 - 0.7 - 1.0 = 16.8 and falls 80 x 0.005 = 0.4, in both data
    // rows.
    QVERIFY(std::abs(invert->points().last().y() - 16.4) < 1e-9);

    const QList<QStringList> lines =
        cliPipeRows(FiveSegments, {"--P", "3", "--matching", matching, "--min-cover", "0.7", "--max-depth",
                                   "1.8", "--carry-upstream", carry ? "on" : "off"});
    QCOMPARE(lines.size(), 6);
    for (int row = 0; row < 5; ++row) {
        for (int c = int(PipeResultColumn::AreaHa); c < PipeResultColumnCount; ++c)
            QCOMPARE(cellText(form, row, PipeResultColumn(c)), lines[row + 1].value(c));
    }
}

void TestFormPipesOptions::seriesIsRemembered() {
    QTemporaryDir folder;
    const QString settings = folder.filePath("options.ini");
    {
        TFormPipes form(m_catalogue);
        form.rememberSeriesIn(settings);
        auto* series = form.findChild<QLineEdit*>("EditSeries");
        QCOMPARE(series->text(), QString()); // nothing kept yet, nothing filled in
        series->setText("300,500,700");
        // setText does not emit editingFinished, as pressing Enter in the edit would, so the
        // signal is sent by hand.
        emit series->editingFinished();
    }
    TFormPipes next(m_catalogue);
    next.rememberSeriesIn(settings);
    QCOMPARE(next.findChild<QLineEdit*>("EditSeries")->text(), QStringLiteral("300,500,700"));
    QVERIFY(!next.isModified());
}

void TestFormPipesOptions::presetIsOfferedNotUsed() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    // The row has no diameter column, so the sheet needs a series to choose from.
    QApplication::clipboard()->setText(QStringLiteral("id\tto\tarea_ha\tpsi\tlength_m\tslope\tn\tt1_min\n"
                                                      "1\t\t1.0\t0.5\t120\t0.004\t0.013\t10\n"));
    form.findChild<QPushButton*>("ButtonPaste")->click();
    setText(form, "EditP", "3");
    QVERIFY(!form.view().has_value());
    QVERIFY2(form.failure().contains(QStringLiteral("需要管径系列")), qPrintable(form.failure()));
    auto* preset = form.findChild<QPushButton*>("ButtonSeriesPreset");
    QCOMPARE(preset->text(), QStringLiteral("使用示例管径系列"));
    QVERIFY(preset->toolTip().contains(QStringLiteral("不是规范规定的系列")));
    preset->click();
    QCOMPARE(form.findChild<QLineEdit*>("EditSeries")->text(), QStringLiteral("300,400,500,600,800,1000"));
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
}

QTEST_MAIN(TestFormPipesOptions)
#include "tst_formpipesoptions.moc"
