/*
 * Checks rainfall table fitting end to end: tables go through fitTable or checkTable, and the
 * coefficients, residual figures and saved formula record that come out are compared with official
 * formulas, with sums worked by hand, or with the coefficients the table was made from. The slots
 * share one ModuleSolver; the case of a solver ending on an unusable result uses FakeSolver
 * instead. Refusals are expected as thrown Error objects whose Chinese message is compared as
 * text, so a change of wording in the fitting code shows up here.
 */
#include "calc/fit/modulesolver.h"
#include "calc/fit/tablefit.h"
#include "core/error.h"
#include "shenzhendata.h"

#include <QDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A solver that ends where it was told to, converged.
class FakeSolver : public LeastSquaresSolver {
public:
    explicit FakeSolver(IntensityCoefficients end) : m_end(end) {}
    void prepare() override {}
    // The points, the start values and the iteration limit are ignored, so the outcome depends
    // only on the constructor argument.
    LeastSquaresOutcome solve(const std::vector<ModelPoint>&, bool, const IntensityCoefficients&,
                              std::size_t) override {
        // The 7 is the iteration count, which fitThatEndsOnNoNumberIsRefused expects to read back
        // in the error message.
        return {true, m_end, 7, {}};
    }

private:
    IntensityCoefficients m_end;
};
} // namespace

// Fits against the official 深圳 tables, check mode, and the refusals of a table that cannot be fitted.
class TestTableFit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row it added.
    void singleFitsReproduceTheOfficialFormulas_data();
    void singleFitsReproduceTheOfficialFormulas();
    void totalFitSaysHowFarOffItIs_data();
    void totalFitSaysHowFarOffItIs();
    void checkModeGivesTheFiguresOfTheRun();
    void savedRecordCarriesTheFit();
    void depthAndIntensityTablesFitAlike_data();
    void depthAndIntensityTablesFitAlike();
    void ownDepthTableFitsBack_data();
    void ownDepthTableFitsBack();
    void refusals_data();
    void refusals();
    void fitThatDoesNotConvergeIsRefused();
    void fitThatEndsOnNoNumberIsRefused();
    void missingModuleIsNamed();

private:
    // The fitting module as the build puts it beside the programs.
    ModuleSolver m_solver{{QStringLiteral(MODULE_FOLDER)}};
};

void TestTableFit::singleFitsReproduceTheOfficialFormulas_data() {
    QTest::addColumn<QString>("zone");
    for (const QString& zone : shenzhenZones())
        QTest::newRow(qPrintable(zone)) << zone;
}

void TestTableFit::singleFitsReproduceTheOfficialFormulas() {
    QFETCH(QString, zone);
    const FitTable table = shenzhenDepthTable(zone);
    // 88 points and 8 formulas mean one formula per return period, on average 11 durations each.
    QCOMPARE(table.points.size(), std::size_t(88));
    const TableFit fit = fitTable(table, FitForm::Single, zone, m_solver);
    QCOMPARE(fit.formulas.size(), std::size_t(8));
    for (const FittedFormula& fitted : fit.formulas) {
        const TFormulaObject official = shenzhenSingleFormula(zone, *fitted.P);
        // The official formula is evaluated at the same P and t as each residual, so two curves
        // are compared rather than two sets of coefficients: differing a1, b and n can still give
        // nearly equal intensities.
        const IntensitySource officialSource(selectionOfFormula(official, official.A_title));
        for (const FitResidual& residual : fitted.figures.residuals) {
            const double officialQ = *officialSource.at(residual.point.P, residual.point.t).q;
            // Signed percentage of the official value: 201 against an official 200 gives 0.5,
            // which the strict bound below already rejects.
            const double apart = (residual.formulaQ - officialQ) / officialQ * 100;
            QVERIFY2(std::abs(apart) < 0.5,
                     qPrintable(QStringLiteral("P=%1 t=%2: fitted %3, official %4 (%5 %)")
                                    .arg(residual.point.P)
                                    .arg(residual.point.t)
                                    .arg(residual.formulaQ)
                                    .arg(officialQ)
                                    .arg(apart)));
            // A separate condition from the one above: the fitted curve must also stay close to
            // the table's own values, not just to the official formula.
            QVERIFY2(std::abs(residual.relativePercent) < 0.5,
                     qPrintable(QStringLiteral("P=%1 t=%2 off the table by %3 %")
                                    .arg(residual.point.P)
                                    .arg(residual.point.t)
                                    .arg(residual.relativePercent)));
        }
    }
}

void TestTableFit::totalFitSaysHowFarOffItIs_data() {
    // Columns and rows go to whichever test is being prepared, so calling the other data slot
    // gives this test the same zones.
    singleFitsReproduceTheOfficialFormulas_data();
}

