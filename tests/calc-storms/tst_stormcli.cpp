/*
 * Runs the command-line program as a separate process and judges it by what a user sees: exit
 * code, standard output and standard error. Most tests append their options to one shared inline
 * formula, while those about cities select a catalogue entry by province and city. The JSON test
 * also builds the same storm in process and compares the two depth by depth. Exit code 0 stands
 * for a storm that passed its checks, 1 for a storm printed with a failed check, and 2 for
 * unusable options.
 */
#include "calc/storms/designstorm.h"
#include "programrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// pluvane-calc storm end to end: the same series as the engine, the offered r, usage faults and exit codes.
class TestStormCli : public QObject {
    Q_OBJECT

private slots:
    void jsonEqualsTheEngine_data();
    void jsonEqualsTheEngine();
    void sourcedPeakRatioIsOffered();
    void swmmAndCsvFormats();
    void failedSelfCheckExitsWithOne();
    void peakOnANoisyBlockEdge_data();
    void peakOnANoisyBlockEdge();
    void usageFaults_data();
    void usageFaults();

private:
    using Outcome = ProgramOutcome;
    static Outcome run(const QStringList& arguments);
};

namespace {
// The TFormulaObject in jsonEqualsTheEngine() repeats these values by hand, so a change here must
// be made there too. The SWMM names expected in swmmAndCsvFormats() also depend on them through
// their digest.
const QStringList Inline{"--type", "4369", "--a1", "2001", "--c", "0.811", "--b", "8", "--n", "0.711"};
} // namespace

// The program's path is a macro that must be defined when the test is built. The arguments go as a
// list, so a value with a space, such as "SZ 1", stays one argument.
TestStormCli::Outcome TestStormCli::run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
}

void TestStormCli::jsonEqualsTheEngine_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("chicago") << "chicago";
    QTest::newRow("blocks") << "blocks";
}

// The storm is computed twice from equal inputs, once by the program and once by the engine. Both
// methods go through the same comparison, so the command line may not swap or ignore --method
// unnoticed.
void TestStormCli::jsonEqualsTheEngine() {
    QFETCH(QString, method);
    const Outcome outcome = run(QStringList{"storm"} + Inline +
                                QStringList{"--P", "2,5", "--T", "90", "--dt", "3", "--r", "0.45", "--method",
                                            method, "--format", "json"});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
    QCOMPARE(root.value("r").toDouble(), 0.45);

    // The same formula as Inline, with the coefficients as text and the type as a number.
    TFormulaObject f;
    f.Formula_Type = 4369;
    f.a1 = "2001";
    f.c = "0.811";
    f.b = "8";
    f.n = "0.711";
    const StormMethod engineMethod =
        method == u"chicago" ? StormMethod::Chicago : StormMethod::AlternatingBlocks;
    const DesignStorm storm =
        buildDesignStorm(IntensitySource(selectionOfFormula(f, "x")), {{2, 5}, 90, 3, 0.45, engineMethod});
    const QJsonArray series = root.value("series").toArray();
    // One series for each return period, in the order of the --P list, since series i is compared
    // with the engine's series i.
    QCOMPARE(series.size(), 2);
    for (qsizetype i = 0; i < series.size(); ++i) {
        const QJsonArray depths = series[i].toObject().value("depths").toArray();
        // 90 minutes in steps of 3 give 90 / 3 = 30 blocks.
        QCOMPARE(depths.size(), 30);
        // QCOMPARE on doubles accepts a relative difference of about 1e-12, so a depth need not
        // survive the trip through JSON text to the last bit.
        for (int k = 0; k < 30; ++k)
            QCOMPARE(depths[k].toDouble(), storm.series[i].depths[std::size_t(k)]);
        QCOMPARE(series[i].toObject().value("checks").toArray().size(), 4);
    }
}

