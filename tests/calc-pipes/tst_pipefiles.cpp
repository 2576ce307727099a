/*
 * Drives network rows and project files through their writers and readers and checks what comes
 * back. CSV bytes pass through readNetworkCsv into rows of cell texts, and segmentsFromTexts turns
 * those rows into typed segments; textsOfSegment and networkCsv go the other way. Pasted cells
 * join the same path at networkRows, while projectJson and readProjectJson carry rows, design,
 * title block and formula snapshot together. Refusals arrive as a thrown Error whose message is
 * compared in full. The tests share no mutable state, so they can run in any order.
 */
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeproject.h"
#include "calc/pipes/pipeworksheet.h"
#include "core/error.h"
#include "pipefixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// The network's CSV in the encodings spreadsheets write, pasted cells, and the project file.
class TestPipeFiles : public QObject {
    Q_OBJECT

private slots:
    void readsEncodings_data();
    void readsEncodings();
    void csvRoundTrip();
    void pastedCellsWithoutHeader();
    void badInput_data();
    void badInput();
    void fileBeyondTheLimitIsRefusedUnread();
    void projectRoundTrip();
    void profilePathIsOptional();
    void snapshotSeesCatalogueChange();
};

namespace {
// The header uses the Chinese titles with their units, not the short keys. The second row leaves
// the downstream id and t1 empty and there is no diameter column, so readsEncodings can tell an
// unset value from a zero.
const QString ChineseCsv = QStringLiteral(
    "管段,下游管段,本段面积F(ha),径流系数ψ,管长L(m),坡度I,粗糙系数n,管材,地面集水时间t1(min),敷设位置\r\n"
    "雨1,雨2,1.5,0.6,80,0.004,0.010,塑料,10,车行道\r\n"
    "雨2,,0.5,0.5,60,0.005,0.013,其他,,人行道\r\n");
} // namespace

void TestPipeFiles::readsEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    // All three rows encode the same text, so a single set of expectations in readsEncodings
    // serves each of them.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + ChineseCsv.toUtf8();
    QTest::newRow("UTF-8 without byte-order mark") << ChineseCsv.toUtf8();
    // GBK is not one of Qt's built-in encodings, so this row needs a Qt build that can find the
    // codec by name. The QByteArray wrapper turns the encoder's lazy result into the type the data
    // column holds.
    QTest::newRow("GBK") << QByteArray(QStringEncoder("GBK").encode(ChineseCsv));
}

void TestPipeFiles::readsEncodings() {
    QFETCH(QByteArray, bytes);
    const QList<PipeSegmentInput> segments = segmentsFromTexts(readNetworkCsv(bytes));
    // The size goes first because a failed QCOMPARE leaves the function, which keeps the indexing
    // below in range.
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments[0].id, QStringLiteral("雨1"));
    QCOMPARE(segments[0].to, QStringLiteral("雨2"));
    QCOMPARE(segments[0].material, PipeMaterial::Plastic);
    QCOMPARE(segments[0].location, PipeLocation::Carriageway);
    QCOMPARE(*segments[0].t1Min, 10.0);
    QCOMPARE(segments[1].location, PipeLocation::Footway);
    // An empty cell leaves the optional unset instead of giving 0, and so does a column the header
    // does not have, as the diameter shows.
    QVERIFY(!segments[1].t1Min);
    QVERIFY(!segments[1].diameterMm);
}

