/*
 * Checks the SWMM input text built from a SwmmModel. smallModel supplies one junction, outfall,
 * conduit and subcatchment, and the tests use it as it is or change a few fields before calling
 * swmmInpText. sectionsOf and lineStarting pull headings and single rows out of the text, so most
 * checks do not depend on column spacing. The last test writes a file and expects the same text in
 * it.
 */
#include "calc/export/swmminp.h"
#include "core/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The SWMM 5 input writer on a model given by hand: SWMM's section order, each row's fields, the options a
// choice switches, and free text that stays inside its line.
class TestSwmmInp : public QObject {
    Q_OBJECT

private slots:
    void sectionsInSwmmsOrder();
    void choicesSwitchTheirRows_data();
    void choicesSwitchTheirRows();
    void freeTextStaysInItsLine();
    void stepWithoutWholeSecondsIsRefused();
    void fileIsWrittenWhole();
};

namespace {
// The parts refer to each other by name: the conduit runs from J_A to O_A, the subcatchment uses
// gage RG_1 and drains to J_A, and the coordinates name both nodes. A renamed part has to be
// renamed in all these places and in the expected rows.
SwmmModel smallModel() {
    SwmmModel model;
    model.title = {QStringLiteral("一个模型")};
    // 150 is the duration in minutes, which comes out as END_TIME 02:30:00.
    model.options = {SwmmRouting::DynamicWave, SwmmInfiltrationMethod::Horton, 150, 5, 1, 1, 5};
    model.rainfall.title = QStringLiteral("雨");
    model.rainfall.interval = 5;
    // Three times for the two values of the series: 10 falls from 0 to 5 min and 20 from 5 to 10.
    model.rainfall.times = {0, 5, 10};
    model.rainfall.series = {
        {QStringLiteral("RG_1"), QStringLiteral("TS_1"), QStringLiteral("P = 2"), {10, 20}}};
    model.junctions = {{QStringLiteral("J_A"), 18.5, 1.5}};
    model.outfalls = {{QStringLiteral("O_A"), 18.1, false, 0}};
    SwmmConduit conduit;
    conduit.name = QStringLiteral("A");
    conduit.from = QStringLiteral("J_A");
    conduit.to = QStringLiteral("O_A");
    conduit.lengthM = 100;
    conduit.roughness = 0.013;
    conduit.diameterM = 0.5;
    model.conduits = {conduit};
    SwmmSubcatchment s;
    s.name = QStringLiteral("A");
    s.gage = QStringLiteral("RG_1");
    s.outlet = QStringLiteral("J_A");
    s.areaHa = 1;
    s.imperviousPercent = 50;
    s.widthM = 333.333;
    s.slopePercent = 0.5;
    s.nImpervious = 0.013;
    s.nPervious = 0.15;
    s.storageImperviousMm = 2;
    s.storagePerviousMm = 5;
    s.zeroImperviousPercent = 25;
    // These values are for Horton, the method set in the options. A test that switches the method
    // has to replace them too.
    s.infiltration = {75, 12, 4, 7, 0};
    model.subcatchments = {s};
    model.coordinates = {{QStringLiteral("J_A"), -100, 0}, {QStringLiteral("O_A"), 0, 0}};
    return model;
}

// A line counts as a heading as soon as it starts with "[". Free text that got to the start of a
// line would be counted as well, which freeTextStaysInItsLine makes use of.
QStringList sectionsOf(const QString& text) {
    QStringList sections;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'['))
            sections << line;
    }
    return sections;
}

// Returns the first match only, with runs of blanks reduced to one. Without a match the result is
// empty, so a missing row fails the comparison.
QString lineStarting(const QString& text, const QString& start) {
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(start))
            return line.simplified();
    }
    return {};
}
} // namespace

void TestSwmmInp::sectionsInSwmmsOrder() {
    const QString text = swmmInpText(smallModel());
    // The whole list is compared, so an extra, missing or misplaced section fails.
    QCOMPARE(sectionsOf(text),
             (QStringList{"[TITLE]", "[OPTIONS]", "[RAINGAGES]", "[TIMESERIES]", "[SUBCATCHMENTS]",
                          "[SUBAREAS]", "[INFILTRATION]", "[JUNCTIONS]", "[OUTFALLS]", "[CONDUITS]",
                          "[XSECTIONS]", "[REPORT]", "[COORDINATES]", "[POLYGONS]", "[MAP]"}));
    // Rows in several sections start with A. The subcatchment's is found because its section comes
    // before the others.
    QCOMPARE(lineStarting(text, "A   "), QStringLiteral("A RG_1 J_A 1 50 333.333 0.5 0"));
    // J_A appears again under [COORDINATES], but the junction row comes first.
    QCOMPARE(lineStarting(text, "J_A "), QStringLiteral("J_A 18.5 1.5 0 0 0"));
    QCOMPARE(lineStarting(text, "O_A "), QStringLiteral("O_A 18.1 FREE NO"));
    QCOMPARE(lineStarting(text, "END_TIME"), QStringLiteral("END_TIME 02:30:00"));
    QCOMPARE(lineStarting(text, "WET_STEP"), QStringLiteral("WET_STEP 00:01:00"));
    QCOMPARE(lineStarting(text, "TS_1 "), QStringLiteral("TS_1 0:00 10.000000"));
}

