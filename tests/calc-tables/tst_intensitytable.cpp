/*
 * Checks intensity tables, their layouts and comparisons against single runs of the same fixture
 * or against formulas simple enough to calculate by hand. A RunFixture or a formula from
 * makeFormula becomes an IntensitySelection, an IntensitySource wraps it, and buildIntensityTable
 * or compareSelections evaluates it over periods and durations. A cell is addressed by duration as
 * row and period as column, and tableLayout turns the table into titles, rows, marks and notes.
 * Default durations and shortened names are tested without building a table.
 */
#include "calc/flowreport.h"
#include "calc/tables/shortnames.h"
#include "calc/tables/tabledurations.h"
#include "calc/tables/tablelayout.h"
#include "runfixture.h"

#include <QTest>

// A table is the run's q cell by cell; units, marks, reasons, default durations and comparisons around it.
class TestIntensityTable : public QObject {
    Q_OBJECT

private slots:
    void cellsEqualSingleRuns_data();
    void cellsEqualSingleRuns();
    void emptyCellsSayWhy();
    void handChosenFormulaMarkedOutsideItsCondition();
    void marksWhereTheReportWarns();
    void units_data();
    void units();
    void longDurationsFromTheCondition_data();
    void longDurationsFromTheCondition();
    void automaticCityAddsWhatAnyFormulaAllows();
    void comparisonDifferences();
    void comparisonLimits();
    void aSelectionIsComparedOnce();
    void shortNamesKeepWhatDiffers_data();
    void shortNamesKeepWhatDiffers();
};

namespace {
// Two formulas for P=2 and P=10, made automatic by calc_type (0: the first chosen by hand).
void fillFixture(RunFixture& fixture, int calcType) {
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P=2"));
    fixture.formulas.push_back(makeFormula(4386, "12", "0.7", "9", "0.7", "P=10"));
    if (calcType)
        fixture.makeAutomatic(calcType);
    // The wider condition covers 4.5, 5 and 10 of the grid in cellsEqualSingleRuns; with "P=10"
    // kept, 4.5 and 5 would be left without a formula.
    if (calcType == 2)
        fixture.formulas[1]->A_condition = "P≥2";
    if (calcType == 3)
        fixture.catalogue.table.insert({7, 5, 10}, SubStormRow{4386, 2.5});
}
} // namespace

void TestIntensityTable::cellsEqualSingleRuns_data() {
    QTest::addColumn<int>("calcType");
    QTest::newRow("formula chosen by hand") << 0;
    QTest::newRow("interpolation city") << 1;
    QTest::newRow("condition city") << 2;
    QTest::newRow("table city") << 3;
}

void TestIntensityTable::cellsEqualSingleRuns() {
    QFETCH(int, calcType);
    RunFixture fixture;
    fillFixture(fixture, calcType);
    // 4.5 lies between the periods of the two formulas and 13.3 is no whole number, so cells away
    // from the round values are compared too.
    const QList<double> periods{2, 4.5, 5, 10};
    const QList<double> durations{5, 10, 13.3, 180};
    const IntensityTable table =
        buildIntensityTable(IntensitySource(fixtureSelection(fixture)), periods, durations);
    QCOMPARE(table.cells.size(), 16);
    for (qsizetype row = 0; row < durations.size(); ++row) {
        for (qsizetype column = 0; column < periods.size(); ++column) {
            // The run reads its input as text. QString::number writes six significant digits,
            // enough for 4.5 and 13.3; a value with more digits would reach the run rounded while
            // the table gets it in full.
            fixture.inputs.parameters.repeatYear = QString::number(periods[column]);
            fixture.inputs.parameters.stormTime = QString::number(durations[row]);
            const RunResult run = fixture.run();
            const TableCell& cell = table.cell(row, column);
            // Both must be present or both absent before either is dereferenced; an empty cell has
            // to carry the run's own message.
            QCOMPARE(cell.q.has_value(), run.intensity.has_value());
            if (cell.q)
                QCOMPARE(*cell.q, *run.intensity); // bit for bit
            else
                QCOMPARE(cell.reason, run.message);
        }
    }
}