void TestTableFit::totalFitSaysHowFarOffItIs() {
    QFETCH(QString, zone);
    const TableFit fit = fitTable(shenzhenDepthTable(zone), FitForm::Total, zone, m_solver);
    QCOMPARE(fit.formulas.size(), std::size_t(1));
    const FittedFormula& total = fit.formulas.front();
    qInfo().noquote() << zone << total.formula.A_显示公式 << figuresSummary(total.figures);
    // One total formula cannot follow the table's change of shape with P: several per cent at the worst
    // points.
    QVERIFY(total.figures.rmsRelativePercent > 3);
    // The largest residual keeps its sign, hence the absolute value.
    QVERIFY(std::abs(total.figures.largestResidual().relativePercent) > 10);
    // The record's source text must quote the same figure rounded to two decimals, so 3.456 would
    // have to appear as 3.46.
    QVERIFY(total.formula.A_source.contains(
        QStringLiteral("相对均方根误差 %1 %").arg(total.figures.rmsRelativePercent, 0, 'f', 2)));
}

void TestTableFit::checkModeGivesTheFiguresOfTheRun() {
    const QString zone = QStringLiteral("深圳（中部流域和水系）");
    const TFormulaObject official = shenzhenSingleFormula(zone, 5);
    FitTable table = shenzhenDepthTable(zone);
    // The official formula taken here holds for P=5 alone, so rows of other return periods would
    // be measured against the wrong curve.
    table.points.erase(std::remove_if(table.points.begin(), table.points.end(),
                                      [](const FitPoint& point) { return point.P != 5; }),
                       table.points.end());
    // No solver is passed: check mode only evaluates the given formula against the table.
    const FitFigures figures = checkTable(table, IntensitySource(selectionOfFormula(official, QString())));

    // By hand: q = a1/(t+b)^n against 167·H/t, i = q/167.
    double sumI = 0, sumRelative = 0, largest = 0;
    for (const FitPoint& point : table.points) {
        const double q =
            official.a1.toDouble() / std::pow(point.t + official.b.toDouble(), official.n.toDouble());
        // A depth of 10 mm in 5 minutes gives 167·10/5 = 334.
        const double tableQ = 167 * point.value / point.t;
        const double relative = (q - tableQ) / tableQ * 100;
        sumI += std::pow((q - tableQ) / 167, 2);
        sumRelative += relative * relative;
        // Sizes are compared but the signed value is kept, so -4 replaces 3 and the sign can be
        // checked against largestResidual.
        if (std::abs(relative) > std::abs(largest))
            largest = relative;
    }
    // The mean is taken over the number of points, with nothing subtracted for the formula's
    // parameters.
    const double count = double(table.points.size());
    QVERIFY(std::abs(figures.rmsI - std::sqrt(sumI / count)) < 1e-12);
    QVERIFY(std::abs(figures.rmsRelativePercent - std::sqrt(sumRelative / count)) < 1e-9);
    QVERIFY(std::abs(figures.largestResidual().relativePercent - largest) < 1e-9);
    QCOMPARE(figures.residuals.size(), table.points.size());
}

void TestTableFit::savedRecordCarriesTheFit() {
    FitTable table{FitUnit::MillimetrePerMinute, {}, {}};
    // The points lie exactly on i = 20/(t+10)^0.7, about 2.456 mm/min at t=10, so the record
    // should show these round coefficients as text.
    for (double t : {5.0, 10.0, 20.0, 40.0, 80.0})
        table.points.push_back({2, t, 20 / std::pow(t + 10, 0.7)});
    const FittedFormula fitted =
        fitTable(table, FitForm::Single, QStringLiteral("表.csv"), m_solver).formulas.front();
    QCOMPARE(fitted.formula.Formula_Type, 4386); // an i table is kept in mm/min
    // This is a1 of the i formula; expressed for q with the factor 167 it would be 3340.
    QCOMPARE(fitted.formula.a1, QStringLiteral("20"));
    QCOMPARE(fitted.formula.b, QStringLiteral("10"));
    QCOMPARE(fitted.formula.n, QStringLiteral("0.7"));
    QCOMPARE(fitted.formula.A_condition, QStringLiteral("P=2"));
    QVERIFY(fitted.formula.A_source.startsWith(
        QStringLiteral("由表.csv（i (mm/min)，5个点；P=2年；t=5、10、20、40、80分钟）")));
    QVERIFY(fitted.figures.rmsRelativePercent < 1e-4);
}

void TestTableFit::depthAndIntensityTablesFitAlike_data() {
    // The column holds the key that IntensityConversion::fromKey looks up, so a new row needs a
    // key it knows. The two factors differ by about 0.2 % (167 against 166.67), far more than the
    // tolerances of the tests using them.
    QTest::addColumn<QString>("conversion");
    QTest::newRow("q = 167·i") << "167";
    QTest::newRow("q = i ÷ 0.006") << "0.006";
}

