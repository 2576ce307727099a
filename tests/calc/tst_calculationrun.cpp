/*
 * Drives a calculation run through RunFixture and checks the RunResult it returns. A test adds one
 * or more formulas, changes an input or two and calls run(); the fixture's own parameters are P 2,
 * t 10, k 1, F 500 and ψ 0.65. The result carries a status, the report text or an error message,
 * the panel's labels, the run's own copy of the formula and a pointer to the record it was lent.
 * The tests go from the complete report through unit conversion and refused input to failures,
 * runs without a report, and warnings that leave the result standing.
 */
#include "runfixture.h"

#include <QTest>
#include <cmath>

// The run for a city without automatic calculation: parameters, the chosen formula, the report.
class TestCalculationRun : public QObject {
    Q_OBJECT

private slots:
    void workedExampleReport();
    void unitConversion_data();
    void unitConversion();
    void rejectedParameter_data();
    void rejectedParameter();
    void formulaBlock_data();
    void formulaBlock();
    void evaluationErrorEndsRun();
    void catalogueErrorEndsRun();
    void noReportWithoutChosenFormula_data();
    void noReportWithoutChosenFormula();
    void unknownCalcTypeLeavesMemoEmpty_data();
    void unknownCalcTypeLeavesMemoEmpty();
    void decimalsWrittenIntoCalculationText();
    void overflowInFlowFails();
    void handChosenIntervalCoefficients();
    void parameterWarnings_data();
    void parameterWarnings();
};

void TestCalculationRun::workedExampleReport() {
    RunFixture fixture;
    // The arguments after the type are the coefficients in the order in which they appear in
    // 2011(1+0.811lgP)/(t+8)^0.711. A condition may follow as a last argument.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.formulas[0]->A_source = "《给水排水设计手册》";
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    QVERIFY(result.report.endsWith(u'\n'));
    QVERIFY(!result.report.contains(u'\r'));
    // For P 2 and t 10, q = 2011 × (1 + 0.811 × lg 2) / 18^0.711 = 2501.96 / 7.807 = 320.465. Then
    // Q = 1 × 0.65 × 320.465 × 500 / 10000 = 10.415, printed with two decimals as 10.42. The
    // spaces are part of the layout: (220 − 168) / 6 is 8.7, rounded up to the 9 after the first
    // value.
    const QStringList expected{
        "计算过程：",
        "暴雨强度公式：",
        "      q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)",
        "      公式出处：《给水排水设计手册》",
        "其中：",
        // 168 px of text, then spaces of 6 px up to 220 px.
        "      重现期         P = 2年" + QString(9, ' ') + "  降雨历时 t = 10分钟",
        "      流量校正系数k = 1" + QString(14, ' ') + "汇水面积 F = 500m2 ",
        "      综合径流系数ψ = 0.65 ",
        "计算 ： ",
        "      暴雨强度q = 320.465(L/S.ha)",
        "      雨水流量Q = K*ψ*q*F/10000",
        "      =1*0.65*320.465*500/10000",
        "      =10.42(L/s)",
    };
    const QStringList lines = reportLines(result);
    // The sizes are compared first because a failed QCOMPARE leaves the function, so the loop
    // cannot index past the end of a shorter report.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(lines[i], expected[i]);

    // Compares addresses: the result points at the very record the fixture owns, so it must not be
    // used after the fixture is gone.
    QCOMPARE(result.currentFormula, fixture.formulas[0].get());
    // P and t go into the run's own copy; the lent record stays as it was.
    QVERIFY(result.formula);
    // The values 2 and 10 stand where P and t were, and the logarithm of P is written (10g2). The
    // label in the panel keeps the letters.
    QCOMPARE(result.formula->A_计算公式, "2011*(1+0.811*(10g2))/(10+8)^(0.711)");
    QCOMPARE(fixture.formulas[0]->A_计算公式, QString());
    QCOMPARE(result.formula->id, fixture.formulas[0]->id);
    QVERIFY(result.panel.has_value());
    QCOMPARE(result.panel->numerator, "2011(1+0.811lgP)");
    QVERIFY(result.panelLabelsVisible);
    // The result also carries the input record, with the place and the parameters already turned
    // from text into numbers.
    QCOMPARE(result.input.Province, "省");
    QCOMPARE(result.input.A_综合径流系数, 0.65);
}