void TestIntensityTable::emptyCellsSayWhy() {
    RunFixture fixture;
    fixture.makeAutomatic(2);
    // The parts joined by "|" have to hold together: P=1 fails at all three durations, P=2 only at
    // t 150, as 120 is still inside.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P≥2|T≤120"));
    const IntensityTable table =
        buildIntensityTable(IntensitySource(fixtureSelection(fixture)), {1, 2}, {60, 120, 150});
    QVERIFY(!table.cell(0, 0).q);
    QCOMPARE(table.cell(0, 0).reason, QStringLiteral("没有对应的公式"));
    QVERIFY(table.cell(1, 1).q);
    QVERIFY(!table.cell(2, 1).q);
    QVERIFY(!table.value(2, 1, TableUnit::Depth));

    const TableLayout layout = tableLayout(table, TableUnit::Q);
    // Column 0 of a layout row is the duration, so period index 1 stands in column 2.
    QVERIFY(std::holds_alternative<std::monostate>(layout.rows[2][2]));
    // Cells sharing a reason are gathered into one note, row by row.
    QCOMPARE(
        layout.notes,
        QStringList{"没有对应的公式：P=1年 t=60分钟、P=1年 t=120分钟、P=1年 t=150分钟、P=2年 t=150分钟"});
}

void TestIntensityTable::handChosenFormulaMarkedOutsideItsCondition() {
    // A formula chosen by hand is evaluated outside its condition as well: t 150, which leaves a
    // cell of an automatic city empty, gives a marked value here.
    const auto formula = makeFormula(4369, "2011", "0.811", "8", "0.711", "T≤120");
    formula->A_source = QStringLiteral("某市暴雨强度公式");
    const IntensityTable table =
        buildIntensityTable(IntensitySource(selectionOfFormula(*formula, "自定义")), {2}, {120, 150});
    QCOMPARE(table.source, QStringLiteral("某市暴雨强度公式"));
    QCOMPARE(table.condition, QStringLiteral("T≤120"));
    QVERIFY(!table.cell(0, 0).outsideCondition);
    QVERIFY(table.cell(1, 0).q); // computed, as the window computes it, and marked
    QVERIFY(table.cell(1, 0).outsideCondition);

    const TableLayout layout = tableLayout(table, TableUnit::Q);
    QCOMPARE(layout.titleLines, (QStringList{"自定义", "公式出处：某市暴雨强度公式", "适用条件：T≤120",
                                             "单位：暴雨强度q (L/(s·ha))", "i 与 q 的换算：q = 167·i"}));
    // marked and cellNotes are indexed like the cells, without the duration column that rows have.
    QCOMPARE(layout.marked, (QList<QList<bool>>{{false}, {true}}));
    // One limit gives two warnings, one from the range t≤120 and one from the condition text.
    // notes groups the cells by warning, cellNotes joins the warnings of one cell.
    QCOMPARE(layout.notes, (QStringList{"t 超出本公式适用范围（t≤120分钟）：P=2年 t=150分钟",
                                        "超出公式的适用条件 T≤120：P=2年 t=150分钟"}));
    QCOMPARE(layout.cellNotes[1][0],
             QStringLiteral("t 超出本公式适用范围（t≤120分钟）；超出公式的适用条件 T≤120"));
}