void TestPipeFiles::csvRoundTrip() {
    PipeSegmentInput a = segment("A", "B", 1.25, 0.65, 75.5, 0.0035);
    a.surfaces = {{0.9, 0.75}, {0.15, 0.5}};
    // The surface list carries ψ and hectares pair by pair, so the single area and ψ that
    // segment() filled in are cleared.
    a.areaHa.reset();
    a.psi.reset();
    a.groundUp = 12.3;
    a.invertUp = 10.05;
    a.diameterMm = 400;
    a.material = PipeMaterial::Metal;
    a.t1Min = 12;
    a.location = PipeLocation::Footway;
    a.id = QStringLiteral("W,1 \"北\""); // a separator and quotes in a cell
    a.to = "B";
    const PipeSegmentInput b = segment("B", "", 0.4, 0.5, 60, 0.003);
    const QList<PipeRowTexts> rows{textsOfSegment(a), textsOfSegment(b)};
    const QByteArray csv = networkCsv(rows);
    // The byte-order mark comes first, directly followed by the short keys. The escape \xBF ends
    // before "id" only because i is no hex digit; a key starting with a to f would be swallowed
    // into it.
    QVERIFY(csv.startsWith("\xEF\xBB\xBFid,to,area_ha"));
    // Comparing the rows as texts covers every cell, including the quoted id; the typed checks
    // below then cover the parsing.
    QCOMPARE(readNetworkCsv(csv), rows);
    const PipeSegmentInput back = segmentsFromTexts(readNetworkCsv(csv)).first();
    QCOMPARE(back.id, a.id);
    QCOMPARE(back.surfaces.size(), 2);
    // The second surface is checked, so both the split into pairs and their order have to survive.
    QCOMPARE(back.surfaces[1].psi, 0.15);
    QCOMPARE(*back.groundUp, 12.3);
    QCOMPARE(*back.diameterMm, 400.0);
    QCOMPARE(back.material, PipeMaterial::Metal);
}

void TestPipeFiles::pastedCellsWithoutHeader() {
    // Cells copied from a spreadsheet: tabs, CR LF, a trailing empty row, columns in the table's order.
    const QString pasted =
        QStringLiteral("P1\tP2\t1.2\t0.6\t\t50\t0.004\r\nP2\t\t0.8\t0.55\t\t40\t0.003\r\n\t\t\r\n");
    // The false says that the first line is data, so cells are matched by position: the empty
    // fifth cell is the surfaces column, 50 the length and 0.004 the slope.
    const QList<PipeRowTexts> rows = networkRows(splitDelimited(pasted, separatorOf(pasted)), false);
    // Three lines go in; the one holding nothing but tabs is dropped.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][int(PipeInputColumn::Id)], QStringLiteral("P2"));
    QCOMPARE(rows[1][int(PipeInputColumn::Slope)], QStringLiteral("0.003"));
    // The pasted lines have seven cells, yet a row is filled up to the full column count, so
    // indexing by any PipeInputColumn stays in range.
    QCOMPARE(rows[1].size(), PipeInputColumnCount);
}