void TestSwmmInp::choicesSwitchTheirRows_data() {
    QTest::addColumn<bool>("kinematic");
    QTest::addColumn<QString>("routing");
    QTest::addColumn<QString>("outfall");
    QTest::addColumn<QString>("infiltration");
    QTest::newRow("dynamic wave, free, Horton") << false << "DYNWAVE"
                                                << "O_A 18.1 FREE NO"
                                                << "HORTON";
    // All choices are switched together. A fixed outfall has one field more than a free one, its
    // stage of 18.3.
    QTest::newRow("kinematic wave, fixed, Green-Ampt") << true << "KINWAVE"
                                                       << "O_A 18.1 FIXED 18.3 NO"
                                                       << "GREEN_AMPT";
}

void TestSwmmInp::choicesSwitchTheirRows() {
    QFETCH(bool, kinematic);
    QFETCH(QString, routing);
    QFETCH(QString, outfall);
    QFETCH(QString, infiltration);
    SwmmModel model = smallModel();
    if (kinematic) {
        model.options.routing = SwmmRouting::KinematicWave;
        model.options.infiltration = SwmmInfiltrationMethod::GreenAmpt;
        model.outfalls.first().fixed = true;
        model.outfalls.first().stage = 18.3;
        // Green-Ampt takes three values here in place of Horton's five.
        model.subcatchments.first().infiltration = {100, 10, 0.25};
    }
    const QString text = swmmInpText(model);
    QCOMPARE(lineStarting(text, "FLOW_ROUTING"), "FLOW_ROUTING " + routing);
    QCOMPARE(lineStarting(text, "INFILTRATION "), "INFILTRATION " + infiltration);
    QCOMPARE(lineStarting(text, "O_A "), outfall);
    // Damping and the flow limit are dynamic wave's options only.
    QCOMPARE(text.contains("INERTIAL_DAMPING"), !kinematic);
}

void TestSwmmInp::freeTextStaysInItsLine() {
    SwmmModel model = smallModel();
    // The first title line looks like a heading, and the second holds a semicolon, which starts a
    // comment in SWMM, and a line end.
    model.title = {QStringLiteral("[JUNCTIONS]"), QStringLiteral("a;b\nc")};
    // If the line end were kept, "[OUTFALLS]" would start a line and open a second section of that
    // name.
    model.conduits.first().note = QStringLiteral("编号 A\n[OUTFALLS]");
    const QString text = swmmInpText(model);
    // A count of 1 means that only the real heading is left.
    QCOMPARE(sectionsOf(text).count("[JUNCTIONS]"), 1);
    QCOMPARE(sectionsOf(text).count("[OUTFALLS]"), 1);
    // In the title the brackets and the semicolon become their full-width forms, which SWMM does
    // not read as syntax.
    QVERIFY(text.contains(QStringLiteral("【JUNCTIONS】\n")));
    QVERIFY(text.contains(QStringLiteral("a；b c\n")));
    QVERIFY(text.contains(QStringLiteral(" 0 ;编号 A [OUTFALLS]\n"))); // after the conduit's MaxFlow
}

void TestSwmmInp::stepWithoutWholeSecondsIsRefused() {
    SwmmModel model = smallModel();
    // Steps are written as hh:mm:ss, as in WET_STEP 00:01:00, and 0.55 s has no such form.
    model.options.wetStepMin = 0.55 / 60; // 0.55 s
    QVERIFY_THROWS_EXCEPTION(Error, swmmInpText(model));
}

void TestSwmmInp::fileIsWrittenWhole() {
    QTemporaryDir folder;
    const QString path = folder.filePath("model.inp");
    writeSwmmInp(path, smallModel());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The model is built anew for the comparison, so this also needs the same model to give the
    // same text each time.
    QCOMPARE(QString::fromUtf8(file.readAll()), swmmInpText(smallModel()));
    // The folder "missing" was never created, so the write has to end in an Error.
    QVERIFY_THROWS_EXCEPTION(Error, writeSwmmInp(folder.filePath("missing/model.inp"), smallModel()));
}

QTEST_GUILESS_MAIN(TestSwmmInp)
#include "tst_swmminp.moc"