// A stated range narrower than the condition: t 3 holds "T≤1440" but the report still warns, and the cell
// must say so in the report's words; t 2000 fails both.
void TestIntensityTable::marksWhereTheReportWarns() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4386, "9", "0.8", "11", "0.6", "T≤1440"));
    // The grid separates the cases: at t 10, P 1 breaks only the stated range and P 2 nothing; at
    // t 3 the range fails but the condition holds; at t 2000 both fail.
    fixture.formulas.front()->A_validity = QStringLiteral("P≥2|P≤100|T≥5|T≤1440");
    const QList<double> periods{1, 2};
    const QList<double> durations{3, 10, 2000};
    const IntensityTable table =
        buildIntensityTable(IntensitySource(fixtureSelection(fixture)), periods, durations);
    const TableLayout layout = tableLayout(table, TableUnit::Q);
    for (qsizetype row = 0; row < durations.size(); ++row) {
        for (qsizetype column = 0; column < periods.size(); ++column) {
            fixture.inputs.parameters.repeatYear = QString::number(periods[column]);
            fixture.inputs.parameters.stormTime = QString::number(durations[row]);
            const RunResult run = fixture.run();
            const TableCell& cell = table.cell(row, column);
            QVERIFY(cell.q);
            QCOMPARE(*cell.q, *run.intensity);
            QStringList reported;
            // The report starts such lines with the three characters "注意：", which mid(3) cuts off
            // so that the bare warning can be compared; the order of the warnings counts as well.
            for (const QString& line : run.report.split(u'\n')) {
                if (line.trimmed().startsWith(QStringLiteral("注意：")))
                    reported << line.trimmed().mid(3);
            }
            QCOMPARE(cell.rangeWarnings, reported);
            QCOMPARE(layout.marked[row][column], !reported.isEmpty());
        }
    }
    QCOMPARE(
        layout.notes,
        (QStringList{"P 超出本公式适用范围（P 2～100年）：P=1年 t=3分钟、P=1年 t=10分钟、P=1年 t=2000分钟",
                     "t 超出本公式适用范围（t 5～1440分钟）：P=1年 t=3分钟、P=2年 t=3分钟、P=1年 "
                     "t=2000分钟、P=2年 t=2000分钟",
                     "超出公式的适用条件 T≤1440：P=1年 t=2000分钟、P=2年 t=2000分钟"}));
    QCOMPARE(layout.cellNotes[0][0],
             QStringLiteral("P 超出本公式适用范围（P 2～100年）；t 超出本公式适用范围（t 5～1440分钟）"));
    QCOMPARE(layout.cellNotes[1][0], QStringLiteral("P 超出本公式适用范围（P 2～100年）"));
    QVERIFY(layout.cellNotes[1][1].isEmpty());
}

void TestIntensityTable::units_data() {
    QTest::addColumn<TableUnit>("unit");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<double>("expected");
    // q 100 L/(s·ha) at t 10 min, converted as the run converts an i formula back.
    QTest::newRow("q") << TableUnit::Q << "167" << 100.0;
    // Worked through: 100/167 is about 0.599 mm/min, times 60 is 35.9 mm/h, times the 10 min is
    // 5.99 mm; with 0.006 the same steps give 0.6, 36 and 6.
    QTest::newRow("i mm/min") << TableUnit::IPerMinute << "167" << 100 / 167.0;
    QTest::newRow("i mm/h") << TableUnit::IPerHour << "167" << 100 / 167.0 * 60;
    QTest::newRow("depth") << TableUnit::Depth << "167" << 100 / 167.0 * 10;
    QTest::newRow("q, older factor") << TableUnit::Q << "0.006" << 100.0;
    QTest::newRow("i mm/min, older factor") << TableUnit::IPerMinute << "0.006" << 0.6;
    QTest::newRow("i mm/h, older factor") << TableUnit::IPerHour << "0.006" << 36.0;
    QTest::newRow("depth, older factor") << TableUnit::Depth << "0.006" << 6.0;
}

void TestIntensityTable::units() {
    QFETCH(TableUnit, unit);
    QFETCH(QString, conversion);
    QFETCH(double, expected);
    const IntensityConversion factor = *IntensityConversion::fromKey(conversion);
    // QCOMPARE on doubles allows a relative difference of about 1e-12, so the last digits of a
    // division by 167 don't matter.
    QCOMPARE(valueInUnit(100, 10, unit, factor), expected);
    // A unit must survive the way to its key and back; unitFromKey returns an optional, hence the
    // wrapped expected value.
    QCOMPARE(unitFromKey(unitKey(unit)), std::optional<TableUnit>(unit));
    // An i formula's own value comes back: 12 mm/min is q 2004 (or 2000), which shows as 12 again.
    QCOMPARE(valueInUnit(factor.qFromValue(12, 4386), 10, TableUnit::IPerMinute, factor), 12.0);
}