void TestPipeFiles::badInput_data() {
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("message");
    QTest::newRow("a number that is not one") << "id,to,length_m\nA,,12..5\n"
                                              << "第 1 行 length_m（管长L(m)）不是数值：12..5";
    QTest::newRow("an invert above its ground")
        << "id,ground_up,invert_up\nA,20,20.5\n"
        << "第 1 行 invert_up（上游管内底标高(m)）不低于 ground_up（上游地面标高(m)）20：20.5";
    // Equality is refused too: the invert must lie strictly below the ground, so 19.6 under 19.6
    // fails just as 20.5 under 20 does.
    QTest::newRow("an invert at its ground")
        << "id,ground_down,invert_down\nA,19.6,19.6\n"
        << "第 1 行 invert_down（下游管内底标高(m)）不低于 ground_down（下游地面标高(m)）19.6：19.6";
    QTest::newRow("an elevation that is not one") << "id,ground_up\nA,20.0m\n"
                                                  << "第 1 行 ground_up（上游地面标高(m)）不是数值：20.0m";
    QTest::newRow("an unknown column")
        << "id,to,lenght_m\nA,,12\n"
        << "未知的列名：lenght_m（可用的列：id,to,area_ha,psi,surfaces,length_m,"
           "slope,ground_up,ground_down,invert_up,invert_down,diameter_mm,n,"
           "material,t1_min,location,psi_before,x,y）";
    QTest::newRow("no header")
        << "A,,1,0.5\n"
        << "第一行应为列名，其中须有 id（可用的列：id,to,area_ha,psi,surfaces,length_m,"
           "slope,ground_up,ground_down,invert_up,invert_down,diameter_mm,n,material,"
           "t1_min,location,psi_before,x,y）";
    QTest::newRow("a material not known") << "id,material\nA,wood\n"
                                          << "第 1 行 material（管材）应为 塑料、金属 或 其他：wood";
    // Neither part has a colon, so there is no area to go with 0.9 or 0.2.
    QTest::newRow("surfaces without areas")
        << "id,surfaces\nA,0.9;0.2\n"
        << "第 1 行 surfaces（地面组成ψ:ha;…）应为“ψ:面积;ψ:面积”：0.9;0.2";
    QTest::newRow("more cells than columns") << "id,to\nA,B,7\n"
                                             << "第 1 行的单元格比列名多：7";
    // Left open, the quote made the rest of the file one id, quoted whole: "管段 <10 MB> 缺少管长".
    QTest::newRow("a quote left open") << "id,to,length_m\nA,,5\n\"B,A,5\nC,A,5\n" + QString(200, u'x') + "\n"
                                       << "第 3 行的引号没有闭合：B,A,5…";
    // The cell is 101 characters long; the message keeps the first 60 and adds an ellipsis.
    QTest::newRow("a long cell quoted short")
        << "id,to,length_m\nA,," + QString(100, u'9') + "x\n"
        << "第 1 行 length_m（管长L(m)）不是数值：" + QString(60, u'9') + "…";
    // The list of keys is built from pipeColumnKeys() here, while the rows above spell it out.
    // Adding or moving a column therefore means editing those literal texts.
    QTest::newRow("a long column name quoted short")
        << "id," + QString(100, u'c') + "\nA,1\n"
        << "未知的列名：" + QString(60, u'c') + "…（可用的列：" + pipeColumnKeys().join(u',') + "）";
}

// A file that states more than 64 MB is refused before a byte is read.
void TestPipeFiles::fileBeyondTheLimitIsRefusedUnread() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("管网.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One megabyte over the limit in the message.
    QVERIFY(file.resize(65 * 1024 * 1024)); // sparse: no disk is used
    file.close();
    try {
        readNetworkFile(path);
        QFAIL("read");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("文件 %1 超过 64 MB 的上限").arg(path));
    }
}

