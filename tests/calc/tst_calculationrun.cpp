#include "runfixture.h"

#include <QTest>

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
};

void TestCalculationRun::workedExampleReport() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.formulas[0]->A_source = "《给水排水设计手册》";
    const RunResult result = fixture.run();

    QCOMPARE(result.status, RunStatus::Completed);
    QVERIFY(result.report.endsWith(u'\n'));
    QVERIFY(!result.report.contains(u'\r'));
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
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(lines[i], expected[i]);

    QCOMPARE(result.currentFormula, fixture.formulas[0].get());
    // P and t go into the run's own copy; the lent record stays as it was.
    QVERIFY(result.formula);
    QCOMPARE(result.formula->A_计算公式, "2011*(1+0.811*(10g2))/(10+8)^(0.711)");
    QCOMPARE(fixture.formulas[0]->A_计算公式, QString());
    QCOMPARE(result.formula->id, fixture.formulas[0]->id);
    QVERIFY(result.panel.has_value());
    QCOMPARE(result.panel->numerator, "2011(1+0.811lgP)");
    QVERIFY(result.panelLabelsVisible);
    QCOMPARE(result.input.Province, "省");
    QCOMPARE(result.input.A_综合径流系数, 0.65);
}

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
    QTest::newRow("i in mm/h") << 50 + 256 + 4096 << "120"
                               << "167"
                               << "      暴雨强度q = 334(L/S.ha)"
                               << "      换算：q = 167 × i ÷ 60（i 以 mm/h 计，GB 50014-2021 第4.1.9条）";
    QTest::newRow("i in mm/min, older factor") << 34 + 256 + 4096 << "2"
                                               << "0.006"
                                               << "      暴雨强度q = 333.333(L/S.ha)"
                                               << "      换算：q = i ÷ 0.006";
    QTest::newRow("i in mm/h, older factor") << 50 + 256 + 4096 << "120"
                                             << "0.006"
                                             << "      暴雨强度q = 333.333(L/S.ha)"
                                             << "      换算：q = i ÷ 0.006 ÷ 60（i 以 mm/h 计）";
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
    fixture.inputs.conversion = *IntensityConversion::fromKey(conversion);
    fixture.formulas.push_back(makeFormula(type, a1, "0", "0", "0"));
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    const QStringList lines = reportLines(result);
    QVERIFY2(lines.contains(qLine), qPrintable(result.report));
    const qsizetype where = lines.indexOf(QStringLiteral("其中："));
    QCOMPARE(lines.value(where - 1).startsWith(QStringLiteral("      换算：")), !conversionLine.isEmpty());
    if (!conversionLine.isEmpty())
        QCOMPARE(lines.value(where - 1), conversionLine);
}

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
    QString* texts[] = {&fixture.inputs.parameters.repeatYear, &fixture.inputs.parameters.stormTime,
                        &fixture.inputs.parameters.flowK, &fixture.inputs.parameters.flowArea,
                        &fixture.inputs.parameters.runoffCoefficient};
    *texts[which] = text;
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::ParameterRejected);
    QCOMPARE(int(result.rejectedParameter), parameter);
    QCOMPARE(result.message, message);
    QVERIFY(result.report.isEmpty());
    QVERIFY(!result.panel.has_value());
    if (which == 4) { // the four before it were stored
        QCOMPARE(result.input.A_重现期, 2.0);
        QCOMPARE(result.input.A_汇水面积, 500.0);
    }
}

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
    QTest::newRow("user formula: title without condition")
        << ""
        << ""
        << ""
        << "自定义" << QStringList{"计算过程：", "暴雨强度公式：", formula, "其中："};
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
    QCOMPARE(reportLines(result).mid(0, lines.size()), lines);
}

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

void TestCalculationRun::catalogueErrorEndsRun() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.catalogue.failure = "database disk image is malformed";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "database disk image is malformed");
    QVERIFY(result.report.isEmpty());
}

void TestCalculationRun::noReportWithoutChosenFormula_data() {
    QTest::addColumn<int>("formulaCount");
    QTest::addColumn<int>("chosenEntry");
    QTest::newRow("empty chooser") << 0 << -1;
    QTest::newRow("nothing selected") << 1 << -1;
    QTest::newRow("entry beyond the formulas") << 1 << 1;
}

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

void TestCalculationRun::decimalsWrittenIntoCalculationText() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.inputs.parameters.repeatYear = "2.5";
    fixture.inputs.parameters.stormTime = "7.5";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Completed);
    QCOMPARE(result.formula->A_计算公式, "2011*(1+0.811*(10g2.5))/(7.5+8)^(0.711)");
    QVERIFY(reportLines(result).at(4).startsWith("      重现期         P = 2.5年"));
}

void TestCalculationRun::overflowInFlowFails() {
    RunFixture fixture;
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.inputs.parameters.flowArea = "1e306";
    const RunResult result = fixture.run();
    QCOMPARE(result.status, RunStatus::Failed);
    QCOMPARE(result.message, "浮点运算错误：数值溢出");
}

QTEST_GUILESS_MAIN(TestCalculationRun)
#include "tst_calculationrun.moc"
