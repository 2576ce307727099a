/*
 * Runs the built calculator with its sponge command and checks what it prints and the code it
 * exits with. Input files are written once into a temporary folder before the first test, and
 * later tests pass their paths on the command line. The plain text is compared with lines built by
 * calling the engine directly; the other tests look for fixed figures and phrases. Exit code 0
 * goes with a finished calculation, 1 with a fault in a data file and 2 with a fault in the
 * arguments.
 */
#include "calc/sponge/spongeoutput.h"
#include "programrun.h"
#include "spongefixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc sponge end to end: the engine's numbers, the 容积法 check, refusals and usage faults.
class TestSpongeCli : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot of this name once, before the first test, and skips the tests if it
    // fails.
    void initTestCase();
    void textIsTheEngines_data();
    void textIsTheEngines();
    void jsonCarriesTheCurve();
    void volumeCheckWithFacilities();
    void referenceOnlyWhenAsked();
    void faultsNameTheFile();
    void usageFaults_data();
    void usageFaults();

private:
    QString write(const QString& name, const QString& text);
    // Owns the folder on disk: QTemporaryDir removes it with its files when the test object goes,
    // so the paths below are valid as long as the object is.
    QTemporaryDir m_folder;
    QString m_daily;
    QString m_surfaces;
    QString m_facilities;
};

namespace {

// Puts the sponge command in front, so callers pass just its options.
ProgramOutcome run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), QStringList{"sponge"} + arguments);
}
} // namespace

// The QFile is closed when it goes out of scope, so the text is on disk before a test hands the
// path to another process. The path is returned whether or not the open succeeded.
QString TestSpongeCli::write(const QString& name, const QString& text) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

void TestSpongeCli::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_daily = write("daily.csv", HandDailySeries);
    m_surfaces = write("surfaces.csv", HandSurfaces);
    m_facilities = write("facilities.csv", HandFacilities);
}

// A rate or depth of 0 means that option is not given. The first row leaves out --between yet
// expects Linear, which pins the default. The enum travels as an int and is cast back in the test.
void TestSpongeCli::textIsTheEngines_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("depth");
    QTest::addColumn<int>("between");
    QTest::newRow("rate, linear") << QStringList{"--rate", "60"} << 60.0 << 0.0 << int(Between::Linear);
    QTest::newRow("rate, upper") << QStringList{"--rate", "60", "--between", "upper"} << 60.0 << 0.0
                                 << int(Between::Upper);
    QTest::newRow("depth, lower") << QStringList{"--depth", "8", "--between", "lower"} << 0.0 << 8.0
                                  << int(Between::Lower);
}

// Rebuilds in this process the run the program should have made, then compares the whole output,
// so an extra, missing or reordered line fails.
void TestSpongeCli::textIsTheEngines() {
    QFETCH(QStringList, options);
    QFETCH(double, rate);
    QFETCH(double, depth);
    QFETCH(int, between);
    const ProgramOutcome outcome = run(QStringList{"--daily", m_daily} + options);
    QCOMPARE(outcome.exitCode, 0);
    SpongeRun engine;
    // The program is given a full path, but the text is expected to show the bare file name.
    engine.seriesName = QStringLiteral("daily.csv");
    engine.series = parseDailySeries(HandDailySeries);
    // The curve is built from the parsed series, so the series must be set first; both searches
    // below then read the curve.
    engine.curve = controlCurve(*engine.series);
    // The two branches are inverse searches on the same curve: a rate gives a design depth, a
    // depth gives the rate it reaches.
    if (rate > 0)
        engine.design = designRainfall(engine.curve, rate, Between(between));
    if (depth > 0)
        engine.rate = rateOfDepth(engine.curve, depth, Between(between));
    QCOMPARE(outcome.out, spongeLines(engine).join(u'\n') + u'\n');
    // The hand series is only days long, so its span in years shows as 0.0; anything under 0.05
    // years, about 18 days, rounds to that.
    QVERIFY(outcome.out.contains(u"警告：资料约 0.0 年，不足 30 年"));
}

void TestSpongeCli::jsonCarriesTheCurve() {
    const ProgramOutcome outcome = run({"--daily", m_daily, "--rate", "60", "--format", "json"});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
    // QCOMPARE on doubles allows about one part in 10^12, so the JSON must carry 6.58 itself, not
    // a longer number that would merely print as 6.58. A missing key would read as 0 and fail too.
    QCOMPARE(root["design_rainfall"].toObject()["depth_mm"].toDouble(), 6.58);
    QCOMPARE(root["design_rainfall"].toObject()["between"].toString(), QStringLiteral("linear"));
    const QJsonArray curve = root["series"].toObject()["curve"].toArray();
    QCOMPARE(curve.size(), 4);
    // The curve ends at its top: the last point controls all of the counted rain.
    QCOMPARE(curve.last().toObject()["rate_percent"].toDouble(), 100.0);
    QCOMPARE(root["series"].toObject()["snow_days"].toInt(), 1);
}