// Without --r the program uses 0.4 and says that it is assumed. A sourced value for the same city
// and duration is printed beside it as an offer and does not replace the 0.4.
void TestStormCli::sourcedPeakRatioIsOffered() {
    const Outcome outcome =
        run({"storm", "--province", "江苏", "--city", "苏州", "--T", "180", "--dt", "10"});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.contains(QStringLiteral("r = 0.4（假定值，可用 --r 改）")), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains(
                 QStringLiteral("来源给出 苏州 苏州市区 历时 180 分钟的 r = 0.43（K.C）：https://")),
             qPrintable(outcome.out));
    // The catalogue has no pattern of 苏州 for 120 minutes, and r is given here, so the report calls
    // 0.43 the user's value and offers no source.
    const Outcome other = run({"storm", "--province", "江苏", "--city", "苏州", "--T", "120", "--r", "0.43"});
    QVERIFY(other.out.contains(QStringLiteral("r = 0.43（用户给定）")));
    QVERIFY(!other.out.contains(QStringLiteral("来源给出")));
}

// No --P is given, so the P2 in the SWMM names and the P=2年 in the CSV header also pin the default
// return period of 2 years.
void TestStormCli::swmmAndCsvFormats() {
    const Outcome swmm =
        run(QStringList{"storm"} + Inline + QStringList{"--T", "60", "--dt", "10", "--format", "swmm"});
    QCOMPARE(swmm.exitCode, 0);
    QVERIFY(swmm.out.startsWith(QStringLiteral(";; Pluvane 1.05 设计暴雨 自定义\n[RAINGAGES]\n")));
    // The names carry the pattern and a digest of the formula and storm, so two storms share no SWMM ID.
    QVERIFY(swmm.out.contains(
        QStringLiteral("RG_CHI_7B49_P2   INTENSITY 0:10     1.0 TIMESERIES TS_CHI_7B49_P2\n")));
    const Outcome named =
        run(QStringList{"storm"} + Inline +
            QStringList{"--T", "60", "--dt", "10", "--format", "swmm", "--swmm-prefix", "SZ1"});
    QCOMPARE(named.exitCode, 0);
    // A chosen prefix may change the names and nothing else. _SZ1_ is five characters shorter than
    // _CHI_7B49_, so the padding after a name in a column grows from 3 to 8 spaces. The prefix has
    // to be replaced first, because the two padding replacements look for the new names; a name at
    // the end of a line has no padding and is left alone.
    QCOMPARE(named.out, QString(swmm.out)
                            .replace("_CHI_7B49_", "_SZ1_")
                            .replace("TS_SZ1_P2   ", "TS_SZ1_P2        ")
                            .replace("RG_SZ1_P2   ", "RG_SZ1_P2        "));
    const Outcome csv =
        run(QStringList{"storm"} + Inline + QStringList{"--T", "60", "--dt", "10", "--format", "csv"});
    QCOMPARE(csv.exitCode, 0);
    const QStringList lines = csv.out.split(u'\n');
    QCOMPARE(lines[3],
             QStringLiteral(
                 "时段,开始（分钟）,结束（分钟）,P=2年 雨量（mm）,P=2年 雨强（mm/h）,P=2年 累计（mm）"));
    QCOMPARE(lines.size(), 4 + 6 + 1);
}

// The automatic 广州 city switches from its short- to its long-duration formula at 180 min, where the depth
// curve bends the wrong way: a day-long storm cannot hold H(D) in every window, and says why.
void TestStormCli::failedSelfCheckExitsWithOne() {
    const Outcome outcome =
        run({"storm", "--province", "广东", "--city", "广州（中心城区 总公式）", "--T", "1440", "--dt", "5"});
    // A failed check is a result and not a usage fault: the full report still goes to standard
    // output, with the failed window and the reason, while standard error carries one line naming
    // the return period.
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.out.contains(QStringLiteral("未通过 最大 140 分钟雨量")), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains(QStringLiteral("说明：H(D) 在 D = 180→185 分钟")), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains(QStringLiteral("计算过程在此由“2021 中心城区 短历时")));
    QCOMPARE(outcome.err, QStringLiteral("P = 2 年的雨型未通过自检\n"));
}