// Either stage may refuse, the reader for the table's shape or the conversion for a cell's value,
// so both calls sit inside the try.
void TestPipeFiles::badInput() {
    QFETCH(QString, csv);
    QFETCH(QString, message);
    try {
        segmentsFromTexts(readNetworkCsv(csv.toUtf8()));
        QFAIL("not refused");
    } catch (const Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestPipeFiles::projectRoundTrip() {
    PipeProject project;
    project.rows = {textsOfSegment(segment("A", "B", 1.0, 0.6, 50, 0.004)),
                    textsOfSegment(segment("B", "", 1, 0.5, 40, 0.003))};
    project.design = design(5);
    project.design.K = 1.1;
    project.design.legacyM = 2;
    project.design.maxVelocityOther = 6; // raised after tests, as 5.2.5 allows
    project.design.matching = PipeMatching::WaterSurface;
    project.design.minCoverM = 0.8;
    project.design.carryUpstream = false;
    const IntensitySource source = workedExampleIntensity();
    // The snapshot copies the formula into the project together with the catalogue version, and
    // the end of this test recomputes from that copy alone.
    project.formula = snapshotOf(source, QStringLiteral("2026-01-01"));
    project.titleBlock = {"滨河路雨水工程", "一期", "雨水管渠水力计算", "张三", "李四", "王五", "2027-01-03"};
    project.profileThrough = QStringLiteral("A");

    const PipeProject back = readProjectJson(projectJson(project));
    QCOMPARE(back.titleBlock.fields(), project.titleBlock.fields());
    QCOMPARE(back.profileThrough, QStringLiteral("A"));
    QCOMPARE(back.rows, project.rows);
    QCOMPARE(back.design.P, 5.0);
    QCOMPARE(back.design.K, 1.1);
    QCOMPARE(back.design.seriesMm, project.design.seriesMm);
    QCOMPARE(*back.design.legacyM, 2.0);
    QCOMPARE(back.design.maxVelocityOther, 6.0);
    QCOMPARE(back.design.minVelocity, 0.75);
    QCOMPARE(back.design.matching, PipeMatching::WaterSurface);
    QCOMPARE(*back.design.minCoverM, 0.8);
    QVERIFY(!back.design.maxDepthM); // not given: stays empty
    QVERIFY(!back.design.carryUpstream);
    QCOMPARE(back.formula.catalogueVersion, QStringLiteral("2026-01-01"));
    QCOMPARE(back.formula.formulas.size(), 1);
    QCOMPARE(back.formula.formulas[0].a1, QStringLiteral("2011"));
    QCOMPARE(back.formula.formulas[0].Formula_Type, 4369);

    // The snapshot alone reproduces the sheet, digit for digit.
    const IntensitySource fromSnapshot(*selectionOfSnapshot(back.formula));
    const QList<PipeSegmentInput> inputs = segmentsFromTexts(back.rows);
    QList<PipeSegmentInput> heads = inputs;
    // A is the head of the network, so its t1 is set here, on a copy that leaves the rows as read.
    // Both worksheets use these same heads, so a difference between them could come only from the
    // design or the formula that were read back.
    heads[0].t1Min = 10;
    const PipeWorksheet original = computePipeWorksheet(heads, project.design, source);
    const PipeWorksheet reproduced = computePipeWorksheet(heads, back.design, fromSnapshot);
    QCOMPARE(reproduced.segments.last().flowLs, original.segments.last().flowLs);
}

// The 纵断面's path is optional: the main path writes nothing, a file without it reads as the main path,
// and anything but a segment id is refused.
void TestPipeFiles::profilePathIsOptional() {
    PipeProject project;
    project.rows = {textsOfSegment(segment("A", "", 1.0, 0.6, 50, 0.004))};
    project.design = design(5);
    const QByteArray mainPath = projectJson(project);
    QVERIFY(!mainPath.contains("profile_through"));
    QVERIFY(readProjectJson(mainPath).profileThrough.isEmpty());
    QByteArray numbered = mainPath;
    // Slips a number in where an id text belongs. The replacement relies on the writer producing
    // the quoted key "segments"; without a match the JSON would stay valid and the test would end
    // in QFAIL.
    numbered.replace("\"segments\"", "\"profile_through\": 12, \"segments\"");
    try {
        readProjectJson(numbered);
        QFAIL("not refused");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("项目文件中的纵断面路径（profile_through）应为管段编号"));
    }
}

void TestPipeFiles::snapshotSeesCatalogueChange() {
    const IntensitySource source = workedExampleIntensity();
    const FormulaSnapshot snapshot = snapshotOf(source, {});
    QVERIFY(sameFormulas(snapshot, source.selection()));
    IntensitySelection changed = source.selection();
    // The copied selection still shares its formula list with the source through the pointer. A
    // new list keeps the edit below from reaching the original.
    changed.formulas = std::make_shared<FormulaList>();
    TFormulaObject formula = snapshot.formulas.first();
    // A single coefficient differs, which must be enough for the comparison to report a change.
    formula.n = QStringLiteral("0.712");
    changed.formulas->push_back(std::make_unique<TFormulaObject>(formula));
    QVERIFY(!sameFormulas(snapshot, changed));
    // Segments alone do not make a project: the reader throws instead of filling in the rest.
    QVERIFY_THROWS_EXCEPTION(Error, readProjectJson("{\"segments\": []}"));
}

QTEST_GUILESS_MAIN(TestPipeFiles)
#include "tst_pipefiles.moc"
