/*
 * Computes a small five-segment network and checks the paths, profiles and report built from it.
 * computePipeWorksheet produces the sheet, pipePathThrough turns a picked position into a list of
 * positions, and pipeProfileOf or pipeReportDocument consumes that list. A path holds positions in
 * sheet.segments, not indexes into the inputs; the way back to an input is the segment's own input
 * field. Sheet, path and profile have to come from the same inputs, and sheet and path from the
 * same design, so each test builds them together.
 */
#include "calc/export/reporthtml.h"
#include "calc/pipes/pipeprofile.h"
#include "calc/pipes/pipereport.h"
#include "pipefixture.h"

#include <QTest>

// A path the user picks and its profile: the path through any segment runs up the governing inflow to its
// head and down to the outlet, as the main path does from the outlet.
class TestPipeProfile : public QObject {
    Q_OBJECT

private slots:
    void pathThrough_data();
    void pathThrough();
    void profileAlongThePath();
    void manholeNumbers_data();
    void manholeNumbers();
    void reportPrintsThePickedPath();
};

namespace {
// A and B join at C, which drains through D and E; A's flow time is the longer (slower, longer pipe).
QList<PipeSegmentInput> network(const QStringList& ids = {"A", "B", "C", "D", "E"}) {
    // The list must hold five ids. The first two always drain to the third, so manholeNumbers can
    // rename the segments without changing the shape of the network.
    const auto make = [](const QString& id, const QString& to, double length, double slope, double diameter,
                         double groundUp, double groundDown) {
        PipeSegmentInput s = segment(id, to, 0.8, 0.6, length, slope);
        s.diameterMm = diameter;
        s.groundUp = groundUp;
        s.groundDown = groundDown;
        return s;
    };
    // The two heads alone get a t1 and a starting invert; the inverts further down are left for
    // the worksheet to set.
    PipeSegmentInput a = make(ids[0], ids[2], 100, 0.004, 500, 20.0, 19.6);
    a.t1Min = 10;
    a.invertUp = 18.5;
    PipeSegmentInput b = make(ids[1], ids[2], 80, 0.005, 500, 20.2, 19.6);
    b.t1Min = 10;
    b.invertUp = 18.8;
    // Ground levels agree where segments meet: A and B both end at 19.6, where C begins, and C
    // ends at 19.3, where D begins.
    return {a, b, make(ids[2], ids[3], 120, 0.003, 800, 19.6, 19.3),
            make(ids[3], ids[4], 100, 0.004, 800, 19.3, 18.5), make(ids[4], "", 80, 0.005, 1000, 18.5, 18.2)};
}

PipeDesign profileDesign() {
    PipeDesign options = design();
    options.minCoverM = 0.7;
    return options;
}

QStringList idsOf(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs, const QList<int>& path) {
    QStringList ids;
    // Goes through the sheet's input index because a path position need not equal the segment's
    // place in the inputs.
    for (int position : path)
        ids << inputs[sheet.segments[position].input].id;
    return ids;
}
} // namespace

void TestPipeProfile::pathThrough_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("path");
    // B is a head, so the path starts there even though A governs at C.
    QTest::newRow("the other head") << "B" << QStringList{"B", "C", "D", "E"};
    QTest::newRow("the governing head") << "A" << QStringList{"A", "C", "D", "E"};
    QTest::newRow("a junction: its governing inflow") << "C" << QStringList{"A", "C", "D", "E"};
    QTest::newRow("the outlet: the main path") << "E" << QStringList{"A", "C", "D", "E"};
    // An id that is not in the network gives an empty path, not an error.
    QTest::newRow("no such segment") << "Z" << QStringList{};
}

void TestPipeProfile::pathThrough() {
    QFETCH(QString, picked);
    QFETCH(QStringList, path);
    const QList<PipeSegmentInput> inputs = network();
    const PipeDesign options = profileDesign();
    const PipeWorksheet sheet = computePipeWorksheet(inputs, options, workedExampleIntensity());
    // The expected paths rest on A governing at C. Checking the main path first separates a change
    // in the hydraulics from a fault in following the path.
    QCOMPARE(idsOf(sheet, inputs, sheet.mainPath), (QStringList{"A", "C", "D", "E"}));
    const QList<int> through =
        pipePathThrough(sheet, inputs, options, sheetPositionOf(sheet, inputs, picked));
    QCOMPARE(idsOf(sheet, inputs, through), path);
}

