/*
 * Builds pipe worksheets from CSV text, exports them as SWMM input text and checks that text by
 * parsing it again with readSwmmInput or by comparing it with a stored golden file. The path is
 * CSV, then PipeSheetView, then pipeSwmmText together with the rain from swmmRainfall, then
 * SwmmInput, whose rows are held against the inputs and results still in the view. Refusals are
 * tested the other way round: the export must throw an Error whose message names the segment and
 * the reason. The tests share the fixture's network but no mutable state, so they can run in any
 * order.
 */
#include "calc/export/swmmtimeseries.h"
#include "calc/pipes/pipeswmm.h"
#include "core/error.h"
#include "swmmfixture.h"
#include "swmmreader.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <cmath>

// The worksheet as a SWMM 5 model, read back section by section: the network, sizes, inverts and rain of the
// worksheet, names SWMM reads as meant, and the refusals of what SWMM would refuse or warn about.
class TestPipeSwmm : public QObject {
    Q_OBJECT

private slots:
    void goldenFile();
    // QTest pairs a _data slot with its test by name alone, so the two must be renamed together.
    void readsBackAsTheWorksheet_data();
    void readsBackAsTheWorksheet();
    void twoOutletsAndALowerInflow();
    void plansCoordinates();
    void hostileNames();
    void hostileTextStaysInItsLine();
    void refusals_data();
    void refusals();
    void settingsFaults_data();
    void settingsFaults();
};

namespace {
// The model and the rain must be given the same string, or the verbatim search for the rain's text
// could miss.
const QString Version = QStringLiteral("test");

// A column past the end of the row reads as an empty string and so as 0, as does text that is not
// a number.
double numberAt(const QStringList& row, int column) {
    return row.value(column).toDouble();
}

// The tolerance is absolute, in metres where it is used here, while QCOMPARE on doubles is
// relative. The default is half a unit in the fourth decimal.
bool near(double a, double b, double tolerance = 5e-5) {
    return std::abs(a - b) <= tolerance;
}

// Replaces every occurrence, so the pattern must hold enough of a row to match just one. A pattern
// that is not found leaves the network unchanged.
QString csvWith(const QString& replaced, const QString& by) {
    QString csv = SwmmNetworkCsv;
    csv.replace(replaced, by);
    return csv;
}
} // namespace

