/*
 * Exports a SWMM model from the pipe window and checks the file, the dialog's behaviour and the
 * background run. Pressing the export button blocks while a modal dialog is open, so the helpers
 * that answer are made before the click: SwmmDialogAnswer works from a timer that fires inside the
 * dialog's own event loop, and DialogAnswers supplies file names and records questions. The tests
 * then read what the helpers have noted. The last test calls the export methods directly, without
 * a dialog, and compares the worker's file with one written at once.
 */
#include "fakeformulacatalogue.h"
#include "pipedialoganswers.h"
#include "ui/common/backgroundrun.h"
#include "ui/pipes/tformpipes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// 导出SWMM模型 in the window "雨水管渠计算表": the dialog's choices as typed, the file the command line
// writes for the same network and options, and a choice that cannot be used kept in the dialog with its
// fault.
class TestFormPipesSwmm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void windowWritesTheCommandLinesFile();
    void badChoiceStaysInTheDialog();
    void withoutResultsNothingIsAsked();
    void refusedNetworkIsSaidFirst();
    void exportRunsOnAWorker();

private:
    void pasteNetwork(TFormPipes& form);
    FakeFormulaCatalogue m_catalogue;
};

namespace {
// Each segment has ground levels at both ends, unlike the network refusedNetworkIsSaidFirst
// pastes; only A gives an invert.
const QString ElevationNetwork = QStringLiteral(
    "id\tto\tarea_ha\tpsi\tlength_m\tslope\tground_up\tground_down\tinvert_up\tn\tt1_min\tdiameter_mm\n"
    "A\tC\t1.0\t0.6\t100\t0.004\t20.0\t19.6\t18.5\t0.013\t10\t500\n"
    "B\tC\t0.8\t0.6\t80\t0.005\t20.2\t19.6\t\t0.013\t10\t500\n"
    "C\tD\t0.5\t0.6\t120\t0.003\t19.6\t19.3\t\t0.013\t\t800\n"
    "D\tE\t0.3\t0.6\t100\t0.004\t19.3\t18.5\t\t0.013\t\t800\n"
    "E\t\t0.2\t0.6\t80\t0.005\t18.5\t18.2\t\t0.013\t\t1000\n");

// Types into the SWMM dialog as a person would, then presses 确定; `fault` gets what the dialog showed.
class SwmmDialogAnswer : public QObject {
public:
    QMap<QString, QString> texts; // edit name → text
    QMap<QString, int> combos;    // combo name → index
    bool cancelAfterFault = false;
    QString fault;
    bool seen = false;
    QString shownT; // EditSwmmT as the dialog opened

    // Polling starts at once and goes on until the object is destroyed, so its lifetime decides
    // which dialogs it answers.
    SwmmDialogAnswer() {
        connect(&m_poll, &QTimer::timeout, this, &SwmmDialogAnswer::answer);
        m_poll.start(10);
    }

private:
    // Works over two ticks. The first that finds the dialog fills it in and presses 确定; if the
    // choice is accepted the dialog closes and there is nothing more to do. If a later tick still
    // finds it open, the choice was refused: the fault is read and the dialog rejected, which lets
    // the blocked click() of the test return.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // Other modal windows, such as a file dialog or a message box, are left alone.
        if (!modal || modal->objectName() != u"DialogSwmm")
            return;
        if (seen) { // pressed once, still open: the fault is shown
            fault = modal->findChild<QLabel*>("LabelSwmmFault")->text();
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        seen = true;
        shownT = modal->findChild<QLineEdit*>("EditSwmmT")->text();
        // QMap goes through the names in sorted order, not in the order a test lists them, and all
        // combos are set before the first edit is typed into.
        for (auto it = combos.cbegin(); it != combos.cend(); ++it)
            modal->findChild<QComboBox*>(it.key())->setCurrentIndex(it.value());
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            auto* edit = modal->findChild<QLineEdit*>(it.key());
            // keyClicks types at the cursor and replaces only what is selected; without this, a
            // typed 90 would join the 120 already in the edit.
            edit->selectAll();
            QTest::keyClicks(edit, it.value());
        }
        modal->findChild<QPushButton*>("ButtonSwmmOk")->click();
    }
    QTimer m_poll;
};
} // namespace

void TestFormPipesSwmm::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
}