void TestIntensityTable::longDurationsFromTheCondition_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QList<double>>("added");
    // The candidates beyond the standard list; each row expects those its condition admits, in
    // rising order.
    const QList<double> all{240, 360, 720, 1440};
    QTest::newRow("no condition states nothing") << "" << QList<double>{};
    QTest::newRow("P part only") << "P≥10" << QList<double>{};
    QTest::newRow("short durations") << "T≤180" << QList<double>{};
    QTest::newRow("long durations") << "T≤1440" << all;
    QTest::newRow("with a P part") << "P=5|T≤1440" << all;
    QTest::newRow("up to 12 h, not 12 h itself") << "t<720" << QList<double>{240, 360};
    QTest::newRow("from 6 h") << "T≥360|T≤1440" << QList<double>{360, 720, 1440};
    // The two-character "<=" isn't read as ≤, so no long duration is added.
    QTest::newRow("unreadable limit") << "T<=1440" << QList<double>{};
}

void TestIntensityTable::longDurationsFromTheCondition() {
    QFETCH(QString, condition);
    QFETCH(QList<double>, added);
    const auto formula = makeFormula(4369, "2011", "0.811", "8", "0.711", condition);
    const QList<double> durations = defaultDurations(IntensitySource(selectionOfFormula(*formula, "自定义")));
    QCOMPARE(durations, standardDurations() + added);
}

void TestIntensityTable::automaticCityAddsWhatAnyFormulaAllows() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "T≤180"));
    fixture.formulas.push_back(makeFormula(4369, "1800", "0.8", "10", "0.7", "T≤1440"));
    // With entry 0 chosen only its own T≤180 counts, and 240 is already beyond it. After
    // makeAutomatic the second formula's T≤1440 is enough to add the long ones, so the selection
    // is made anew from the changed fixture.
    fixture.inputs.chosenEntry = 0;
    QCOMPARE(defaultDurations(IntensitySource(fixtureSelection(fixture))), standardDurations());
    fixture.makeAutomatic(2);
    QCOMPARE(defaultDurations(IntensitySource(fixtureSelection(fixture))),
             standardDurations() + longDurations());
}

void TestIntensityTable::comparisonDifferences() {
    // With c = 0 and n = 0 neither P nor t changes the result: q is 2000 and 2200 in each cell,
    // and (2200 − 2000)/2000 is 10 %.
    const auto first = makeFormula(4369, "2000", "0", "8", "0");
    const auto second = makeFormula(4369, "2200", "0", "8", "0", "T≤10"); // 10 % more
    std::vector<IntensitySource> sources;
    for (const auto& [formula, label] : {std::pair(first.get(), "甲"), std::pair(second.get(), "乙")}) {
        IntensitySelection selection = selectionOfFormula(*formula, label);
        // The legacy conversion is the factor 0.006, which the depth below relies on: 2000 · 0.006
        // · 20 min = 240 mm.
        selection.conversion = IntensityConversion::legacy();
        sources.emplace_back(selection);
    }
    const TableComparison comparison = compareSelections(sources, {2, 5}, {10, 20});
    QCOMPARE(comparison.tables.size(), 2);
    QCOMPARE(comparison.tables[1].label, QStringLiteral("乙"));
    QVERIFY(qAbs(*comparison.relativeDifference(1, 1, 1) - 10.0) < 1e-12);
    QCOMPARE(*comparison.relativeDifference(0, 0, 0), 0.0);

    const QList<TableLayout> layouts = comparisonLayouts(comparison, TableUnit::Depth);
    // A layout for each of the two tables and one for the difference of the second to the first.
    QCOMPARE(layouts.size(), 3);
    QCOMPARE(layouts[2].titleLines.first(), QStringLiteral("相对差 (%)：乙 对 甲"));
    QCOMPARE(std::get<double>(layouts[0].rows[1][1]), 2000 * 0.006 * 20);
    QCOMPARE(layouts[2].marked[1][0], true); // the second is outside its own T≤10 at t 20
}

void TestIntensityTable::comparisonLimits() {
    const auto formula = makeFormula(4369, "2000", "0", "8", "0");
    std::vector<IntensitySource> sources;
    QVERIFY_THROWS_EXCEPTION(Error, compareSelections(sources, {2}, {10}));
    // Each selection gets its own label, because equal ones are merged and the count would stay
    // below the limit.
    for (int i = 0; i < MaxComparedSelections; ++i)
        sources.emplace_back(selectionOfFormula(*formula, QString::number(i)));
    QCOMPARE(compareSelections(sources, {2}, {10}).tables.size(), MaxComparedSelections);
    sources.emplace_back(selectionOfFormula(*formula, "7"));
    QVERIFY_THROWS_EXCEPTION(Error, compareSelections(sources, {2}, {10}));
}