void TestPipeSwmm::goldenFile() {
    const QString text =
        pipeSwmmText(swmmView(), PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version), Version, "例题");
    QFile golden(QStringLiteral(SWMM_GOLDEN_PATH));
    // With this variable set the test rewrites the golden file and compares nothing, so a run that
    // is meant to check must leave it unset.
    if (qEnvironmentVariableIsSet("PLUVANE_WRITE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(text.toUtf8());
        return;
    }
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    // Lines are compared before the counts, so a failure shows the first differing line. Stopping
    // at the shorter text keeps the index in range when lines were added or lost.
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

void TestPipeSwmm::readsBackAsTheWorksheet_data() {
    QTest::addColumn<int>("matching");
    QTest::addColumn<int>("routing");
    QTest::addColumn<int>("method");
    // The enums travel as int, which QTest columns take without a registered metatype, and the
    // test casts them back.
    QTest::newRow("crown dynwave chicago")
        << int(PipeMatching::Crown) << int(SwmmRouting::DynamicWave) << int(StormMethod::Chicago);
    QTest::newRow("water kinwave blocks")
        << int(PipeMatching::WaterSurface) << int(SwmmRouting::KinematicWave)
        << int(StormMethod::AlternatingBlocks);
}

void TestPipeSwmm::readsBackAsTheWorksheet() {
    QFETCH(int, matching);
    QFETCH(int, routing);
    QFETCH(int, method);
    const PipeSheetView view = swmmView(SwmmNetworkCsv, PipeMatching(matching));
    PipeSwmmSettings settings;
    settings.routing = SwmmRouting(routing);
    // The same storm object is exported here and rendered again by swmmText below, which is what
    // makes the verbatim comparison possible.
    const DesignStorm storm = swmmStorm(3, StormMethod(method));
    const QString text = pipeSwmmText(view, settings, swmmRainfall(storm, Version), Version);
    const SwmmInput inp = readSwmmInput(text);

    const auto junctions = inp.byName("[JUNCTIONS]");
    const auto outfalls = inp.byName("[OUTFALLS]");
    const auto conduits = inp.byName("[CONDUITS]");
    const auto xsections = inp.byName("[XSECTIONS]");
    QCOMPARE(conduits.size(), view.sheet.segments.size());
    QCOMPARE(inp.rows("[XSECTIONS]").size(), conduits.size());
    // Each segment has a junction at its upper end and only the last one runs to an outfall, so
    // there are as many junctions as segments.
    QCOMPARE(junctions.size(), view.sheet.segments.size());
    QCOMPARE(outfalls.size(), 1);
    // A conduit may end at a junction or at an outfall, and both sections hold the invert in
    // column 1. The maps are looked up by upper-case name.
    const auto invertOf = [&](const QString& node) {
        return junctions.contains(node.toUpper()) ? numberAt(junctions[node.toUpper()], 1)
                                                  : numberAt(outfalls[node.toUpper()], 1);
    };
    for (const PipeSegmentResult& result : view.sheet.segments) {
        // A result carries the index of its input, so the pairing does not depend on the order of
        // the results.
        const PipeSegmentInput& input = view.inputs[result.input];
        QVERIFY2(conduits.contains(input.id), qPrintable(input.id));
        const QStringList conduit = conduits[input.id];
        const QString from = conduit[1];
        const QString to = conduit[2];
        QVERIFY(junctions.contains(from.toUpper()));
        QVERIFY(junctions.contains(to.toUpper()) || outfalls.contains(to.toUpper()));
        QVERIFY(from.compare(to, Qt::CaseInsensitive) != 0);
        QCOMPARE(numberAt(conduit, 3), *input.lengthM);
        QCOMPARE(numberAt(conduit, 4), *input.n);
        // The worksheet's inverts are the nodes' inverts plus the offsets.
        QVERIFY(near(invertOf(from) + numberAt(conduit, 5), *result.invertUp));
        QVERIFY(near(invertOf(to) + numberAt(conduit, 6), *result.invertDown));
        QVERIFY(numberAt(conduit, 5) >= 0 && numberAt(conduit, 6) >= 0);
        const QStringList xsection = xsections[input.id];
        QCOMPARE(xsection[1], QStringLiteral("CIRCULAR"));
        // Diameters are millimetres in the sheet and metres in the model: 500 becomes 0.5.
        QCOMPARE(numberAt(xsection, 2), result.diameterMm / 1000);
        // The junction's depth reaches its ground and holds every crown.
        const QStringList junction = junctions[from.toUpper()];
        // The sum of two values read from text, invert and maximum depth, is allowed a wider
        // tolerance than the default.
        QVERIFY(near(numberAt(junction, 1) + numberAt(junction, 2), *result.groundUp, 2e-4));
        // Offset and maximum depth are both measured from the junction's invert, so they compare
        // directly: an offset of 0.2 with a 500 mm pipe puts the crown at 0.7.
        QVERIFY(numberAt(conduit, 5) + result.diameterMm / 1000 <= numberAt(junction, 2));
        // The lower end is checked only at a junction, since an outfall has no maximum depth.
        if (junctions.contains(to.toUpper()))
            QVERIFY(numberAt(conduit, 6) + result.diameterMm / 1000 <= numberAt(junctions[to.toUpper()], 2));
    }
    const auto subcatchments = inp.rows("[SUBCATCHMENTS]");
    QCOMPARE(subcatchments.size(), view.sheet.segments.size());
    const QStringList gages = inp.names("[RAINGAGES]");
    QCOMPARE(gages.size(), 1);
    // Column 1 is the rain gage and column 2 the outlet. Runoff must enter at a junction, where a
    // conduit can carry it on, and not at the outfall.
    for (const QStringList& row : subcatchments) {
        QCOMPARE(row[1], gages.first());
        QVERIFY(junctions.contains(row[2].toUpper()));
    }
    // SWMM takes a subcatchment's surface and infiltration data from these two sections, so each
    // needs one row for every subcatchment.
    QCOMPARE(inp.rows("[SUBAREAS]").size(), subcatchments.size());
    QCOMPARE(inp.rows("[INFILTRATION]").size(), subcatchments.size());
    // The rain is the storm export's text, verbatim.
    QVERIFY(text.contains(swmmText(storm, Version)));
    QCOMPARE(inp.byName("[OPTIONS]")["FLOW_ROUTING"][1], routing == int(SwmmRouting::DynamicWave)
                                                             ? QStringLiteral("DYNWAVE")
                                                             : QStringLiteral("KINWAVE"));
    QCOMPARE(inp.byName("[OPTIONS]")["END_TIME"][1], QStringLiteral("03:00:00")); // T 120 + 60 min after
    // The fixture's sheet has no x and y columns, yet every node must be placed.
    QCOMPARE(inp.rows("[COORDINATES]").size(), junctions.size() + outfalls.size());
}

// Two networks in one sheet get an outfall each; a pipe coming in below the invert going on sets its node's
// invert, so no offset is negative (SWMM would zero it with WARNING 03).
void TestPipeSwmm::twoOutletsAndALowerInflow() {
    const QString csv = QStringLiteral(
        "id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,n,t1_min,diameter_mm\n"
        "A,B,1.0,0.6,100,0.004,20.0,19.6,18.5,0.013,10,500\n"
        "B,,0.8,0.6,80,0.005,19.6,19.2,18.3,0.013,,500\n"
        "X,Y,1.2,0.7,90,0.004,21,20.6,19.8,0.014,8,500\n"
        "Y,,0.4,0.6,60,0.006,20.6,20.2,,0.013,,600\n");
    PipeSheetView view;
    view.design = design(3);
    // B and Y both drain to nothing, so the single outlet rule has to be off before the worksheet
    // is computed.
    view.design.singleOutlet = false;
    view.inputs = segmentsFromTexts(readNetworkCsv(csv.toUtf8()));
    view.sheet = computePipeWorksheet(view.inputs, view.design, workedExampleIntensity());
    const SwmmInput inp =
        readSwmmInput(pipeSwmmText(view, PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version), Version));
    // An outfall is named after the segment that ends there, and the comparison also fixes the
    // order.
    QCOMPARE(inp.names("[OUTFALLS]"), (QStringList{"O_B", "O_Y"}));
    const auto junctions = inp.byName("[JUNCTIONS]");
    const auto conduits = inp.byName("[CONDUITS]");
    // A ends at 18.1, below B's given 18.3: B's node lies at 18.1 and B starts 0.2 above it.
    QCOMPARE(numberAt(junctions["J_B"], 1), 18.1);
    QCOMPARE(numberAt(conduits["A"], 6), 0.0);
    QCOMPARE(numberAt(conduits["B"], 5), 0.2);
    // The depth counts from the lowered invert: 19.6 − 18.1 = 1.5, where B's own invert of 18.3
    // would give 1.3.
    QCOMPARE(numberAt(junctions["J_B"], 2), 1.5); // to B's ground 19.6
}

