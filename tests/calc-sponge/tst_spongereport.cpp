/*
 * Calls the sponge run directly, without the program around it. The first test switches parts of
 * one complete set of inputs on and off and expects either a refusal, thrown as an Error, or a
 * result with the right H. The second builds the report document from a finished run and checks
 * that each line of the text output appears in it, as a paragraph or as a warning.
 */
#include "calc/sponge/spongereport.h"
#include "calc/sponge/spongerun.h"
#include "core/error.h"

#include <QTest>

// What a sponge run is asked and refused, and its 计算书 holding the lines every other output shows.
class TestSpongeReport : public QObject {
    Q_OBJECT

private slots:
    void runRules_data();
    void runRules();
    void reportHoldsTheLinesAndWarnings();
};

namespace {
const QString Daily =
    QStringLiteral("日期,日雨量(mm)\n2001-01-01,3\n2001-01-02,12.5\n2001-01-03,0\n2001-01-04,30\n");

// Fills in the series and both site tables but neither a rate nor a depth, so each test chooses
// where H comes from. The site is 1 hm² with φ 0.5.
SpongeInputs withSite() {
    SpongeInputs inputs;
    inputs.series = parseDailySeries(Daily);
    inputs.surfaces = parseSurfaces(QStringLiteral("名称,面积(hm²),φ\n屋面,1,0.5\n"));
    inputs.facilities = parseFacilities(QStringLiteral("名称,类型,容积,服务面积(hm²)\n池,蓄水池,50,1\n"));
    return inputs;
}
} // namespace

// The flags say which inputs the run is given. An empty fault means the run must succeed.
void TestSpongeReport::runRules_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("rate");
    QTest::addColumn<bool>("depth");
    QTest::addColumn<bool>("surfaces");
    QTest::addColumn<bool>("facilities");
    QTest::addColumn<QString>("fault");
    QTest::newRow("rate without a series") << false << true << false << false << false << "需要日雨量序列";
    QTest::newRow("two H for the volume") << true << true << true << true << false << "只用一个设计降雨量";
    QTest::newRow("volume without H") << true << false << false << true << false << "需要设计降雨量H";
    QTest::newRow("facilities without surfaces") << false << false << true << false << true << "请给出下垫面";
    QTest::newRow("H typed, no series") << false << false << true << true << true << "";
    QTest::newRow("H of the rate") << true << true << false << true << true << "";
}

void TestSpongeReport::runRules() {
    QFETCH(bool, series);
    QFETCH(bool, rate);
    QFETCH(bool, depth);
    QFETCH(bool, surfaces);
    QFETCH(bool, facilities);
    QFETCH(QString, fault);
    SpongeInputs inputs = withSite();
    // The absent inputs are taken away from the full set: the series by resetting its optional,
    // the tables by emptying them, which counts as not given.
    if (!series)
        inputs.series.reset();
    if (rate)
        inputs.ratePercent = 75;
    if (depth)
        inputs.depthMm = 20;
    if (!surfaces)
        inputs.surfaces.clear();
    if (!facilities)
        inputs.facilities.clear();
    QString message;
    try {
        const SpongeRun run = runSponge(inputs);
        // The four days total 45.5 mm, and 75% of that is 34.125 mm. Days of 3 and 12.5 mm count
        // whole and the 30 mm day counts up to H, so 3 + 12.5 + H = 34.125 gives 18.625, shown as
        // 18.63. Without a rate, H is the typed 20.
        if (run.volume)
            QCOMPARE(run.volume->depthMm, rate ? 18.63 : 20.0); // the shown H of the rate, see tst_spongecli
    } catch (const Error& error) {
        message = error.message();
    }
    // The empty case is tested apart because contains() is true for an empty string, which would
    // let an unexpected refusal pass.
    QVERIFY2(fault.isEmpty() ? message.isEmpty() : message.contains(fault), qPrintable(message));
}

void TestSpongeReport::reportHoldsTheLinesAndWarnings() {
    SpongeInputs inputs = withSite();
    inputs.ratePercent = 75;
    const SpongeRun run = runSponge(inputs);
    const ReportDocument document = spongeReportDocument(run, {});
    QStringList paragraphs;
    QStringList captions;
    QList<ReportWarning> warnings;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == ReportBlock::Kind::Paragraph)
            paragraphs << block.text;
        if (block.kind == ReportBlock::Kind::Table)
            captions << block.table.caption;
        // Assigned rather than appended, so the blocks are expected to hold one list of warnings.
        if (block.kind == ReportBlock::Kind::Warnings)
            warnings = block.warnings;
    }
    // Every line of the CLI's text is in the document, as a paragraph or as a warning.
    for (const QString& line : spongeLines(run)) {
        // The text line may put a prefix before the warning, so only its end is compared.
        const bool warned = std::any_of(warnings.cbegin(), warnings.cend(),
                                        [&](const ReportWarning& w) { return line.endsWith(w.text); });
        QVERIFY2(paragraphs.contains(line) || warned, qPrintable(line));
    }
    // Compares the full list, so a third table or a change of order fails as well.
    QCOMPARE(captions, (QStringList{"下垫面", "源头减排设施"}));
    QCOMPARE(warnings.size(), 1); // four days, not 30 years
    QCOMPARE(warnings.front().clause, annexClause());
    // The rounded H goes into the volume: 10 × 18.63 × 0.5 = 93.15, where the unrounded 18.625
    // would give 93.125.
    QVERIFY(paragraphs.contains(QStringLiteral("V = 10 × 18.63 × 0.5000 × 1.0000 = 93.15 m³")));
}

QTEST_GUILESS_MAIN(TestSpongeReport)
#include "tst_spongereport.moc"