// With C, b and n all 0 the intensity is a1 for any P and t, so what is left to see is the
// conversion. The type sums differ in their first term alone, which goes with the unit named in
// the row.
void TestCalculationRun::unitConversion_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<QString>("qLine");
    QTest::addColumn<QString>("conversionLine"); // the line before "其中：", empty when nothing converts

    // a1/(t+0)^(0) is a1 itself.
    QTest::newRow("i in mm/min") << 34 + 256 + 4096 << "2"
                                 << "167"
                                 << "      暴雨强度q = 334(L/S.ha)"
                                 << "      换算：q = 167 × i（GB 50014-2021 第4.1.9条）";
    // 120 mm/h is 2 mm/min, so the result is the same 334; the printed line has to mention the
    // division by 60.
    QTest::newRow("i in mm/h") << 50 + 256 + 4096 << "120"
                               << "167"
                               << "      暴雨强度q = 334(L/S.ha)"
                               << "      换算：q = 167 × i ÷ 60（i 以 mm/h 计，GB 50014-2021 第4.1.9条）";
    // The older factor divides: 2 / 0.006 = 333.333. It differs slightly from 2 × 167, so a mix-up
    // of the two factors would show.
    QTest::newRow("i in mm/min, older factor") << 34 + 256 + 4096 << "2"
                                               << "0.006"
                                               << "      暴雨强度q = 333.333(L/S.ha)"
                                               << "      换算：q = i ÷ 0.006";
    QTest::newRow("i in mm/h, older factor") << 50 + 256 + 4096 << "120"
                                             << "0.006"
                                             << "      暴雨强度q = 333.333(L/S.ha)"
                                             << "      换算：q = i ÷ 0.006 ÷ 60（i 以 mm/h 计）";
    // An intensity already in L/(s·ha) stays at 120 whichever factor is chosen, and no conversion
    // line is printed.
    QTest::newRow("q in L/(s·ha)") << 17 + 256 + 4096 << "120"
                                   << "167"
                                   << "      暴雨强度q = 120(L/S.ha)"
                                   << "";
    QTest::newRow("q in L/(s·ha), older factor") << 17 + 256 + 4096 << "120"
                                                 << "0.006"
                                                 << "      暴雨强度q = 120(L/S.ha)"
                                                 << "";
    QTest::newRow("no unit bit counts as L/(s·ha)") << 1 + 256 + 4096 << "120"
                                                    << "167"
                                                    << "      暴雨强度q = 120(L/S.ha)"
                                                    << "";
}

void TestCalculationRun::unitConversion() {
    QFETCH(int, type);
    QFETCH(QString, a1);
    QFETCH(QString, conversion);
    QFETCH(QString, qLine);
    QFETCH(QString, conversionLine);
    RunFixture fixture;
    // The key has to be one that fromKey knows, since its result is dereferenced without a check.
    fixture.inputs.conversion = *IntensityConversion::fromKey(conversion);
    fixture.formulas.push_back(makeFormula(type, a1, "0", "0", "0"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList lines = reportLines(result);
    QVERIFY2(lines.contains(qLine), qPrintable(result.report));
    const qsizetype where = lines.indexOf(QStringLiteral("其中："));
    // Works in both directions: a conversion line that is missing fails, and so does one printed
    // where nothing was converted. The exact wording is compared afterwards.
    QCOMPARE(lines.value(where - 1).startsWith(QStringLiteral("      换算：")), !conversionLine.isEmpty());
    if (!conversionLine.isEmpty())
        QCOMPARE(lines.value(where - 1), conversionLine);
}

// Covers text that is no number, and zero or negative numbers. `which` is the field's place in the
// array of texts in the test below, so the two must keep the same order.
void TestCalculationRun::rejectedParameter_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty P") << 0 << "" << int(Parameter::RepeatYear) << "出错：[重现期P]数值有误，请检查！";
    QTest::newRow("t with two points")
        << 1 << "1.2.3" << int(Parameter::StormTime) << "出错：[降雨历时t]数值有误，请检查！";
    QTest::newRow("k with a letter") << 2 << "1a" << int(Parameter::FlowK)
                                     << "出错：[流量校正系数k]数值有误，请检查！";
    QTest::newRow("F with a unit") << 3 << "500m2" << int(Parameter::FlowArea)
                                   << "出错：[汇水面积F]数值有误，请检查！";
    QTest::newRow("zero P") << 0 << "0" << int(Parameter::RepeatYear) << "出错：[重现期P]数值有误，请检查！";
    QTest::newRow("negative t") << 1 << "-8" << int(Parameter::StormTime)
                                << "出错：[降雨历时t]数值有误，请检查！";
    QTest::newRow("negative F") << 3 << "-5" << int(Parameter::FlowArea)
                                << "出错：[汇水面积F]数值有误，请检查！";
    QTest::newRow("zero F") << 3 << "0.0" << int(Parameter::FlowArea)
                            << "出错：[汇水面积F]数值有误，请检查！";
    // ψ appears here only with empty text. A negative ψ is a number the run accepts, with a
    // warning, as parameterWarnings shows.
    QTest::newRow("empty psi") << 4 << "" << int(Parameter::RunoffCoefficient)
                               << "出错：[综合径流系数ψ]数值有误，请检查！";
}

void TestCalculationRun::rejectedParameter() {
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(int, parameter);
    QFETCH(QString, message);
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    // The order is P, t, k, F, ψ, which is also the order in which the run takes them.
    QString* texts[] = {&fixture.inputs.parameters.repeatYear, &fixture.inputs.parameters.stormTime,
                        &fixture.inputs.parameters.flowK, &fixture.inputs.parameters.flowArea,
                        &fixture.inputs.parameters.runoffCoefficient};
    *texts[which] = text;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::ParameterRejected);
    QCOMPARE(int(result.rejectedParameter), parameter);
    QCOMPARE(result.message, message);
    // A refusal comes before any formula work, so there is neither report text nor a panel. An
    // evaluation error differs in this: it leaves the panel filled.
    QVERIFY(result.report.isEmpty());
    QVERIFY(!result.panel.has_value());
    if (which == 4) { // the four before it were stored
        QCOMPARE(result.input.A_重现期, 2.0);
        QCOMPARE(result.input.A_汇水面积, 500.0);
    }
}