// The user's x, y place the junctions; the outfall lies a pipe's length on, away from the pipe coming in.
void TestPipeSwmm::plansCoordinates() {
    QString csv = SwmmNetworkCsv;
    // The line break in the pattern ties the replacement to the end of the header row.
    csv.replace("diameter_mm\n", "diameter_mm,x,y\n");
    const QStringList places{"0,100", "0,-100", "100,0", "220,0", "320,0"};
    QStringList lines = csv.split(u'\n');
    for (int i = 0; i < 5; ++i)
        lines[i + 1] += u',' + places[i];
    const SwmmInput inp = readSwmmInput(pipeSwmmText(swmmView(lines.join(u'\n')), PipeSwmmSettings(),
                                                     swmmRainfall(swmmStorm(), Version), Version));
    const auto points = inp.byName("[COORDINATES]");
    QCOMPARE(points["J_A"], (QStringList{"J_A", "0", "100"}));
    QCOMPARE(points["J_C"], (QStringList{"J_C", "100", "0"}));
    // D runs from 220 to 320, so the outfall continues east from E's start: 320 + 80 = 400.
    QCOMPARE(points["O_E"], (QStringList{"O_E", "400", "0"})); // E is 80 m long, D comes in from the west
    // Four corner points for each of the five subcatchments.
    QCOMPARE(inp.rows("[POLYGONS]").size(), 4 * 5);

    // Some segments with coordinates and some without cannot be drawn: the first without is named.
    lines[3] = lines[3].section(u',', 0, -3) + QStringLiteral(",,");
    // Row 3 is C. Dropping its last two fields and adding two empty ones keeps the column count,
    // so the missing place is what gets refused and not a malformed row.
    try {
        pipeSwmmText(swmmView(lines.join(u'\n')), PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version),
                     Version);
        QFAIL("exported");
    } catch (const Error& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("管段 C：没有起端井的 X、Y 坐标")),
                 qPrintable(error.message()));
    }
}

