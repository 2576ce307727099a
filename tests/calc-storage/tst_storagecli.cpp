/*
 * Runs the built command-line program with its storage command and holds its output against
 * numbers obtained another way. For text, JSON and CSV the reference is engineResult, which
 * computes the same formula and storm inside the test; for a catchment taken from a pipe network
 * it is the JSON of the program's own pipes command. initTestCase has to write the network file
 * before the segment test can use it. Refusals are compared by their exact error text, exit code
 * and empty standard output.
 */
#include "calc/storage/storageoutput.h"
#include "calc/storms/designstorm.h"
#include "programrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc storage: the engine's numbers, a worksheet segment as the catchment, refusals.
class TestStorageCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textIsTheEnginesText();
    void jsonAndCsvHoldTheNumbers();
    void segmentOfTheWorksheet();
    void refusals_data();
    void refusals();

private:
    // Deleted together with the test object, so the network file and the .docx stay on disk
    // through all the program runs.
    QTemporaryDir m_folder;
    QString m_network;
};

namespace {
// engineResult repeats these values and those of Storm in its own code, and the tests repeat
// Catchment in their designs. Change both sides together, or the comparisons fail.
const QStringList Inline{"--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"};
const QStringList Catchment{"--F-ha", "10", "--psi", "0.6", "--tc", "15", "--Q-out", "500"};
const QStringList Storm{"--P", "2,5", "--T", "120", "--dt", "5", "--r", "0.4"};

ProgramOutcome run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), QStringList{"storage"} + arguments);
}

// Rebuilds in this process what the program should arrive at from Inline and Storm. The title, the
// method name and the notes in their order count as much as the numbers, because the text test
// compares the whole output.
StorageResult engineResult(const StorageDesign& design) {
    TFormulaObject f;
    f.Formula_Type = 4369;
    f.a1 = QStringLiteral("2011");
    f.c = QStringLiteral("0.811");
    f.b = QStringLiteral("8");
    f.n = QStringLiteral("0.711");
    // The Chicago method is fixed here while Storm passes no method option, so this also pins the
    // program's default.
    const DesignStorm storm =
        buildDesignStorm(IntensitySource(selectionOfFormula(f, QStringLiteral("自定义"))),
                         {{2, 5}, 120, 5, 0.4, StormMethod::Chicago});
    StorageStorm s;
    s.label = storm.label;
    s.method = methodName(storm.settings.method);
    s.T = 120;
    s.dt = 5;
    s.r = 0.4;
    s.notes << QStringLiteral("雨峰位置系数r：用户给定。") << storm.conversion.noteText();
    for (const StormSeries& series : storm.series)
        s.rains << StorageRain{series.P, series.depths, series.totalDepth};
    return computeStorage(s, design);
}
} // namespace