// One official table given as depths, as i in mm/min and in mm/h: the same fitted formula, and the i record's
// a1 is the q formula's a1 turned into i by the same factor (a1/167 by default).
void TestTableFit::depthAndIntensityTablesFitAlike() {
    QFETCH(QString, conversion);
    const IntensityConversion factor = *IntensityConversion::fromKey(conversion);
    FitTable depth = shenzhenDepthTable(QStringLiteral("深圳（西部流域和水系）"));
    // Set before the copies are made, so that the three tables share one factor.
    depth.conversion = factor;
    FitTable perMinute = depth;
    perMinute.unit = FitUnit::MillimetrePerMinute;
    FitTable perHour = depth;
    perHour.unit = FitUnit::MillimetrePerHour;
    for (std::size_t k = 0; k < depth.points.size(); ++k) {
        // A depth of 30 mm in 20 minutes becomes 1.5 mm/min here and 90 mm/h below.
        perMinute.points[k].value = depth.points[k].value / depth.points[k].t;
        perHour.points[k].value = depth.points[k].value / depth.points[k].t * 60;
    }
    const FittedFormula fromDepth = fitTable(depth, FitForm::Total, {}, m_solver).formulas.front();
    for (const FitTable& table : {perMinute, perHour}) {
        const FittedFormula fromI = fitTable(table, FitForm::Total, {}, m_solver).formulas.front();
        const IntensityCoefficients& a = fromDepth.coefficients;
        const IntensityCoefficients& b = fromI.coefficients;
        // The coefficients are those of the q formula whatever the table's unit, so they compare
        // directly; only the saved record is turned into i.
        QVERIFY2(std::abs(b.a1 / a.a1 - 1) < 1e-6 && std::abs(b.c / a.c - 1) < 1e-6 &&
                     std::abs(b.b / a.b - 1) < 1e-6 && std::abs(b.n / a.n - 1) < 1e-6,
                 qPrintable(QStringLiteral("H: %1 %2 %3 %4, i: %5 %6 %7 %8")
                                .arg(a.a1)
                                .arg(a.c)
                                .arg(a.b)
                                .arg(a.n)
                                .arg(b.a1)
                                .arg(b.c)
                                .arg(b.b)
                                .arg(b.n)));
        // The mm/h table is also saved as a mm/min record.
        QCOMPARE(fromI.formula.Formula_Type, 4386);
        // With a1 = 1670 this gives 10 for the key 167 and 10.02 for 0.006. Any other key would
        // fall into the second branch.
        const double iA1 = conversion == u"167" ? a.a1 / 167 : a.a1 * 0.006;
        QVERIFY(std::abs(fromI.formula.a1.toDouble() / iA1 - 1) < 1e-6);
        QCOMPARE(fromI.formula.c, fromDepth.formula.c);
        // The records differ only in the seventh digit of a1 as text.
        QVERIFY2(std::abs(fromI.figures.rmsRelativePercent - fromDepth.figures.rmsRelativePercent) < 1e-4,
                 qPrintable(QStringLiteral("%1 %2")
                                .arg(fromI.figures.rmsRelativePercent)
                                .arg(fromDepth.figures.rmsRelativePercent)));
    }
}

void TestTableFit::ownDepthTableFitsBack_data() {
    depthAndIntensityTablesFitAlike_data();
}

// The program's own H table of 北京's q = 2001(1+0.811lgP)/(t+8)^0.711, made and read with one factor, fits
// back to that formula.
void TestTableFit::ownDepthTableFitsBack() {
    QFETCH(QString, conversion);
    const IntensityConversion factor = *IntensityConversion::fromKey(conversion);
    TFormulaObject beijing;
    beijing.Formula_Type = 4369;
    beijing.a1 = QStringLiteral("2001");
    beijing.c = QStringLiteral("0.811");
    beijing.b = QStringLiteral("8");
    beijing.n = QStringLiteral("0.711");
    IntensitySelection selection = selectionOfFormula(beijing, QStringLiteral("北京"));
    // The factor has to match the one given to the table below, since the depths are derived from
    // q with it and the fit turns them back into q.
    selection.conversion = factor;
    const IntensitySource source(selection);
    FitTable table;
    table.conversion = factor;
    // Depth is i·t. For P=10 and t=10, q = 2001·1.811/18^0.711, about 464, which with 167 is about
    // 2.78 mm/min or 27.8 mm.
    for (double P : {2.0, 3.0, 5.0, 10.0, 20.0, 50.0, 100.0})
        for (double t : {5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 90.0, 120.0})
            table.points.push_back({P, t, factor.iFromQ(*source.at(P, t).q) * t});
    const FittedFormula fitted = fitTable(table, FitForm::Total, {}, m_solver).formulas.front();
    QVERIFY2(std::abs(fitted.coefficients.a1 - 2001) < 1e-3,
             qPrintable(QString::number(fitted.coefficients.a1)));
    QVERIFY(std::abs(fitted.coefficients.c - 0.811) < 1e-6);
    QVERIFY(std::abs(fitted.coefficients.b - 8) < 1e-5);
    QVERIFY(std::abs(fitted.coefficients.n - 0.711) < 1e-6);
}

