#include "calc/storage/stormrain/stormrain.h"
#include "runfixture.h"

#include <QTest>
#include <cmath>

// Storage on storms of the storms engine, for every formula form the catalogue holds.
class TestStorageStorms : public QObject {
    Q_OBJECT

private slots:
    void volumeEqualsPsiFH_data();
    void volumeEqualsPsiFH();
    void volumeFallsAsTheLimitRises_data();
    void volumeFallsAsTheLimitRises();
};

namespace {
IntensitySelection formula(int type, const QString& a1, const QString& c, const QString& a1c) {
    TFormulaObject f;
    f.Formula_Type = type;
    f.a1 = a1;
    f.c = c;
    f.a1c = a1c;
    f.b = QStringLiteral("8");
    f.n = QStringLiteral("0.711");
    f.A_title = QStringLiteral("试验");
    return selectionOfFormula(f, f.A_title);
}

StorageStorm stormOf(const IntensitySelection& selection, StormMethod method, double T, double dt) {
    StormSettings settings;
    settings.returnPeriods = {1, 3, 10};
    settings.T = T;
    settings.dt = dt;
    settings.r = 0.4;
    settings.method = method;
    // handed over as the command line and the window hand it
    return storageStormOf(buildDesignStorm(IntensitySource(selection), settings), QStringLiteral("用户给定"));
}
} // namespace

void TestStorageStorms::volumeEqualsPsiFH_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("a1c");
    QTest::addColumn<double>("tc");
    // Units q (17), i mm/min (34), i mm/h (50); style one (256) and two (512); lg (4096) and ln (8192).
    const QList<std::tuple<int, const char*, const char*, const char*>> units{
        {17, "q", "2001", "1623"}, {34, "mm/min", "12", "9.7"}, {50, "mm/h", "720", "584"}};
    for (const auto& [unit, name, a1, a1c] : units) {
        for (const int style : {256, 512}) {
            for (const int log : {4096, 8192}) {
                for (const double tc : {5.0, 7.3, 30.0})
                    QTest::addRow("%s style %d log %d tc %g", name, style / 256, log / 4096, tc)
                        << unit + style + log << QString::fromLatin1(a1) << QString::fromLatin1(a1c) << tc;
            }
        }
    }
}

// ∫Q_in dt = 10·ψ·F·H(T) for every return period, both storm methods, tc on and off the block edges.
void TestStorageStorms::volumeEqualsPsiFH() {
    QFETCH(int, type);
    QFETCH(QString, a1);
    QFETCH(QString, a1c);
    QFETCH(double, tc);
    for (const StormMethod method : {StormMethod::Chicago, StormMethod::AlternatingBlocks}) {
        const StorageStorm storm = stormOf(formula(type, a1, "0.811", a1c), method, 120, 5);
        StorageDesign design;
        design.catchment = {12.5, 0.62, tc};
        design.outflowLs = 300;
        const StorageResult result = computeStorage(storm, design);
        QCOMPARE(result.series.size(), 3);
        for (const StorageSeries& series : result.series) {
            QVERIFY2(series.passed(), qPrintable(series.checks[0].text + u'\n' + series.checks[1].text));
            QVERIFY(std::abs(series.inflowVolumeM3 - 10 * 0.62 * 12.5 * series.totalDepth) <=
                    1e-9 * series.inflowVolumeM3);
        }
    }
}

void TestStorageStorms::volumeFallsAsTheLimitRises_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("dt");
    QTest::newRow("chicago 5 min") << int(StormMethod::Chicago) << 5.0;
    QTest::newRow("blocks 1 min") << int(StormMethod::AlternatingBlocks) << 1.0;
}

// V falls strictly as L rises towards the peak inflow, and is 0 from the peak on.
void TestStorageStorms::volumeFallsAsTheLimitRises() {
    QFETCH(int, method);
    QFETCH(double, dt);
    const StorageStorm storm = stormOf(formula(4369, "2001", "0.811", {}), StormMethod(method), 180, dt);
    StorageDesign design;
    design.catchment = {20, 0.7, 15};
    design.outflowLs = 1;
    const double peak = computeStorage(storm, design).series[2].shaving.peakInflowLs;
    double previous = std::numeric_limits<double>::infinity();
    for (int step = 1; step <= 20; ++step) {
        design.outflowLs = peak * step / 20;
        const StorageResult result = computeStorage(storm, design);
        const double V = result.series[2].shaving.volumeM3;
        if (step < 20)
            QVERIFY2(V < previous && V > 0,
                     qPrintable(QStringLiteral("L = %1: V = %2").arg(design.outflowLs).arg(V)));
        else
            QCOMPARE(V, 0.0);
        // A single-peaked storm: the volume is what the tank holds at its fullest.
        QVERIFY(std::abs(result.series[2].shaving.maxStoredM3 - V) <= 1e-9 * std::max(1.0, V));
        previous = V;
    }
}

QTEST_GUILESS_MAIN(TestStorageStorms)
#include "tst_storagestorms.moc"