void TestPipeSwmm::hostileNames() {
    // Spaces, case-only differences, Chinese, SWMM's comment and section characters, and long ids that meet
    // when cut short.
    const QStringList ids{
        "A 1", "A_1", "a_1", "雨1", "[X]", ";c", QString(30, u'L') + u'1', QString(30, u'L') + u'2', "J_A_1"};
    QString csv = QStringLiteral("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,n,t1_min,"
                                 "diameter_mm\n");
    double ground = 30;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The segments form one chain: each drains to the next, and the last has an empty target
        // and becomes the outlet.
        const QString to = i + 1 < ids.size() ? ids[i + 1] : QString();
        // Only the head gives an invert and a t1; the other rows leave both empty for the
        // worksheet to work out.
        csv += QStringLiteral("\"%1\",\"%2\",0.5,0.6,50,0.005,%3,%4,%5,0.013,%6,600\n")
                   .arg(ids[i], to)
                   .arg(ground)
                   .arg(ground - 0.5)
                   .arg(i == 0 ? QString::number(ground - 1.5) : QString())
                   .arg(i == 0 ? QStringLiteral("10") : QString());
        ground -= 0.5;
    }
    const PipeSheetView view = swmmView(csv);
    // The names come back in the order of the inputs, so index 1 belongs to the id A_1.
    const QStringList names = pipeSwmmNames(view.inputs);
    QCOMPARE(names[1], QStringLiteral("A_1")); // safe already: kept
    // This id equals the junction name made from A_1. It may stay, because a conduit and a node
    // can share a name in SWMM.
    QCOMPARE(names.last(), QStringLiteral("J_A_1"));
    QSet<QString> seen;
    for (const QString& name : names) {
        // The name is tested with the node prefix on, so a shortened id must still leave room for
        // those two characters.
        QVERIFY2(swmmNameFault(QStringLiteral("J_") + name, "name").isEmpty(), qPrintable(name));
        // Names are compared in upper case, because A_1 and a_1 would be the same object to SWMM.
        QVERIFY2(!seen.contains(name.toUpper()), qPrintable(name));
        seen.insert(name.toUpper());
    }
    const QString text = pipeSwmmText(view, PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version), Version);
    const SwmmInput inp = readSwmmInput(text);
    QCOMPARE(inp.rows("[CONDUITS]").size(), ids.size());
    // Fields are split at blanks, so the id "A 1" written as it stands would make ten fields out
    // of nine.
    for (const QStringList& row : inp.rows("[CONDUITS]"))
        QCOMPARE(row.size(), 9); // nothing of an id spilled into the fields
    // The user's own id survives in a comment line, which lets a reader trace a changed name back
    // to the sheet.
    QVERIFY(text.contains(QStringLiteral(";编号 雨1")));
    // Junction names of one segment and outfall names stay apart from the names of other segments.
    QSet<QString> nodes;
    // Junctions and outfalls go into one set because SWMM keeps a single list of node names for
    // both.
    for (const QString& node : inp.names("[JUNCTIONS]") + inp.names("[OUTFALLS]")) {
        QVERIFY2(!nodes.contains(node.toUpper()), qPrintable(node));
        nodes.insert(node.toUpper());
    }
}