// Against itself a formula is a difference of zeros, and its sheet and curve would be there twice.
void TestIntensityTable::aSelectionIsComparedOnce() {
    const auto first = makeFormula(4369, "2000", "0", "8", "0");
    const auto second = makeFormula(4369, "2200", "0", "8", "0");
    const IntensitySelection a = selectionOfFormula(*first, "甲");
    const IntensitySelection b = selectionOfFormula(*second, "乙");
    std::vector<IntensitySource> sources;
    // Five sources leave two tables, in the order of first appearance; the first one stays the
    // reference of the difference.
    for (const IntensitySelection& selection : {a, b, a, b, a})
        sources.emplace_back(selection);
    const TableComparison comparison = compareSelections(sources, {2}, {10});
    QCOMPARE(comparison.tables.size(), 2);
    QCOMPARE(comparison.tables[0].label, QStringLiteral("甲"));
    QCOMPARE(comparison.tables[1].label, QStringLiteral("乙"));
    const QList<TableLayout> layouts = comparisonLayouts(comparison, TableUnit::Q);
    QCOMPARE(layouts.size(), 3);
    QCOMPARE(layouts[2].titleLines.first(), QStringLiteral("相对差 (%)：乙 对 甲"));

    // Two formulas given by hand under one title are two formulas.
    std::vector<IntensitySource> alike;
    alike.emplace_back(selectionOfFormula(*first, "自定义"));
    alike.emplace_back(selectionOfFormula(*second, "自定义"));
    QCOMPARE(compareSelections(alike, {2}, {10}).tables.size(), 2);
}

void TestIntensityTable::shortNamesKeepWhatDiffers_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("kept"); // a text each shortened name must still hold
    const QString middle = QStringLiteral("广东 深圳（中部流域和水系） 公式");
    QTest::newRow("short names stay whole")
        << QStringList{"P=1年", "P=100年"} << 31 << QStringList{"P=1年", "P=100年"};
    // Both names have 32 characters, one above the limit, and differ in the formula number and the
    // last part; the number must survive.
    QTest::newRow("entries of one city")
        << QStringList{middle + "一 2015年修订 单一重现期", middle + "二 2015年修订 分区重现期"} << 31
        << QStringList{"公式一", "公式二"};
    // A name cut to its last 24 of 32 characters would lose 中部, the seventh and eighth, and both
    // would read the same.
    QTest::newRow("districts of one city, the same entry")
        << QStringList{middle + "一 2015年修订 单一重现期",
                       QStringLiteral("广东 深圳（东部流域和水系） 公式一 2015年修订 单一重现期")}
        << 24 << QStringList{"中部", "东部"};
    // Here 31 characters are cut to 20 and the last one decides, so keeping the beginning alone
    // would make both names equal.
    QTest::newRow("differing only at the end")
        << QStringList{middle + "一 2015年修订 短历时甲", middle + "一 2015年修订 短历时乙"} << 20
        << QStringList{"甲", "乙"};
}

void TestIntensityTable::shortNamesKeepWhatDiffers() {
    QFETCH(QStringList, names);
    QFETCH(int, limit);
    QFETCH(QStringList, kept);
    const QStringList shortNames = distinctShortNames(names, limit, NameWidth::Characters);
    QCOMPARE(shortNames.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVERIFY2(shortNames[i].size() <= limit, qPrintable(shortNames[i]));
        QVERIFY2(shortNames[i].contains(kept[i]), qPrintable(shortNames[i]));
        // Shortening must not touch the first two characters, and the result has to be unique in
        // the list.
        QVERIFY(shortNames[i].startsWith(names[i].left(2)));
        QCOMPARE(shortNames.count(shortNames[i]), 1);
    }
    // Counted in columns a CJK character takes two: half as many of them fit.
    for (const QString& name : distinctShortNames(names, limit, NameWidth::Columns))
        QVERIFY2(nameWidth(name, NameWidth::Columns) <= limit, qPrintable(name));
}

QTEST_GUILESS_MAIN(TestIntensityTable)
#include "tst_intensitytable.moc"