// Distances add up the lengths; ground and inverts are the sheet's, the crown the invert plus the diameter.
void TestPipeProfile::profileAlongThePath() {
    const QList<PipeSegmentInput> inputs = network();
    const PipeDesign options = profileDesign();
    const PipeWorksheet sheet = computePipeWorksheet(inputs, options, workedExampleIntensity());
    const QList<int> path = pipePathThrough(sheet, inputs, options, sheetPositionOf(sheet, inputs, "B"));
    const PipeProfile profile = pipeProfileOf(sheet, inputs, path);
    QVERIFY(profile.complete());
    QCOMPARE(profile.spans.size(), 4);
    // Running totals of the lengths along B, C, D and E: 80, then 80 + 120 = 200, + 100 = 300, +
    // 80 = 380.
    const QList<double> ends{80, 200, 300, 380};
    for (qsizetype i = 0; i < profile.spans.size(); ++i) {
        const PipeProfileSpan& span = profile.spans[i];
        const PipeSegmentResult& result = sheet.segments[path[i]];
        QCOMPARE(span.startM, i == 0 ? 0.0 : ends[i - 1]);
        QCOMPARE(span.endM, ends[i]);
        QCOMPARE(*span.invertUp, *result.invertUp);
        QCOMPARE(*span.invertDown, *result.invertDown);
        QCOMPARE(*span.groundUp, *result.groundUp);
        // Diameters are in millimetres and elevations in metres, hence the division.
        QCOMPARE(*span.crownUp(), *result.invertUp + result.diameterMm / 1000);
        QCOMPARE(span.diameterMm, result.diameterMm);
        QCOMPARE(span.slope, result.slope);
    }
    QCOMPARE(*profile.spans[0].crownUp(), 19.3); // 18.8 + 0.5

    // A segment without its ground leaves the profile undrawable, its spans still listed.
    QList<PipeSegmentInput> bare = inputs;
    // Index 3 is D, which lies on the main path A, C, D, E, so the gap falls inside the profile.
    bare[3].groundDown.reset();
    const PipeWorksheet bareSheet = computePipeWorksheet(bare, options, workedExampleIntensity());
    const PipeProfile partial = pipeProfileOf(bareSheet, bare, bareSheet.mainPath);
    QVERIFY(!partial.complete());
    QCOMPARE(partial.spans.size(), 4);
}

// An id such as 1-3 chains when its second part equals the first part of the next id on the path.
// The main path 1-3, 3-4, 4-5, 5-6 thus gives 1, 3, 4, 5, 6, one node more than segments. Where
// 1-2 is followed by 3-4 the chain breaks, and all nodes take the whole id of the segment leaving
// them; the last, which no segment leaves, is 出口.
void TestPipeProfile::manholeNumbers_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("nodes");
    QTest::newRow("ids that chain give their numbers")
        << QStringList{"1-3", "2-3", "3-4", "4-5", "5-6"} << QStringList{"1", "3", "4", "5", "6"};
    QTest::newRow("plain ids: named by the segment leaving")
        << QStringList{"A", "B", "C", "D", "E"} << QStringList{"A", "C", "D", "E", "出口"};
    QTest::newRow("ids that do not chain")
        << QStringList{"1-2", "7-3", "3-4", "4-5", "5-6"} << QStringList{"1-2", "3-4", "4-5", "5-6", "出口"};
}

void TestPipeProfile::manholeNumbers() {
    QFETCH(QStringList, ids);
    QFETCH(QStringList, nodes);
    const QList<PipeSegmentInput> inputs = network(ids);
    const PipeWorksheet sheet = computePipeWorksheet(inputs, profileDesign(), workedExampleIntensity());
    QCOMPARE(pipeProfileOf(sheet, inputs, sheet.mainPath).nodes, nodes);
}

// The picked path gets a profile table and its drawing; without a pick the document has neither.
void TestPipeProfile::reportPrintsThePickedPath() {
    PipeSheetView view;
    view.design = profileDesign();
    view.inputs = network();
    view.sheet = computePipeWorksheet(view.inputs, view.design, workedExampleIntensity());
    // profilePath is still empty here, which is what leaves the picked path out.
    const ReportDocument plain = pipeReportDocument(view, {});
    QVERIFY(!reportHtml(plain).contains(QStringLiteral("所选路径")));

    // Position 1 in this sheet is B, as the figure caption below confirms.
    view.profilePath = pipePathThrough(view.sheet, view.inputs, view.design, 1);
    // The explicit length counts the bytes: one for the escape plus ten characters.
    const QByteArray png("\x89PNG picked", 11);
    const ReportDocument document = pipeReportDocument(view, {}, QByteArray("\x89PNG main", 9), 2, png);
    // Points into document.blocks, so the document has to outlive it and stay unchanged; it is
    // const and in the same scope.
    const ReportTable* table = nullptr;
    QStringList figures;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == ReportBlock::Kind::Table && block.table.caption == u"所选路径纵断面")
            table = &block.table;
        if (block.kind == ReportBlock::Kind::Figure)
            figures << block.figure.caption;
    }
    QVERIFY(table);
    QCOMPARE(figures, (QStringList{"主干管纵断面", "所选路径纵断面：B → C → D → E"}));
    // One row per segment of the path. B falls 80 × 0.005 = 0.4 m, which takes its invert from
    // 18.8 to 18.4 and its crown, 0.5 m higher, from 19.3 to 18.9.
    QCOMPARE(table->rows.size(), 4);
    // B: manholes B → C, 0 to 80 m, DN500 at 0.005, ground 20.2/19.6, crown 19.3/18.9, invert 18.8/18.4.
    QCOMPARE(table->rows[0], (QStringList{"B", "B", "C", "0.00", "80.00", "500", "0.00500", "20.200",
                                          "19.600", "19.300", "18.900", "18.800", "18.400"}));
}

QTEST_GUILESS_MAIN(TestPipeProfile)
#include "tst_pipeprofile.moc"