// Source, area and condition each add a line between the formula and 其中, and only when they hold
// more than blanks. The formula line itself is the same in all rows.
void TestCalculationRun::formulaBlock_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");

    const QString formula = "      q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)";
    QTest::newRow("no source, area or condition")
        << ""
        << ""
        << ""
        << "" << QStringList{"计算过程：", "暴雨强度公式：", formula, "其中："};
    QTest::newRow("blank texts count as none")
        << "  "
        << " "
        << " "
        << "标题" << QStringList{"计算过程：", "暴雨强度公式：", formula, "其中："};
    // A title alone prints nothing; it takes a condition to bring it into the report.
    QTest::newRow("user formula: title without condition")
        << ""
        << ""
        << ""
        << "自定义" << QStringList{"计算过程：", "暴雨强度公式：", formula, "其中："};
    // The condition decides whether the line appears, but the text printed is the title. As P is 2
    // and the condition asks for at least 5, a note follows, and the run still goes on.
    QTest::newRow("condition prints the title") << "出处"
                                                << "地区"
                                                << "P≥5"
                                                << "标题"
                                                << QStringList{"计算过程：",
                                                               "暴雨强度公式：",
                                                               formula,
                                                               "      公式出处：出处",
                                                               "      适用地区：地区",
                                                               "      适用条件：标题",
                                                               "      注意：P 超出本公式适用范围（P≥5年）",
                                                               "其中："};
}

void TestCalculationRun::formulaBlock() {
    QFETCH(QString, source);
    QFETCH(QString, area);
    QFETCH(QString, condition);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711", condition));
    fixture.formulas[0]->A_source = source;
    fixture.formulas[0]->A_Area = area;
    fixture.formulas[0]->A_title = title;
    const RunResult result = fixture.run();
    // Only the opening lines are compared; the parameters and results after 其中 are the subject of
    // other tests.
    QCOMPARE(reportLines(result).mid(0, lines.size()), lines);
}

// An empty b leaves the plus sign without a right-hand number, which the evaluator reports. Its
// message reaches the result unchanged.
void TestCalculationRun::evaluationErrorEndsRun() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "", "0.711")); // "(t+)"
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "无效的表达式：运算符缺少数值");
    QVERIFY(result.report.isEmpty());
    // The panel shows the failing formula's labels.
    QVERIFY(result.panel.has_value());
    QCOMPARE(result.panel->denominator, "(t+)");
}

