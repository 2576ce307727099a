/*
 * Runs whole calculations for an automatic city and checks which formula or table value they
 * settle on. The tests fill a RunFixture: makeAutomatic sets the way of choosing, formulas holds
 * the city's list in order, and the inputs give P and t where the defaults, P = 2 and t = 10, do
 * not serve. run then returns the status, the report, the current formula and what the chooser and
 * the panel are to show. Conditions are also tested directly through conditionHolds. A run that
 * fails is expected to give a message and an empty report.
 */
#include "calc/formulaconditions.h"
#include "runfixture.h"

#include <QTest>

// The automatic cities: conditions, interval variables, interpolation and table lookup.
class TestFormulaSelection : public QObject {
    Q_OBJECT

private slots:
    void conditions_data();
    void conditions();
    void unreadableConditionFails();
    void conditionPathChoosesFirstApplicable_data();
    void conditionPathChoosesFirstApplicable();
    void conditionPathWithoutFormula();
    void intervalVariables_data();
    void intervalVariables();
    void intervalVariableErrorEndsRun();
    void interpolation_data();
    void interpolation();
    void interpolationUsesMatchingFormula();
    void interpolationNamesThePublishedFormula_data();
    void interpolationNamesThePublishedFormula();
    void interpolationWithUnsuitableData_data();
    void interpolationWithUnsuitableData();
    void tableLookup_data();
    void tableLookup();
    void tableFallsBackToFormula();
    void tableFallbackWithoutFormulaFails();
};

void TestFormulaSelection::conditions_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("holds");

    QTest::newRow("P<5 with P 3") << "P<5" << 3.0 << 10.0 << true;
    QTest::newRow("P<5 with P 5") << "P<5" << 5.0 << 10.0 << false;
    QTest::newRow("P≥5 with P 5") << "P≥5" << 5.0 << 10.0 << true;
    // The bar joins parts that must all hold: P is met here, but t is over 120.
    QTest::newRow("P≥2|T≤120 with t 150") << "P≥2|T≤120" << 5.0 << 150.0 << false;
    QTest::newRow("P≥2|T≤120 with t 120") << "P≥2|T≤120" << 5.0 << 120.0 << true;
    QTest::newRow("lower case p≤10 with P 10") << "p≤10" << 10.0 << 10.0 << true;
    QTest::newRow("P=2 with P 2") << "P=2" << 2.0 << 10.0 << true;
    QTest::newRow("T>5 with t 10") << "T>5" << 2.0 << 10.0 << true;
    QTest::newRow("empty condition always holds") << "" << 2.0 << 10.0 << true;
    // An unknown letter makes the condition false without an error, unlike a number that cannot be
    // read, which ends the run in unreadableConditionFails.
    QTest::newRow("part without a known mark counts nothing") << "X=2" << 2.0 << 10.0 << false;
}

void TestFormulaSelection::conditions() {
    QFETCH(QString, condition);
    QFETCH(double, P);
    QFETCH(double, t);
    QFETCH(bool, holds);
    QCOMPARE(conditionHolds(condition, P, t), holds);
}

void TestFormulaSelection::unreadableConditionFails() {
    RunFixture fixture;
    fixture.makeAutomatic(2);
    // The two-character >= is not the sign ≥ of the other conditions. It must not pass for a
    // condition that merely does not hold, since the run would then go on to choose without this
    // formula.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P>=10"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "适用条件“P>=10”中的数值有误");
    QVERIFY(result.report.isEmpty());
}

void TestFormulaSelection::conditionPathChoosesFirstApplicable_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("P");
    QTest::addColumn<int>("chosen");

    QTest::newRow("P 3 chooses P<5") << "P<5"
                                     << "P≥5"
                                     << "3" << 0;
    QTest::newRow("P 5 chooses P≥5") << "P<5"
                                     << "P≥5"
                                     << "5" << 1;
    // When both formulas apply, their order in the list decides.
    QTest::newRow("two empty conditions: the first") << ""
                                                     << ""
                                                     << "5" << 0;
}

