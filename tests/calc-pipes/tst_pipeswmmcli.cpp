/*
 * Runs the calculator as a separate program and holds the SWMM model it writes against text built
 * in this process from the engine's own functions. initTestCase, which Qt Test calls first, puts
 * the shared network into a temporary folder, and the later tests name that file as their input.
 * The expected side must describe the same formula, return period, storm and settings as the
 * command line, so a value changed on one side has to change on the other. The refusal rows look
 * at the exit code, the error text and the absence of an output file.
 */
#include "buildsettings.h"
#include "calc/pipes/pipeswmm.h"
#include "programrun.h"
#include "swmmfixture.h"
#include "swmmreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc pipes --swmm: the engine's model to the byte, the rain of `storm --format swmm`, the options'
// refusals, and no file where the network cannot be a model.
class TestPipeSwmmCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileIsTheEnginesModel_data();
    void fileIsTheEnginesModel();
    void rainIsTheStormExport();
    void refusals_data();
    void refusals();

private:
    ProgramOutcome run(const QStringList& arguments) const;
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString readFile(const QString& name) const;

    QTemporaryDir m_folder;
};

namespace {
// The same formula as workedExampleIntensity(): fileIsTheEnginesModel takes the expected formula
// lines and label from there, so a changed coefficient or title here breaks the comparison.
const QStringList InlineFormula{"--type", "4369", "--a1", "2011",  "--c",     "0.811",
                                "--b",    "8",    "--n",  "0.711", "--title", "例题公式"};
// The return period 3 is repeated by hand in swmmStorm(3, …) and in the storm command's own --P,
// since that command is not given this list.
const QStringList Sizing{"--P", "3", "--series", "300,400,500,600,800,1000", "--min-cover", "0.7"};
const QString Version = QString::fromUtf8(BuildSettings::ProgramVersion);
} // namespace

void TestPipeSwmmCli::initTestCase() {
    QVERIFY(m_folder.isValid());
    QFile network(path("network.csv"));
    QVERIFY(network.open(QIODevice::WriteOnly));
    // Flushed and closed when `network` leaves scope, so the program later finds the whole file.
    network.write(SwmmNetworkCsv.toUtf8());
}

ProgramOutcome TestPipeSwmmCli::run(const QStringList& arguments) const {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
}

QString TestPipeSwmmCli::readFile(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestPipeSwmmCli::fileIsTheEnginesModel_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<PipeSwmmSettings>("settings");
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    // No options at all: the program's own defaults must equal a default-constructed
    // PipeSwmmSettings and a Chicago storm of 120 min in 5 min steps.
    QTest::newRow("defaults") << QStringList{} << PipeSwmmSettings() << int(StormMethod::Chicago) << 120.0
                              << 5.0;
    // The values set here and the options in the row below spell the same settings and must be
    // changed together.
    PipeSwmmSettings kinwave;
    kinwave.routing = SwmmRouting::KinematicWave;
    kinwave.routingStepS = 30;
    kinwave.afterRainMin = 30;
    // --swmm-outfall carries both fields: a number such as 17.2 fixes the stage, and the word free
    // is the other form it takes.
    kinwave.fixedOutfall = true;
    kinwave.outfallStage = 17.2;
    kinwave.imperviousPercent = 80;
    kinwave.flowLengthM = 40;
    kinwave.slopePercent = 1;
    kinwave.nImpervious = 0.012;
    kinwave.nPervious = 0.2;
    kinwave.storageImperviousMm = 1.5;
    kinwave.storagePerviousMm = 6;
    kinwave.zeroImperviousPercent = 10;
    kinwave.infiltration = SwmmInfiltrationMethod::GreenAmpt;
    kinwave.greenAmpt = {120, 8, 0.3};
    QTest::newRow("every setting") << QStringList{"--storm",
                                                  "blocks",
                                                  "--T",
                                                  "180",
                                                  "--dt",
                                                  "10",
                                                  "--swmm-routing",
                                                  "kinwave",
                                                  "--swmm-step",
                                                  "30",
                                                  "--swmm-after",
                                                  "30",
                                                  "--swmm-outfall",
                                                  "17.2",
                                                  "--swmm-imperv",
                                                  "80",
                                                  "--swmm-flow-length",
                                                  "40",
                                                  "--swmm-slope",
                                                  "1",
                                                  "--swmm-n-imperv",
                                                  "0.012",
                                                  "--swmm-n-perv",
                                                  "0.2",
                                                  "--swmm-dstore-imperv",
                                                  "1.5",
                                                  "--swmm-dstore-perv",
                                                  "6",
                                                  "--swmm-zero-imperv",
                                                  "10",
                                                  "--swmm-infiltration",
                                                  "green-ampt",
                                                  "--swmm-green-ampt",
                                                  "120,8,0.3"}
                                   << kinwave << int(StormMethod::AlternatingBlocks) << 180.0 << 10.0;
}

void TestPipeSwmmCli::fileIsTheEnginesModel() {
    QFETCH(QStringList, options);
    QFETCH(PipeSwmmSettings, settings);
    QFETCH(int, method);
    QFETCH(double, T);
    QFETCH(double, dt);
    // Both rows write the same model.inp, hence the exit code is checked before the file is read.
    const ProgramOutcome outcome =
        run(QStringList{"pipes", "--input", path("network.csv"), "--project", "例题"} + InlineFormula +
            Sizing + QStringList{"--swmm", path("model.inp")} + options);
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    PipeSheetView view = swmmView();
    view.formulaLines = formulaLinesOf(workedExampleIntensity());
    view.formulaLabel = workedExampleIntensity().selection().label;
    const DesignStorm storm = swmmStorm(3, StormMethod(method), T, dt);
    // The version goes in twice, once with the rainfall and once with the model, and the last
    // argument repeats the --project text.
    QCOMPARE(readFile("model.inp"),
             pipeSwmmText(view, settings, swmmRainfall(storm, Version), Version, "例题"));
}