// No series is given in the first run: the typed depth is H. One millimetre over one hm² is 10 m³,
// hence the factor 10, and 131.56 − 130.00 leaves the 1.56 m³ shortfall.
void TestSpongeCli::volumeCheckWithFacilities() {
    const ProgramOutcome outcome =
        run({"--depth", "25.3", "--surfaces", m_surfaces, "--facilities", m_facilities});
    // A check that is not met is still a result, so the exit code stays 0.
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.contains(u"V = 10 × 25.30 × 0.5200 × 1.0000 = 131.56 m³"), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains(u"设施有效调蓄容积合计 130.00 m³"));
    QVERIFY(outcome.out.contains(u"校核：不满足，缺口 1.56 m³"));
    QVERIFY(outcome.out.contains(u"GB 50014-2021 第4.1.1条条文说明"));
    // With the series: H is the design rainfall of the rate, as shown.
    const ProgramOutcome chained = run({"--daily", m_daily, "--rate", "60", "--surfaces", m_surfaces});
    QCOMPARE(chained.exitCode, 0);
    // 10 × 6.58 × 0.52 = 34.216, shown as 34.22.
    QVERIFY(chained.out.contains(u"V = 10 × 6.58 × 0.5200 × 1.0000 = 34.22 m³"));
}

// Reference depths are other people's figures, so they must stay out of the output unless
// --reference names a city.
void TestSpongeCli::referenceOnlyWhenAsked() {
    const ProgramOutcome plain = run({"--daily", m_daily, "--rate", "75"});
    QVERIFY(!plain.out.contains(u"参考值"));
    const ProgramOutcome asked = run({"--daily", m_daily, "--rate", "75", "--reference", "北京"});
    QCOMPARE(asked.exitCode, 0);
    QVERIFY(
        asked.out.contains(QStringLiteral("参考值（GB 50014-2021 条文说明表1，转引《海绵城市建设技术指南》，"
                                          "1983—2012年资料；以当地规划为准） 北京：60% 14.0 mm，70% 19.4 mm，"
                                          "75% 22.8 mm，80% 27.3 mm，85% 33.6 mm")));
    // A city the table lacks is answered in the normal output, not on the error stream.
    QVERIFY(run({"--daily", m_daily, "--rate", "75", "--reference", "深圳"}).out.contains(u"表中没有深圳"));
}

void TestSpongeCli::faultsNameTheFile() {
    const QString path = write("unordered.csv", "日期,mm\n2001-01-02,3\n2001-01-01,4\n");
    const ProgramOutcome outcome = run({"--daily", path, "--rate", "75"});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(outcome.err.contains(path + QStringLiteral("：第3行的日期 2001-01-01 早于第2行的 2001-01-02")));
    const QString gaps = write("gaps.csv", "日期,mm\n2001-01-01,3\n2001-01-03,4\n");
    QVERIFY(run({"--daily", gaps, "--rate", "90"}).err.contains(u"缺 2001-01-02（第3行前）"));
    // The same gap that stopped the run above becomes a warning once accepted: the calculation
    // goes on and still names the missing day.
    const ProgramOutcome accepted = run({"--daily", gaps, "--rate", "90", "--gaps", "accept"});
    QCOMPARE(accepted.exitCode, 0);
    QVERIFY(accepted.out.contains(u"警告：已接受缺测 2001-01-02（第3行前）"));
}

// The tests never create x.csv, s.csv or f.csv, so these faults have to be found from the
// arguments. Each message is a fragment that the error output must contain.
void TestSpongeCli::usageFaults_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{} << "需要 --daily";
    QTest::newRow("rate without series") << QStringList{"--rate", "75"} << "--rate 需要 --daily";
    QTest::newRow("series without target") << QStringList{"--daily", "x.csv"} << "--daily 需要 --rate";
    QTest::newRow("surfaces without depth")
        << QStringList{"--surfaces", "s.csv"} << "--surfaces 需要设计降雨量";
    // The rate already yields one H from the series and --depth gives a second, while the volume
    // takes one.
    QTest::newRow("two depths for V")
        << QStringList{"--daily", "x.csv", "--rate", "75", "--depth", "20", "--surfaces", "s.csv"}
        << "只给一个";
    QTest::newRow("facilities alone") << QStringList{"--depth", "20", "--facilities", "f.csv", "--daily", "x"}
                                      << "--facilities 需要 --surfaces";
    QTest::newRow("between") << QStringList{"--daily", "x.csv", "--rate", "75", "--between", "cubic"}
                             << "--between 应为 linear";
    QTest::newRow("gaps") << QStringList{"--daily", "x.csv", "--rate", "75", "--gaps", "yes"}
                          << "--gaps 只可为 accept";
    QTest::newRow("depth with a percent sign")
        << QStringList{"--depth", "20%", "--surfaces", "s.csv"} << "--depth 应为数：20%（只填数字，不带 %）";
    QTest::newRow("depth with a decimal comma") << QStringList{"--depth", "20,5", "--surfaces", "s.csv"}
                                                << "--depth 应为数：20,5（小数点应为“.”，不用逗号）";
    QTest::newRow("unknown option") << QStringList{"--daily", "x.csv", "--rate", "75", "--phi", "0.5"}
                                    << "--phi";
}

void TestSpongeCli::usageFaults() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const ProgramOutcome outcome = run(arguments);
    // Code 2 keeps a wrong command line apart from the 1 given for a faulty data file.
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
}

// Starts a QCoreApplication, so no display is needed. The .moc file included next holds the
// meta-object code, which a Q_OBJECT class declared in a .cpp needs.
QTEST_GUILESS_MAIN(TestSpongeCli)
#include "tst_spongecli.moc"