void TestFormPipesSwmm::pasteNetwork(TFormPipes& form) {
    form.choose("测试省", "测试市", 0);
    QApplication::clipboard()->setText(ElevationNetwork);
    form.findChild<QPushButton*>("ButtonPaste")->click();
    form.findChild<QLineEdit*>("EditP")->setText("3");
    form.findChild<QLineEdit*>("EditMinCover")->setText("0.7");
    form.findChild<QLineEdit*>("EditSeries")->setText("300,400,500,600,800,1000");
    // Called once all inputs are in, so a test can read view() on return.
    form.compute();
}

void TestFormPipesSwmm::windowWritesTheCommandLinesFile() {
    TFormPipes form(m_catalogue);
    pasteNetwork(form);
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QTemporaryDir folder;
    // Held by pointer so that it can be destroyed before the second export. Still alive, it would
    // have `seen` set and would reject that dialog on its next tick, perhaps before `again` had
    // typed anything.
    auto swmm = std::make_unique<SwmmDialogAnswer>();
    // Index 1 in these lists stands for what the command line below calls blocks, kinwave and
    // green-ampt.
    swmm->combos = {{"ComboSwmmStorm", 1}, {"ComboSwmmRouting", 1}, {"ComboSwmmInfiltration", 1}};
    // The 6 for EditSwmmKsat is the middle number of the command line's 100,6,0.25. The other two
    // are not typed, so the window has to come up with 100 and 0.25 by itself for the files to
    // agree.
    swmm->texts = {{"EditSwmmT", "90"},
                   {"EditSwmmDt", "3"},
                   {"EditSwmmStep", "20"},
                   {"EditSwmmImperv", "70"},
                   {"EditSwmmKsat", "6"}};
    DialogAnswers answers;
    answers.fileName = folder.filePath("window"); // typed without the extension
    form.findChild<QPushButton*>("ButtonExportSwmm")->click();
    QVERIFY(swmm->seen);
    QCOMPARE(swmm->shownT, QStringLiteral("120"));
    swmm.reset();
    QFile window(folder.filePath("window.inp"));
    QVERIFY(window.open(QIODevice::ReadOnly));

    QFile network(folder.filePath("network.csv"));
    QVERIFY(network.open(QIODevice::WriteOnly));
    network.write(QString(ElevationNetwork).replace(u'\t', u',').toUtf8());
    network.close();
    QProcess cli;
    // The formula goes in as the numbers init() gave the catalogue, and its title is taken from
    // the form so that the label is the same on both sides.
    cli.start(PLUVANE_CALC_PATH, {"pipes",
                                  "--input",
                                  network.fileName(),
                                  "--type",
                                  "4369",
                                  "--a1",
                                  "2011",
                                  "--c",
                                  "0.811",
                                  "--b",
                                  "8",
                                  "--n",
                                  "0.711",
                                  "--title",
                                  form.view()->formulaLabel,
                                  "--P",
                                  "3",
                                  "--series",
                                  "300,400,500,600,800,1000",
                                  "--min-cover",
                                  "0.7",
                                  "--swmm",
                                  folder.filePath("cli.inp"),
                                  "--storm",
                                  "blocks",
                                  "--T",
                                  "90",
                                  "--dt",
                                  "3",
                                  "--swmm-step",
                                  "20",
                                  "--swmm-routing",
                                  "kinwave",
                                  "--swmm-imperv",
                                  "70",
                                  "--swmm-infiltration",
                                  "green-ampt",
                                  "--swmm-green-ampt",
                                  "100,6,0.25"});
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QFile fromCli(folder.filePath("cli.inp"));
    QVERIFY(fromCli.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(fromCli.readAll()).split(u'\n');
    const QStringList actual = QString::fromUtf8(window.readAll()).split(u'\n');
    // The common lines come first: a difference is then reported with the two lines themselves,
    // where comparing the sizes first would give only two counts.
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());

    // The next export offers the choice made.
    SwmmDialogAnswer again;
    // The x is refused as a number, so this export ends in the helper's reject() and gets no
    // further than the dialog.
    again.texts = {{"EditSwmmR", "x"}};
    form.findChild<QPushButton*>("ButtonExportSwmm")->click();
    QCOMPARE(again.shownT, QStringLiteral("90"));
    QCOMPARE(again.fault, QStringLiteral("雨峰位置系数r不是数值：x"));
}