// The formula is the valid one of the worked example, so the failure can come only from the
// catalogue. The catalogue's text becomes the message as it is, and no partial report is left.
void TestCalculationRun::catalogueErrorEndsRun() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.catalogue.failure = "database disk image is malformed";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "database disk image is malformed");
    QVERIFY(result.report.isEmpty());
}

// The entry counts from 0 and −1 means nothing chosen. With one formula, 1 is therefore just past
// the end.
void TestCalculationRun::noReportWithoutChosenFormula_data() {
    QTest::addColumn<int>("formulaCount");
    QTest::addColumn<int>("chosenEntry");
    QTest::newRow("empty chooser") << 0 << -1;
    QTest::newRow("nothing selected") << 1 << -1;
    QTest::newRow("entry beyond the formulas") << 1 << 1;
}

// Having no formula to work with is not an error: the status is NoReport, not Failed, and the
// pointer to the current formula is null.
void TestCalculationRun::noReportWithoutChosenFormula() {
    QFETCH(int, formulaCount);
    QFETCH(int, chosenEntry);
    RunFixture fixture;
    for (int i = 0; i < formulaCount; ++i)
        fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.inputs.chosenEntry = chosenEntry;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::NoReport);
    QVERIFY(result.report.isEmpty());
    QCOMPARE(result.currentFormula, nullptr);
}

void TestCalculationRun::unknownCalcTypeLeavesMemoEmpty_data() {
    QTest::addColumn<int>("calcType");
    QTest::newRow("calc_type 0") << 0;
    QTest::newRow("calc_type 5") << 5;
}

// A formula is present, so the missing report is due to the calculation type. In such a run not
// even the panel is filled, and it too ends as NoReport without being counted a failure.
void TestCalculationRun::unknownCalcTypeLeavesMemoEmpty() {
    QFETCH(int, calcType);
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.makeAutomatic(calcType);
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::NoReport);
    QVERIFY(result.report.isEmpty());
    QVERIFY(!result.panel.has_value());
}

// Values with a fraction go into the calculation text and the report as typed, neither rounded nor
// padded with zeros.
void TestCalculationRun::decimalsWrittenIntoCalculationText() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.inputs.parameters.repeatYear = "2.5";
    fixture.inputs.parameters.stormTime = "7.5";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    QCOMPARE(result.formula->A_计算公式, "2011*(1+0.811*(10g2.5))/(7.5+8)^(0.711)");
    // Index 4 is the first parameter line here. In the worked example it is 5, because that
    // formula also prints its source.
    QVERIFY(reportLines(result).at(4).startsWith("      重现期         P = 2.5年"));
}

void TestCalculationRun::overflowInFlowFails() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    // The area is a valid double, but 0.65 × 320.465 × 1e306 is about 2.08e308, above the largest
    // double of about 1.80e308. The overflow happens in the product, before the division by 10000
    // could bring it back into range.
    fixture.inputs.parameters.flowArea = "1e306";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "浮点运算错误：数值溢出");
}

// A user's formula with b = 8+P: worked out first, as the tables do, instead of an evaluator error; the
// run's record keeps "8+P", so modifying it edits the expression.
void TestCalculationRun::handChosenIntervalCoefficients() {
    RunFixture fixture;
    // With P 2, b becomes 8 + 2 = 10, so q = 2501.96 / (10 + 10)^0.711 = 2501.96 / 8.415 =
    // 297.336, against 320.465 with a plain 8.
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8+P", "0.711"));
    fixture.formulas[0]->id = "50001";
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList report = reportLines(result);
    // The worked-out coefficients get a section of their own ahead of the formula, which then
    // shows 10 in place of the expression.
    QCOMPARE(report.mid(0, 2), (QStringList{"计算过程：", "区间变量计算："}));
    QVERIFY(report.contains("      b = 8+P = 10"));
    QVERIFY(report.contains("      q=2011(1+0.811lgP)/(t+10)^0.711 (L/s.ha)"));
    QVERIFY(report.contains("      暴雨强度q = 297.336(L/S.ha)"));
    // Asks IntensitySource for the same P and t and wants the same q, so the report and the tables
    // cannot drift apart. Both values are checked for presence before they are dereferenced.
    const std::optional<double> q = IntensitySource(fixtureSelection(fixture)).at(2, 10).q;
    QVERIFY(q && result.intensity);
    QCOMPARE(*result.intensity, *q);
    // The copy in the result keeps the expression; a 10 stored here would be wrong as soon as P
    // changed.
    QCOMPARE(result.formula->b, "8+P");
    QCOMPARE(result.formula->id, "50001");
    QCOMPARE(result.currentFormula, fixture.formulas[0].get());
}