void TestFormulaSelection::conditionPathChoosesFirstApplicable() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, P);
    QFETCH(int, chosen);
    RunFixture fixture;
    fixture.makeAutomatic(2);
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", first));
    fixture.formulas.push_back(makeFormula(4369, "1600", "0.811", "8", "0.711", second));
    fixture.inputs.parameters.repeatYear = P;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    // The address must be that of the city's own formula, as no coefficient had to be evaluated
    // into the work formula. The chooser entry has the same index.
    QCOMPARE(result.currentFormula, fixture.formulas[std::size_t(chosen)].get());
    QCOMPARE(result.selectEntry, std::optional<int>(chosen));
    QVERIFY(!result.lastEntryText.has_value());
    QCOMPARE(reportLines(result).first(), "计算过程：");
}

void TestFormulaSelection::conditionPathWithoutFormula() {
    RunFixture fixture;
    // Way 4 ends without a report, but not as a failure, when no condition holds. P = 3 lies
    // between the two periods and must not be interpolated.
    fixture.makeAutomatic(4);
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P=2"));
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P=5"));
    fixture.inputs.parameters.repeatYear = "3";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::NoReport);
    QVERIFY(result.report.isEmpty());
    QCOMPARE(result.currentFormula, nullptr);
    QCOMPARE(result.lastEntryText, std::optional<QString>("没有对应的公式"));
    // Entries 0 and 1 are the formulas; the added text stands after them as entry 2.
    QCOMPARE(result.selectEntry, std::optional<int>(2));
    QVERIFY(!result.panelLabelsVisible);
    QCOMPARE(result.panelCaption, "没有对应的公式");
}

void TestFormulaSelection::intervalVariables_data() {
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("n with a product in T")
        << "2011"
        << "0"
        << "0.6+0.01*T"
        << QStringList{"区间变量计算：", "      167A = 2011 = 2011", "      n = 0.6+0.01*T = 0.7"};
    // T is put in as text: with t = 10, 0.01T becomes 0.0110 and n 0.611, whereas 0.01*T in the
    // row above gives 0.7.
    QTest::newRow("T without '*' joins the digits")
        << "2011"
        << "0"
        << "0.6+0.01T"
        << QStringList{"区间变量计算：", "      167A = 2011 = 2011", "      n = 0.6+0.01T = 0.611"};
    // LGP after a number does multiply: at P = 2, 0.8 + 0.1 × 0.30103 = 0.830103, shown as 0.8301.
    QTest::newRow("logarithm of P") << "2011"
                                    << "0.8+0.1LGP"
                                    << "0.7"
                                    << QStringList{"区间变量计算：", "      167A = 2011 = 2011",
                                                   "      c = 0.8+0.1LGP = 0.8301", "      n = 0.7 = 0.7"};
}