void TestFormPipesSwmm::badChoiceStaysInTheDialog() {
    TFormPipes form(m_catalogue);
    pasteNetwork(form);
    SwmmDialogAnswer swmm;
    swmm.texts = {{"EditSwmmStep", "400"}};
    DialogAnswers answers; // a file dialog would be answered with no name: none must open
    form.findChild<QPushButton*>("ButtonExportSwmm")->click();
    QCOMPARE(swmm.fault, QStringLiteral("演算步长（不大于湿期步长）应在 0.1～60 s之间：400"));
    QCOMPARE(answers.fileDialogs, 0);
}

void TestFormPipesSwmm::withoutResultsNothingIsAsked() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    SwmmDialogAnswer swmm;
    DialogAnswers answers;
    answers.button = QStringLiteral("ok");
    // Started before the click, which does not return while a message box is open. It accepts a
    // message box that is still up after 200 ms, so the test does not wait on it.
    QTimer::singleShot(200, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    form.findChild<QPushButton*>("ButtonExportSwmm")->click();
    QVERIFY(answers.question.startsWith(QStringLiteral("没有计算结果")));
    QVERIFY(!swmm.seen);
}

// Seen under Xvfb: a network without elevations was refused only after the dialog and the file's name.
void TestFormPipesSwmm::refusedNetworkIsSaidFirst() {
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    QApplication::clipboard()->setText(QStringLiteral("id\tto\tarea_ha\tpsi\tlength_m\tslope\tn\tt1_min\n"
                                                      "A\t\t1\t0.6\t100\t0.004\t0.013\t10\n"));
    form.findChild<QPushButton*>("ButtonPaste")->click();
    form.findChild<QLineEdit*>("EditP")->setText("3");
    form.findChild<QLineEdit*>("EditSeries")->setText("300,400,500");
    form.compute();
    // The sheet can be computed without ground levels; the refusal below comes from the export
    // alone.
    QVERIFY(form.view().has_value());
    SwmmDialogAnswer swmm;
    DialogAnswers answers;
    QTimer::singleShot(200, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    form.findChild<QPushButton*>("ButtonExportSwmm")->click();
    QVERIFY2(answers.question.startsWith(QStringLiteral("管段 A：没有起端地面标高")),
             qPrintable(answers.question));
    QVERIFY(!swmm.seen);
    QCOMPARE(answers.fileDialogs, 0);
}

// The model of a large network is made and written on a worker (as one above the window's limit is):
// the file is the one made at once, appears whole once the run is back, and not at all when cancelled.
void TestFormPipesSwmm::exportRunsOnAWorker() {
    TFormPipes form(m_catalogue);
    pasteNetwork(form);
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QTemporaryDir folder;
    const PipeSwmmChoice choice;
    form.exportSwmm(folder.filePath("at-once.inp"), choice);
    // With a limit of 0 even these five segments go to the worker, and the pause makes the run
    // last long enough to be observed. Both are set before the run starts and still hold for the
    // cancelled run below.
    form.swmmRun().setInlineLimit(0);
    form.swmmRun().setStepPauseForTests(300000);
    const QString path = folder.filePath("worker.inp");
    form.exportSwmmInBackground(path, choice);
    QVERIFY(form.swmmRun().isRunning());
    QVERIFY(!QFile::exists(path));
    auto* panel = form.findChild<QWidget*>("PanelSwmmProgress");
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isHidden(), 5000); // the form is not shown: its panel's own state
    QCOMPARE(panel->findChild<QLabel*>("LabelRun")->text(), QStringLiteral("正在导出SWMM模型…"));
    // The sheet may be edited meanwhile: the export goes on with the sheet it was asked for.
    form.findChild<QLineEdit*>("EditP")->setText("5");
    QVERIFY(form.swmmRun().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!form.swmmRun().isRunning(), 10000);
    QFile written(path), atOnce(folder.filePath("at-once.inp"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(atOnce.open(QIODevice::ReadOnly));
    // P became 5 during the run, while at-once.inp was written at P 3, so equal bytes also show
    // that the worker kept the sheet it was started with.
    QCOMPARE(written.readAll(), atOnce.readAll());

    const QString cancelled = folder.filePath("cancelled.inp");
    form.exportSwmmInBackground(cancelled, choice);
    QVERIFY(form.swmmRun().isRunning());
    form.swmmRun().cancel();
    // Gives a worker that was still inside a step time to come back, so that a file written late
    // would be found here.
    QTest::qWait(1000);
    QVERIFY(!QFile::exists(cancelled));
    // The two are at-once.inp and worker.inp.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2); // nor a temporary file left
}

QTEST_MAIN(TestFormPipesSwmm)
#include "tst_formpipesswmm.moc"