// Each row moves one parameter out of its range while the rest keep the fixture's values, so one
// warning is expected. The printed value has to match the typed one, as in 3000000 without an
// exponent.
void TestCalculationRun::parameterWarnings_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");
    QTest::newRow("ψ above 0.7")
        << "psi"
        << "0.8"
        << "综合径流系数ψ = 0.8 高于 0.7，应采用渗透、调蓄等措施（GB 50014-2021 第4.1.8条）";
    // 1.2 is also above 0.7, but only the stronger warning appears. The text says that the
    // calculation still uses 1.2, so the value is not cut down to 1.
    QTest::newRow("ψ above 1")
        << "psi"
        << "1.2"
        << "综合径流系数ψ = 1.2 大于 1，计算的径流系数大于 1 时应按 1 取值；本计算仍用 1.2"
           "（GB 50014-2021 第4.1.8条第3款）";
    QTest::newRow("ψ negative") << "psi"
                                << "-0.5"
                                << "综合径流系数ψ = -0.5 不在 0～1 之间（合理性检查，非规范条文）";
    QTest::newRow("k far from 1")
        << "k"
        << "5"
        << "流量校正系数k = 5 不在 0.5～2 之间（合理性检查，非规范条文；GB 50014-2021 "
           "第4.1.7条的 Qs = qΨF 不含此系数）";
    // 3000000 m2 is 3 km², above the limit of 2.
    QTest::newRow("F above 2 km²") << "F"
                                   << "3000000"
                                   << "汇水面积 F = 3000000m2 大于 2 km²，应采用数学模型法确定雨水设计流量"
                                      "（GB 50014-2021 第4.1.7条）";
    QTest::newRow("t below t1") << "t"
                                << "2"
                                << "降雨历时t = 2分钟 小于地面集水时间宜采用的下限 5 分钟，而 t = t1 + t2"
                                   "（GB 50014-2021 第4.1.11条）";
    QTest::newRow("t beyond a day") << "t"
                                    << "3000"
                                    << "降雨历时t = 3000分钟 长于一日（1440 分钟）（合理性检查，非规范条文）";
    // The fixture's P of 2 equals the minimum named here and raises no warning, so the limit
    // itself is allowed.
    QTest::newRow("P below Table 4.1.3") << "P"
                                         << "1"
                                         << "重现期P = 1年 小于雨水管渠设计重现期的最小值 2 年"
                                            "（GB 50014-2021 第4.1.3条，表4.1.3）";
    QTest::newRow("P beyond Table 4.1.4") << "P"
                                          << "1000"
                                          << "重现期P = 1000年 大于内涝防治设计重现期的最大值 100 年"
                                             "（GB 50014-2021 第4.1.4条，表4.1.4）";
}

// A parameter beyond what the standard or plausibility allows is warned about after the result, which is
// computed as given; the worked example's parameters raise none.
void TestCalculationRun::parameterWarnings() {
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    // The same fixture is run twice. That works because a run writes only to its own copy of the
    // formula and leaves the lent record alone.
    const RunResult plain = fixture.run();
    QVERIFY(!plain.report.contains("校核提示"));
    ParameterTexts& texts = fixture.inputs.parameters;
    // Any name not tested for means P, so a new parameter in the data needs its own branch here.
    QString* text = parameter == u"psi" ? &texts.runoffCoefficient
                    : parameter == u"k" ? &texts.flowK
                    : parameter == u"F" ? &texts.flowArea
                    : parameter == u"t" ? &texts.stormTime
                                        : &texts.repeatYear;
    *text = value;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList report = reportLines(result);
    // Comparing the last two lines shows that the warnings come after the result and that there is
    // exactly one, right below its heading.
    QCOMPARE(report.mid(report.size() - 2), (QStringList{"校核提示：", "      " + warning}));
    // P and t are left out because q depends on them and has to change. ψ, k and F enter only the
    // flow, so q must stay equal to that of the plain run.
    if (parameter != u"P" && parameter != u"t")
        QCOMPARE(result.intensity, plain.intensity); // q unchanged: only a word is added
}

// Runs the slots without a GUI application; the moc output included below belongs to the class
// declared above.
QTEST_GUILESS_MAIN(TestCalculationRun)
#include "tst_calculationrun.moc"