void TestStorageCli::initTestCase() {
    QVERIFY(m_folder.isValid());
    QFile file(m_folder.filePath("network.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A and B drain into C, and C into D, so the areas down to C add up to 2.0 + 1.5 + 1.0 = 4.5
    // ha. D has no area of its own but a given diameter of 700 mm. The rows are flushed to disk
    // when file goes out of scope, before a program run reads them.
    file.write("id,to,area_ha,psi,surfaces,length_m,slope,n,t1_min,diameter_mm,psi_before\n"
               "A,C,2.0,0.6,,120,0.004,0.013,10,,0.3\n"
               "B,C,1.5,0.7,,90,0.005,0.013,8,,0.3\n"
               "C,D,1.0,0.5,,150,0.003,0.013,,,0.3\n"
               "D,,,,,100,0.02,0.013,,700,0.3\n");
    m_network = file.fileName();
}

void TestStorageCli::textIsTheEnginesText() {
    const ProgramOutcome outcome =
        run(Inline + Storm + Catchment + QStringList{"--empty-flow", "100", "--old-separate", "6,1.2"});
    // Compared first, so that a refused run shows the program's own message in the test log.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    StorageDesign design;
    design.catchment = {10, 0.6, 15};
    design.outflowLs = 500;
    design.outflowNote = QStringLiteral("用户给定");
    design.emptyFlowLs = 100;
    design.oldSeparate = OldSeparateInputs{6, 1.2};
    QCOMPARE(outcome.out, storageText(engineResult(design)));
}

void TestStorageCli::jsonAndCsvHoldTheNumbers() {
    StorageDesign design;
    design.catchment = {10, 0.6, 15};
    design.outflowLs = 500;
    const StorageResult expected = engineResult(design);
    const ProgramOutcome json = run(Inline + Storm + Catchment + QStringList{"--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonArray series = QJsonDocument::fromJson(json.out.toUtf8()).object().value("series").toArray();
    QCOMPARE(series.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject s = series[i].toObject();
        // QCOMPARE on doubles allows a relative difference of about 1e-12, so the JSON has to
        // carry nearly full precision; a volume rounded to three decimals, as in the CSV, would
        // generally fail.
        QCOMPARE(s.value("volume").toDouble(), expected.series[i].shaving.volumeM3);
        QCOMPARE(s.value("fullestTime").toDouble(), expected.series[i].shaving.fullestMin);
        QCOMPARE(s.value("inflow").toArray().size(), qsizetype(expected.series[i].inflow.size()));
    }
    const QString docx = m_folder.filePath("storage.docx");
    QCOMPARE(run(Inline + Storm + Catchment + QStringList{"--docx", docx}).exitCode, 0);
    // A file that was never written has size 0, so this catches that as well; the contents are not
    // read.
    QVERIFY(QFile(docx).size() > 1000);
    const ProgramOutcome csv = run(Inline + Storm + Catchment + QStringList{"--format", "csv"});
    QCOMPARE(csv.exitCode, 0);
    QVERIFY(!csv.out.startsWith(QChar(0xfeff)));
    QVERIFY(csv.out.contains(QStringLiteral("时间(min),进流(L/s),出流(L/s),存水(m³)")));
    QVERIFY(csv.out.contains(QString::number(expected.series[1].shaving.volumeM3, 'f', 3)));
}

// The segment's accumulated F and ψ, its t as tc; the limit from a pipe's full capacity or the flow before.
void TestStorageCli::segmentOfTheWorksheet() {
    // The worksheet has its own return period, 3, apart from the storm's 2 and 5. Period and pipe
    // series must match those of the pipes run below, or the reference t and capacity may belong
    // to a different sheet.
    const QStringList pipes{"--pipes",   m_network, "--segment",      "C",
                            "--pipes-P", "3",       "--pipes-series", "300,400,500,600,800,1000"};
    const ProgramOutcome sheet = runProgram(QStringLiteral(PLUVANE_CALC_PATH),
                                            QStringList{"pipes", "--input", m_network, "--P", "3", "--series",
                                                        "300,400,500,600,800,1000", "--format", "json"} +
                                                Inline);
    QCOMPARE(sheet.exitCode, 0);
    QJsonObject segmentC;
    QJsonObject segmentD;
    for (const QJsonValue value :
         QJsonDocument::fromJson(sheet.out.toUtf8()).object().value("segments").toArray()) {
        if (value.toObject().value("id").toString() == u"C")
            segmentC = value.toObject();
        if (value.toObject().value("id").toString() == u"D")
            segmentD = value.toObject();
    }
    // A segment that wasn't found leaves an empty object, whose values all read as 0, and the
    // comparisons below would then be made against zeros.
    QVERIFY(!segmentC.isEmpty());
    const ProgramOutcome outcome =
        run(Inline + Storm + pipes + QStringList{"--Q-out-pipe", "D", "--format", "json"});
    QCOMPARE(outcome.err, QString());
    const QJsonObject root = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
    QCOMPARE(root.value("F").toDouble(), segmentC.value("area_ha").toDouble());
    QCOMPARE(root.value("psi").toDouble(), segmentC.value("psi").toDouble());
    QCOMPARE(root.value("tc").toDouble(), segmentC.value("t_min").toDouble());
    QCOMPARE(root.value("outflowLimit").toDouble(), segmentD.value("capacity_ls").toDouble());
    QVERIFY(root.value("methodLines").toArray().at(3).toString().contains(QStringLiteral("管段 C 出口")));

    // Only the origin of the limit is checked here, by its wording; the flow itself is not
    // compared.
    const ProgramOutcome before = run(Inline + Storm + pipes + QStringList{"--Q-out-before", "C"});
    QCOMPARE(before.exitCode, 0);
    QVERIFY2(before.out.contains(QStringLiteral("管段 C 改建前的峰值流量")), qPrintable(before.out));
}

void TestStorageCli::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Exit code 2 stands for arguments that are missing or can't be read, 1 for numbers that were
    // read but that the calculation refuses. The texts of code 1 are the engine's own with a line
    // break added.
    QTest::newRow("no catchment") << QStringList{"--Q-out", "5"} << 2
                                  << "命令 storage 需要 --F-ha、--psi、--tc，或 --pipes 与 --segment\n";
    QTest::newRow("no limit")
        << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "10"} << 2
        << "出流限值应由 --Q-out（L/s）、--Q-out-pipe 管段 或 --Q-out-before 管段 之一给出\n";
    QTest::newRow("tc 0") << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "0", "--Q-out", "5"} << 1
                          << "集水时间tc应大于 0：0\n";
    QTest::newRow("limit 0") << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "10", "--Q-out", "0"} << 1
                             << "出流限值Q应大于 0：0\n";
    // No --T is passed, so the 120 minutes in the message are the program's default duration.
    QTest::newRow("storm shorter than tc")
        << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "200", "--Q-out", "5"} << 1
        << "降雨历时T = 120 分钟短于集水时间tc = 200 分钟：调蓄计算的降雨历时应不短于tc\n";
    QTest::newRow("old estimate with a number short")
        << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "10", "--Q-out", "5", "--old-separate", "6"}
        << 2 << "--old-separate 应为 D,β：6\n";
    QTest::newRow("decimal comma") << QStringList{"--F-ha", "1", "--psi", "0,5", "--tc", "10", "--Q-out", "5"}
                                   << 2 << "--psi 应为数值：0,5（小数点应为“.”，不用逗号）\n";
    QTest::newRow("full-width digits")
        << QStringList{"--F-ha", QStringLiteral("１０"), "--psi", "0.5", "--tc", "10", "--Q-out", "5"} << 2
        << QStringLiteral("--F-ha 应为数值：１０（数字应为半角）\n");
    QTest::newRow("a unit typed") << QStringList{"--F-ha", "1",  "--psi",   "0.5",
                                                 "--tc",   "10", "--Q-out", "500L/s"}
                                  << 2 << "--Q-out 应为数值：500L/s（只填数字，不带单位）\n";
    // 1e400 exceeds the largest double, about 1.8e308. It has to be refused as unreadable and must
    // not reach the calculation as infinity.
    QTest::newRow("beyond the double range")
        << QStringList{"--F-ha", "1e400", "--psi", "0.5", "--tc", "10", "--Q-out", "5"} << 2
        << "--F-ha 应为数值：1e400\n";
    QTest::newRow("pipe limit without a network")
        << QStringList{"--F-ha", "1", "--psi", "0.5", "--tc", "10", "--Q-out-pipe", "D"} << 2
        << "--Q-out-pipe 与 --Q-out-before 需要 --pipes 管网文件\n";
}

void TestStorageCli::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ProgramOutcome outcome = run(Inline + arguments);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.exitCode, exitCode);
    // A refused run must print nothing here, so that a redirected output never holds part of a
    // result.
    QCOMPARE(outcome.out, QString());
}

QTEST_GUILESS_MAIN(TestStorageCli)
#include "tst_storagecli.moc"