void TestPipeSwmm::hostileTextStaysInItsLine() {
    // A quoted CSV field may contain line breaks. Written out raw, this id would open a second
    // [JUNCTIONS] section and add a node X to it. A is a head, so no other row has to refer to the
    // changed id.
    PipeSheetView view = swmmView(csvWith("\nA,C,", "\n\"A\n[JUNCTIONS]\nX 1 1\",C,"));
    view.formulaLabel = QStringLiteral("公式;[OPTIONS]\nFLOW_UNITS CFS");
    const QString text = pipeSwmmText(view, PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version), Version,
                                      QStringLiteral("[TITLE]\n;x"));
    const SwmmInput inp = readSwmmInput(text);
    // A heading that slipped out of a title or an id would be listed a second time in
    // sectionOrder.
    QCOMPARE(inp.sectionOrder.count(QStringLiteral("[JUNCTIONS]")), 1);
    QCOMPARE(inp.sectionOrder.count(QStringLiteral("[OPTIONS]")), 1);
    QCOMPARE(inp.sectionOrder.count(QStringLiteral("[TITLE]")), 1);
    // The label carries a line FLOW_UNITS CFS; had it become a line of its own, the units could
    // read as CFS here.
    QCOMPARE(inp.byName("[OPTIONS]")["FLOW_UNITS"][1], QStringLiteral("LPS"));
    QCOMPARE(inp.rows("[JUNCTIONS]").size(), 5);

    // SWMM reads at most 1023 bytes a line and the rest as another line: a long title (a formula's source, a
    // user's title, in [TITLE] and in the rain's comments) and a long id are cut short.
    const QString label = QStringLiteral("公式\n[JUNCTIONS]\n") + QString(2000, QChar(0x96E8));
    // The character takes three bytes in UTF-8, so 2000 of them make 6000 bytes, and about 341
    // already fill a line.
    view.formulaLabel = label;
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    // The storm is built from a formula with the same label, so the long text also reaches the
    // comments of the rain.
    const DesignStorm storm = buildDesignStorm(IntensitySource(selectionOfFormula(formula, label)),
                                               {{3}, 120, 5, 0.4, StormMethod::Chicago});
    view.inputs[0].id = QString(3000, u'雨'); // a head: nothing points to it
    const QString longText = pipeSwmmText(view, PipeSwmmSettings(), swmmRainfall(storm, Version), Version);
    // The limit counts bytes, not characters, so the line is measured after conversion to UTF-8.
    for (const QString& line : longText.split(u'\n'))
        QVERIFY(line.toUtf8().size() < 1024);
    QCOMPARE(readSwmmInput(longText).sectionOrder.count(QStringLiteral("[JUNCTIONS]")), 1);
}