// Rounding noise in r·T must reach neither the block number nor the printed minute. In the first
// row 55 / 5 = 11 puts the peak on the end of block 11, and the excess in the last digit would
// push it into block 12 if taken literally.
void TestStormCli::peakOnANoisyBlockEdge_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("peakLine");
    // 0.55·100 = 55.00000000000001 and 0.35·1440 = 503.99999999999994 in doubles.
    QTest::newRow("chicago") << QStringList{"--T", "100", "--dt", "5", "--r", "0.55"}
                             << "  通过 雨峰 r·T = 55 分钟在第 11 块（50–55 分钟），最大块即此块\n";
    // 504 / 5 = 100.8 lies inside block 101, so here the noise threatens the printed minute, which
    // has to read 504.
    QTest::newRow("blocks") << QStringList{"--T", "1440", "--dt", "5", "--r", "0.35", "--method", "blocks"}
                            << "  通过 雨峰 r·T = 504 分钟在第 101 块（500–505 分钟），最大块即此块\n";
}

// The built-in 北京 formula: a storm, and the peak written as an engineer writes it.
void TestStormCli::peakOnANoisyBlockEdge() {
    QFETCH(QStringList, options);
    QFETCH(QString, peakLine);
    const Outcome outcome =
        run(QStringList{"storm", "--province", "北京", "--city", "北京", "--P", "2"} + options);
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QVERIFY2(outcome.out.contains(peakLine), qPrintable(outcome.out));
}

// Each row adds its options to an otherwise valid command, so the expected message can come from
// that one fault. The texts are compared whole, including the line break at the end.
void TestStormCli::usageFaults_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err");
    QTest::newRow("method") << QStringList{"--method", "huff"} << "--method 应为 chicago 或 blocks：huff\n";
    QTest::newRow("format") << QStringList{"--format", "xml"}
                            << "--format 应为 text、csv、swmm 或 json：xml\n";
    // 100 / 7 is about 14.3, which would leave a partial block at the end of the storm.
    QTest::newRow("T not a multiple")
        << QStringList{"--T", "100", "--dt", "7"} << "降雨历时T应为时间步长Δt的整数倍\n";
    QTest::newRow("r not a number") << QStringList{"--r", "四成"} << "--r 应为数值：四成\n";
    QTest::newRow("r of 1") << QStringList{"--r", "1"} << "雨峰位置系数r应在 0 与 1 之间（不含 0 与 1）\n";
    QTest::newRow("P list") << QStringList{"--P", "2,,5"} << "--P 应为以逗号分隔的正数：\n";
    // Return periods are compared as numbers: 2 and 2.0 are the same period, and the message
    // prints it as 2.
    QTest::newRow("P repeated") << QStringList{"--P", "2,2.0"} << "重现期重复：2\n";
    // Option names are case-sensitive, so --t is not taken for --T.
    QTest::newRow("unknown option") << QStringList{"--t", "10"} << "命令 storm 不认识选项 --t\n";
    QTest::newRow("SWMM prefix with a space")
        << QStringList{"--format", "swmm", "--swmm-prefix", "SZ 1"}
        << "SWMM 名称前缀只能用英文字母、数字、“_”“-”“.”（SWMM 的名称不能有空格、中文或“;”）：SZ 1\n";
    QTest::newRow("SWMM prefix without SWMM")
        << QStringList{"--swmm-prefix", "SZ1"} << "--swmm-prefix 只用于 --format swmm\n";
}

void TestStormCli::usageFaults() {
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    const Outcome outcome = run(QStringList{"storm"} + Inline + options);
    // Faults have to be found before anything is printed: standard output stays empty, so a
    // redirected file never holds half a storm.
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.out, QString());
}

QTEST_MAIN(TestStormCli)
#include "tst_stormcli.moc"