void TestPipeSwmmCli::rainIsTheStormExport() {
    const QStringList stormOptions{"--T", "90", "--r", "0.35", "--dt", "3"};
    const ProgramOutcome model =
        run(QStringList{"pipes", "--input", path("network.csv")} + InlineFormula + Sizing +
            QStringList{"--swmm", path("rain.inp"), "--storm", "blocks"} + stormOptions);
    QVERIFY2(model.exitCode == 0, qPrintable(model.err));
    const ProgramOutcome storm =
        run(QStringList{"storm", "--format", "swmm", "--P", "3", "--method", "blocks"} + InlineFormula +
            stormOptions);
    QCOMPARE(storm.exitCode, 0);
    const QString text = readFile("rain.inp");
    // The export must stand in the model word for word; the parsed rows below then show that it
    // landed in the right section too.
    QVERIFY(text.contains(storm.out));
    const SwmmInput inp = readSwmmInput(text);
    QCOMPARE(inp.rows("[TIMESERIES]"), readSwmmInput(storm.out).rows("[TIMESERIES]"));
    QCOMPARE(inp.rows("[TIMESERIES]").size(), 31); // 30 blocks of 3 min and the zero at T
}

// Exit code 2 goes with options that are refused, 1 with a network that cannot be turned into a
// model.
void TestPipeSwmmCli::refusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("storm without swmm")
        << QStringList{"--storm", "blocks"} << 2 << QStringLiteral("--storm 只用于 --swmm");
    QTest::newRow("setting without swmm")
        << QStringList{"--swmm-imperv", "50"} << 2 << QStringLiteral("--swmm-imperv 只用于 --swmm");
    QTest::newRow("bad storm") << QStringList{"--swmm", "x.inp", "--storm", "scs"} << 2
                               << QStringLiteral("--storm 应为 chicago 或 blocks");
    QTest::newRow("bad routing") << QStringList{"--swmm", "x.inp", "--swmm-routing", "steady"} << 2
                                 << QStringLiteral("--swmm-routing 应为 dynwave 或 kinwave");
    // --dt 1 makes a wet step of 60 s, so 61 s is one second over.
    QTest::newRow("step above dt") << QStringList{"--swmm", "x.inp", "--dt", "1", "--swmm-step", "61"} << 2
                                   << QStringLiteral("演算步长（不大于湿期步长）应在 0.1～60 s之间：61");
    QTest::newRow("horton count") << QStringList{"--swmm", "x.inp", "--swmm-horton", "1,2"} << 2
                                  << QStringLiteral("--swmm-horton 应为 5 个数值");
    QTest::newRow("horton under green-ampt")
        << QStringList{"--swmm", "x.inp", "--swmm-infiltration", "green-ampt", "--swmm-horton", "1,1,1,1,0"}
        << 2 << QStringLiteral("--swmm-horton 只用于 --swmm-infiltration horton");
    QTest::newRow("bad outfall") << QStringList{"--swmm", "x.inp", "--swmm-outfall", "high"} << 2
                                 << QStringLiteral("--swmm-outfall 应为 free 或固定水位");
    // Fourteen steps of 7 min reach 98 and fifteen 105, so 100 min is no whole number of steps.
    QTest::newRow("T not whole steps")
        << QStringList{"--swmm", "x.inp", "--T", "100", "--dt", "7"} << 2 << QString();
    QTest::newRow("no elevations") << QStringList{"--swmm", "x.inp", "--input", "flat.csv"} << 1
                                   << QStringLiteral("管段 A：没有起端地面标高");
}

void TestPipeSwmmCli::refusals() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFile flat(path("flat.csv"));
    QVERIFY(flat.open(QIODevice::WriteOnly));
    // One complete segment with no `to`, hence an outlet, but without elevation columns.
    flat.write("id,to,area_ha,psi,length_m,slope,n,t1_min\nA,,1,0.6,100,0.004,0.013,10\n");
    // Closed by hand: this QFile outlives the run, and text still in its buffer would be missing
    // from what the program reads.
    flat.close();
    // The path must stay at index 2, where the loop below overwrites it.
    QStringList arguments{"pipes", "--input", path("network.csv")};
    arguments += InlineFormula + Sizing;
    // `--input` swallows the entry after it and must therefore have one: with {--swmm, x.inp,
    // --input, flat.csv} the pass at i = 2 takes entry 3 and ends the loop. Names ending in .inp
    // are moved into the temporary folder, so a model written by mistake lands where the last
    // check looks.
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == u"--input")
            arguments[2] = path(options[++i]);
        else
            arguments << (options[i].endsWith(u".inp") ? path(options[i]) : options[i]);
    }
    const ProgramOutcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // No test here writes x.inp on purpose, so a row that left one behind would fail the rows
    // after it as well.
    QVERIFY(!QFile::exists(path("x.inp")));
}

// The .moc include below must stay, since the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPipeSwmmCli)
#include "tst_pipeswmmcli.moc"