void TestPipeSwmm::refusals_data() {
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("message");
    // Just the upper ground level of C is emptied, and the rest of the row stays valid.
    QTest::newRow("no ground") << csvWith("C,D,0.5,0.6,120,0.003,19.6,", "C,D,0.5,0.6,120,0.003,,")
                               << QStringLiteral("管段 C：没有起端地面标高");
    QTest::newRow("no elevations") << QStringLiteral("id,to,area_ha,psi,length_m,slope,n,t1_min\n"
                                                     "A,,1,0.6,100,0.004,0.013,10\n")
                                   << QStringLiteral("管段 A：没有起端地面标高");
    // A single pipe with both inverts given, so each row below sets the fall directly.
    const QString single = QStringLiteral("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,"
                                          "invert_down,n,t1_min,diameter_mm\nA,,1,0.6,100,0.004,20,20,%1,%2,"
                                          "0.013,10,500\n");
    QTest::newRow("adverse") << single.arg("18", "18.2")
                             << QStringLiteral("管段 A：起端管内底 18.0000 m 与末端");
    // Equal inverts are refused as well: the pipe must really fall.
    QTest::newRow("level") << single.arg("18", "18") << QStringLiteral("管段 A：起端管内底 18.0000 m 与末端");
    // Only the ground changes, from 20.0 to 18.8. The invert of 18.5 puts the crown of the 0.5 m
    // pipe at 19.0, which is 0.2 above it.
    QTest::newRow("crown above ground")
        << csvWith("A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,", "A,C,1.0,0.6,100,0.004,18.8,19.6,18.5,")
        << QStringLiteral("管段 A：起端管顶 19.0000 m 高于检查井（管段 A 起端）地面 18.8000 m");
}

void TestPipeSwmm::refusals() {
    QFETCH(QString, csv);
    QFETCH(QString, message);
    // The view is computed outside the try block: the worksheet has to accept the sheet, and the
    // refusal must come from the export.
    const PipeSheetView view = swmmView(csv);
    try {
        pipeSwmmText(view, PipeSwmmSettings(), swmmRainfall(swmmStorm(), Version), Version);
        QFAIL("exported");
    } catch (const Error& error) {
        // Only the start and the common ending are fixed, leaving the details in between free.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        QVERIFY2(error.message().endsWith(QStringLiteral("不能导出 SWMM 模型")), qPrintable(error.message()));
    }
}

void TestPipeSwmm::settingsFaults_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    // Δt 5 min runs off at 1 min: a routing step above it SWMM would shorten with WARNING 07.
    QTest::newRow("step above wet step")
        << "step" << 61.0 << QStringLiteral("演算步长（不大于湿期步长）应在 0.1～60 s之间：61");
    QTest::newRow("imperv") << "imperv" << 120.0 << QStringLiteral("不透水面积比例应在 0～100 %之间：120");
    // Zero itself lies outside the range, unlike the impervious share, where 0 is allowed.
    QTest::newRow("flow length") << "length" << 0.0 << QStringLiteral("漫流长度应大于 0 且不大于 10000 m：0");
    QTest::newRow("horton min above max")
        << "horton" << 80.0 << QStringLiteral("Horton 最小下渗率（不大于最大下渗率）应在 0～75 mm/h之间：80");
    // 0.001 min is 0.06 s, which is not a whole second.
    QTest::newRow("after rain fraction") << "after" << 0.001 << QStringLiteral("降雨后续算时长应为整秒");
}

void TestPipeSwmm::settingsFaults() {
    QFETCH(QString, setting);
    QFETCH(double, value);
    QFETCH(QString, message);
    PipeSwmmSettings settings;
    // The data column holds a short key for the field to spoil; the other settings keep their
    // defaults, so only one fault can be reported. A key not listed falls through to the time
    // after the rain.
    if (setting == u"step")
        settings.routingStepS = value;
    else if (setting == u"imperv")
        settings.imperviousPercent = value;
    else if (setting == u"length")
        settings.flowLengthM = value;
    else if (setting == u"horton")
        settings.horton[1] = value;
    else
        settings.afterRainMin = value;
    // The second argument is the storm's time step in minutes, which limits the routing step.
    QVERIFY2(pipeSwmmSettingsFault(settings, 5).startsWith(message),
             qPrintable(pipeSwmmSettingsFault(settings, 5)));
    // The model builder must refuse the same settings itself, so a caller that never asks for the
    // fault still gets an Error.
    QVERIFY_THROWS_EXCEPTION(
        Error, pipeSwmmModel(swmmView(), settings, swmmRainfall(swmmStorm(), Version), Version));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include must
// follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPipeSwmm)
#include "tst_pipeswmm.moc"