void TestTableFit::refusals_data() {
    QTest::addColumn<QString>("text");
    // The form travels as int and is cast back in refusals; QFETCH there must name the same type
    // as the column.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("message");
    QTest::newRow("fewer points than parameters")
        << "P\t5\t10\n2\t10\t15\n"
        << int(FitForm::Single) << "P=2年的表只有2个点，少于公式的3个参数";
    // Four return periods at the single duration of 5 minutes, given as a list with one point per
    // line instead of a grid with durations across the top.
    QTest::newRow("a single duration")
        << "P,t,H\n2,5,10\n5,5,12\n10,5,14\n20,5,16\n"
        << int(FitForm::Total) << "表只有一个历时，定不出 b 与 n：需要至少两个不同的历时";
    QTest::newRow("total over one return period")
        << "P\t5\t10\t20\t30\n2\t10\t15\t20\t24\n"
        << int(FitForm::Total) << "总公式需要至少两个重现期的数值，表中只有一个；可改为拟合单一重现期公式";
}

void TestTableFit::refusals() {
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, message);
    try {
        // Parsing is inside the try as well, so a table rejected while being read fails on the
        // message comparison.
        fitTable(parseFitTable(text, FitUnit::Depth), FitForm(form), QString(), m_solver);
        QFAIL("fitted");
    } catch (const Error& error) {
        // Only the beginning is compared, so the message may go on after the expected text.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
}

void TestTableFit::fitThatDoesNotConvergeIsRefused() {
    // fitIntensityModel is called directly, so the depths must first be turned into q.
    std::vector<ModelPoint> points;
    for (const FitPoint& point : shenzhenDepthTable(QStringLiteral("深圳（东部流域和水系）")).points)
        points.push_back({point.P, point.t, tableValueAsQ(point.value, point.t, FitUnit::Depth, {})});
    // The order is a1, c, b, n, so the search starts from q = 1000/t.
    const IntensityCoefficients start{1000, 0, 0, 1};
    try {
        fitIntensityModel(points, true, start, m_solver, 3);
        QFAIL("converged");
    } catch (const Error& error) {
        // The 3 is the limit passed above. The text names no table, unlike the message from
        // fitTable in the next test.
        QCOMPARE(error.message(), QStringLiteral("拟合没有收敛（3次迭代后：达到最大迭代次数）"));
    }
}

// A solver that says it converged on an infinite b has not: nothing to save.
void TestTableFit::fitThatEndsOnNoNumberIsRefused() {
    FitTable table{FitUnit::Depth, {}, {}};
    for (double t : {5.0, 10.0, 20.0, 40.0})
        table.points.push_back({2, t, 10 * std::pow(t, 0.4)});
    // Four points are enough for the three parameters of a single formula, so the fit gets as far
    // as the solver and the infinite b is what gets refused.
    FakeSolver solver({2000, 0, std::numeric_limits<double>::infinity(), 0.7});
    try {
        fitTable(table, FitForm::Single, QString(), solver);
        QFAIL("fitted");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("P=2年的表：拟合没有收敛（7次迭代后：系数不是有限数）"));
    }
}

// A fit without its module says which file it looked for, and where, before any point is fitted.
void TestTableFit::missingModuleIsNamed() {
    FitTable table{FitUnit::Depth, {}, {}};
    for (double t : {5.0, 10.0, 20.0, 40.0})
        table.points.push_back({2, t, 10 * std::pow(t, 0.4)});
    // The cleaned path uses forward slashes without doubled ones, so the expected text can be
    // built from it.
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/no-such-folder"));
    try {
        ModuleSolver missing({folder});
        fitTable(table, FitForm::Single, QString(), missing);
        QFAIL("fitted");
    } catch (const Error& error) {
        // Both values go into one arg call, so a percent sign in the folder path is not taken for
        // a placeholder.
        QCOMPARE(error.message(),
                 QStringLiteral("找不到拟合模块 %1（找过 %2）：请重新安装本程序")
                     .arg(QStringLiteral(MODULE_FILE),
                          QDir::toNativeSeparators(folder + u'/' + QStringLiteral(MODULE_FILE))));
    }
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTableFit)
#include "tst_tablefit.moc"