void TestFormulaSelection::intervalVariables() {
    QFETCH(QString, a1);
    QFETCH(QString, c);
    QFETCH(QString, n);
    QFETCH(QStringList, lines);
    RunFixture fixture;
    fixture.makeAutomatic(2);
    fixture.formulas.push_back(makeFormula(4369, a1, c, "8", n, "P≥1"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    // The lines come right after the first, and b "8" is evaluated too once triggered.
    const QStringList report = reportLines(result);
    // The first two lines are checked by place, the others just for being there, as further lines
    // may stand between them.
    QCOMPARE(report.mid(1, 2), lines.mid(0, 2));
    for (const QString& line : lines)
        QVERIFY2(report.contains(line), qPrintable(line));
    QVERIFY(report.contains("      b = 8 = 8"));
    // The work formula is current; the city's formula keeps its texts.
    QCOMPARE(result.currentFormula, &fixture.work);
    // The results go to the work formula, so the expressions are still there for another run with
    // a different P or t.
    QCOMPARE(fixture.formulas[0]->n, n);
    QCOMPARE(fixture.formulas[0]->c, c);
}

void TestFormulaSelection::intervalVariableErrorEndsRun() {
    RunFixture fixture;
    fixture.makeAutomatic(2);
    // In "0.8+0.1LGP" a number stands before LGP. Here there is none, and the run must end with
    // the message and not assume a factor of 1.
    fixture.formulas.push_back(makeFormula(4369, "2011", "LGP", "8", "0.7"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "无效的表达式：运算符缺少数值");
    QVERIFY(result.report.isEmpty());
}

// a1, b and n follow a straight line in P through 2000, 8, 0.7 at P = 2 and 2400, 10, 0.8 at P =
// 10. P = 5 is 3/8 of the way: 2000 + 0.375 × 400 = 2150, then 8.75 and 0.7375. The same line goes
// on outside, with a share of 18/8 for P = 20 and -1/8 for P = 1.
void TestFormulaSelection::interpolation_data() {
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("n");

    QTest::newRow("between P=2 and P=10") << "5"
                                          << "2150"
                                          << "8.75"
                                          << "0.7375";
    QTest::newRow("extrapolated above") << "20"
                                        << "2900"
                                        << "12.5"
                                        << "0.925";
    QTest::newRow("extrapolated below") << "1"
                                        << "1950"
                                        << "7.75"
                                        << "0.6875";
}

void TestFormulaSelection::interpolation() {
    QFETCH(QString, P);
    QFETCH(QString, a1);
    QFETCH(QString, b);
    QFETCH(QString, n);
    RunFixture fixture;
    fixture.makeAutomatic(1);
    fixture.formulas.push_back(makeFormula(4369, "2000", "0.8", "8", "0.7", "P=2"));
    fixture.formulas.push_back(makeFormula(4369, "2400", "0.9", "10", "0.8", "P=10"));
    fixture.formulas[0]->A_source = "出处";
    fixture.inputs.parameters.repeatYear = P;
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    QCOMPARE(result.currentFormula, &fixture.work);
    QCOMPARE(fixture.work.a1, a1);
    QCOMPARE(fixture.work.b, b);
    QCOMPARE(fixture.work.n, n);
    // c is not interpolated but taken from the first formula; a linear value at P = 5 would be
    // 0.8375.
    QCOMPARE(fixture.work.c, "0.8");
    QCOMPARE(fixture.work.A_title, "P=" + P);
    QCOMPARE(result.lastEntryText, std::optional<QString>("插值法公式 P=" + P));
    QCOMPARE(result.selectEntry, std::optional<int>(2));
    const QStringList report = reportLines(result);
    QCOMPARE(report.at(1), "公式重现期没有符合要求的，用插值法确定公式");
    QCOMPARE(report.at(3), "      q=" + a1 + "(1+0.8lgP)/(t+" + b + ")^" + n + " (L/s.ha)");
    QVERIFY(report.contains("      公式出处：出处"));
    QVERIFY(report.contains("      适用条件：P=" + P));
}

void TestFormulaSelection::interpolationUsesMatchingFormula() {
    RunFixture fixture;
    fixture.makeAutomatic(1);
    fixture.formulas.push_back(makeFormula(4369, "2000", "0.8", "8", "0.7", "P=2"));
    fixture.formulas.push_back(makeFormula(4369, "2400", "0.9", "10", "0.8", "P=10"));
    // The fixture's P is 2, which the first formula states, so that formula is used as it stands.
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    QCOMPARE(result.currentFormula, fixture.formulas[0].get());
    QVERIFY(!result.report.contains("插值法"));
    QVERIFY(!result.lastEntryText.has_value());
}

void TestFormulaSelection::interpolationNamesThePublishedFormula_data() {
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("note");
    const QString zone = QStringLiteral("；出处对此 P 的公式为 省 市 公式二 区间 P<10，按该式 q = ");
    // The published formula has b = 8+P, so at P = 5 and t = 10 the base is 23 and 2011(1+0.811 lg
    // 5)/23^0.711 = 339.043. 公式二 is its place in the zone's list, counted from one.
    QTest::newRow("interpolated")
        << "5"
        << "      注意：P=5 的系数 a1、b、n 是本程序在 P=2 与 P=10 两式之间按 P 线性插值"
           "所得，不是公式出处公布的公式（上列出处是这两式的）" +
               zone + "339.043(L/S.ha)";
    // At P = 20 the third formula applies. With c, b and n at 0 its q is simply a1, 2500.
    QTest::newRow("extrapolated")
        << "20"
        << "      注意：P=20 的系数 a1、b、n 是本程序在 P=2 与 P=10 两式之间按 P 线性外推"
           "所得，不是公式出处公布的公式（上列出处是这两式的）；出处对此 P 的公式为 省 市 "
           "公式三 区间 P≥10，按该式 q = 2500(L/S.ha)";
}

// The interpolation city "市单一重现期插值" holds the single-period formulas of the zone "市", whose own
// list has the published formula for every P: the report says the coefficients are the program's and
// names that formula by its chooser entry.
void TestFormulaSelection::interpolationNamesThePublishedFormula() {
    QFETCH(QString, P);
    QFETCH(QString, note);
    RunFixture fixture;
    fixture.inputs.city = QStringLiteral("市单一重现期插值");
    // The row is keyed by the longer city name, while formulasOfCity below is filled for 市, so the
    // run has to get from the one name to the other to find the published list.
    fixture.catalogue.cities.insert({"省", fixture.inputs.city}, AutoCityRow{7, CalcType::Interpolation});
    fixture.formulas.push_back(makeFormula(4369, "2000", "0.8", "8", "0.7", "P=2"));
    fixture.formulas.push_back(makeFormula(4369, "2400", "0.9", "10", "0.8", "P=10"));
    fixture.formulas[0]->A_source = "出处";
    auto interval = makeFormula(4369, "2011", "0.811", "8+P", "0.711", "P<10");
    interval->A_title = QStringLiteral("区间 P<10");
    auto above = makeFormula(4369, "2500", "0", "0", "0", QStringLiteral("P≥10"));
    above->A_title = QStringLiteral("区间 P≥10");
    // The formula for P=2 applies at neither P of the table, so the note must come from the second
    // or third and not simply from the first.
    fixture.catalogue.formulasOfCity[{"省", "市"}] = {*makeFormula(4369, "2000", "0.8", "8", "0.7", "P=2"),
                                                      *interval, *above};
    fixture.inputs.parameters.repeatYear = P;
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList report = reportLines(result);
    const qsizetype condition = report.indexOf("      适用条件：P=" + P);
    QVERIFY(condition > 0);
    QCOMPARE(report.value(condition + 1), note);

    // A city not named after a zone, or a P that a formula states, gets no such note.
    fixture.inputs.city = QStringLiteral("市");
    fixture.makeAutomatic(1);
    // The first half of the note stays, as the coefficients are still interpolated; the part that
    // names a published formula goes.
    QCOMPARE(reportLines(fixture.run()).value(condition + 1),
             note.left(note.indexOf(QStringLiteral("；出处对此"))));
    fixture.inputs.parameters.repeatYear = "2";
    QVERIFY(!fixture.run().report.contains("本程序"));
}

void TestFormulaSelection::interpolationWithUnsuitableData_data() {
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("message");

    QTest::newRow("one formula") << QStringList{"P=2"} << "2000"
                                 << "5"
                                 << "没有符合条件的公式，插值法至少需要两个公式";
    // P is 2 but t is 10, so the first condition fails and interpolation begins. It needs a bare
    // number as the period, and the part with T<5 must not be passed over.
    QTest::newRow("P equals a period whose condition fails")
        << QStringList{"P=2|T<5", "P=5", "P=10"} << "2000"
        << "2"
        << "适用条件“P=2|T<5”中的数值有误";
    // Both conditions leave out P = 2, so no formula applies. The run refuses and does not use the
    // formula of P>2 at its own bound.
    QTest::newRow("P on a period whose condition fails") << QStringList{"P>2", "P>5"} << "2000"
                                                         << "2"
                                                         << "没有符合条件的公式，也无法用插值法确定P=2的公式";
    // Coefficients are interpolated as numbers and not evaluated first, unlike the interval
    // variables above.
    QTest::newRow("an expression as coefficient") << QStringList{"P=2", "P=10"} << "2000+P"
                                                  << "5"
                                                  << "插值公式的系数“2000+P”不是数值";
    // Two equal periods would mean a division by 2 - 2 = 0.
    QTest::newRow("equal periods") << QStringList{"P=2", "P=2"} << "2000"
                                   << "1"
                                   << "插值公式的重现期相同（P=2），无法插值";
}

void TestFormulaSelection::interpolationWithUnsuitableData() {
    QFETCH(QStringList, conditions);
    QFETCH(QString, a1);
    QFETCH(QString, P);
    QFETCH(QString, message);
    RunFixture fixture;
    fixture.makeAutomatic(1);
    for (const QString& condition : conditions)
        fixture.formulas.push_back(makeFormula(4369, a1, "0.8", "8", "0.7", condition));
    fixture.inputs.parameters.repeatYear = P;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, message);
    QVERIFY(result.report.isEmpty());
}

void TestFormulaSelection::tableLookup_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("storm");
    QTest::addColumn<QString>("q");

    // The rows describe one intensity: 90 mm/h is 1.5 mm/min, and 1.5 ÷ 0.006 = 250 L/(s·ha), the
    // value given outright in the last row.
    QTest::newRow("mm/min") << 0x20 << 1.5 << "250";
    QTest::newRow("mm/h") << 0x30 << 90.0 << "250";
    QTest::newRow("L/(s·ha)") << 0x10 << 250.0 << "250";
}

void TestFormulaSelection::tableLookup() {
    QFETCH(int, unit);
    QFETCH(double, storm);
    QFETCH(QString, q);
    RunFixture fixture;
    fixture.makeAutomatic(3, 7);
    fixture.catalogue.table.insert({7, 2, 10}, SubStormRow{unit, storm});
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.formulas[0]->A_source = "出处";
    fixture.formulas[0]->A_Area = "地区";
    // Rounding 10.9 would ask for 11, for which the table has no row, and the run would go to the
    // formula.
    fixture.inputs.parameters.repeatYear = "2.5";
    fixture.inputs.parameters.stormTime = "10.9";
    fixture.inputs.conversion = IntensityConversion::legacy(); // the table's i values as 1.5 ÷ 0.006
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    // P and t are cut toward zero for the lookup, the report shows them as entered.
    QCOMPARE(fixture.catalogue.tableQueries.size(), 1);
    QCOMPARE(fixture.catalogue.tableQueries.first(), std::make_tuple(7, 2, 10));
    const QStringList report = reportLines(result);
    QCOMPARE(report.mid(0, 5),
             (QStringList{"计算过程：", "依据重现期P=2.5年，降雨历时t=10.9分钟进行数据库查询……",
                          "在数据库中查询到省-市暴雨强度：" + q + " (L/s.ha)", "数据出处：出处",
                          "适用地区：地区"}));
    QCOMPARE(report.at(5), "其中：");
    QCOMPARE(report.at(10), "      暴雨强度q = 250(L/S.ha)");
    // A table result is an entry of its own after the one formula. The panel hides its labels and
    // gives the value in its caption.
    QCOMPARE(result.lastEntryText, std::optional<QString>("直接查表"));
    QCOMPARE(result.selectEntry, std::optional<int>(1));
    QVERIFY(!result.panelLabelsVisible);
    QCOMPARE(result.panelCaption, "q = " + q + " (L/s.ha)");
    QVERIFY(!result.panel.has_value());
}

void TestFormulaSelection::tableFallsBackToFormula() {
    RunFixture fixture;
    fixture.makeAutomatic(3, 7);
    // The table stays empty, so the query finds nothing and the formula that holds for P = 2 takes
    // over: 2011(1+0.811 lg 2)/18^0.711 = 320.465.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P≥1"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList report = reportLines(result);
    QCOMPARE(report.mid(0, 5),
             (QStringList{"计算过程：", "依据重现期P=2年，降雨历时t=10分钟进行数据库查询……",
                          "没有在数据库中查询到省-市对应暴雨强度,按公式计算", "暴雨强度公式：",
                          "      q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)"}));
    QVERIFY(report.contains("      暴雨强度q = 320.465(L/S.ha)"));
    QCOMPARE(result.selectEntry, std::optional<int>(0));
}

void TestFormulaSelection::tableFallbackWithoutFormulaFails() {
    RunFixture fixture;
    fixture.makeAutomatic(3, 7);
    // Neither source serves: the table is empty and P = 2 does not meet P≥10. Unlike way 4, this
    // is a failure, and the message names both causes.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", "P≥10"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "没有在数据库中查询到省-市对应暴雨强度，也没有符合适用条件的公式");
    QVERIFY(result.report.isEmpty());
}

QTEST_GUILESS_MAIN(TestFormulaSelection)
#include "tst_formulaselection.moc"
