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
    LeastSquaresOutcome solve(const std::vector<ModelPoint>&, bool, const IntensityCoefficients&,
                              std::size_t) override {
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
    void singleFitsReproduceTheOfficialFormulas_data();
    void singleFitsReproduceTheOfficialFormulas();
    void totalFitSaysHowFarOffItIs_data();
    void totalFitSaysHowFarOffItIs();
    void checkModeGivesTheFiguresOfTheRun();
    void savedRecordCarriesTheFit();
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
    QCOMPARE(table.points.size(), std::size_t(88));
    const TableFit fit = fitTable(table, FitForm::Single, zone, m_solver);
    QCOMPARE(fit.formulas.size(), std::size_t(8));
    for (const FittedFormula& fitted : fit.formulas) {
        const TFormulaObject official = shenzhenSingleFormula(zone, *fitted.P);
        const IntensitySource officialSource(selectionOfFormula(official, official.A_title));
        for (const FitResidual& residual : fitted.figures.residuals) {
            const double officialQ = *officialSource.at(residual.point.P, residual.point.t).q;
            const double apart = (residual.formulaQ - officialQ) / officialQ * 100;
            QVERIFY2(std::abs(apart) < 0.5,
                     qPrintable(QStringLiteral("P=%1 t=%2: fitted %3, official %4 (%5 %)")
                                    .arg(residual.point.P)
                                    .arg(residual.point.t)
                                    .arg(residual.formulaQ)
                                    .arg(officialQ)
                                    .arg(apart)));
            QVERIFY2(std::abs(residual.relativePercent) < 0.5,
                     qPrintable(QStringLiteral("P=%1 t=%2 off the table by %3 %")
                                    .arg(residual.point.P)
                                    .arg(residual.point.t)
                                    .arg(residual.relativePercent)));
        }
    }
}

void TestTableFit::totalFitSaysHowFarOffItIs_data() {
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
    QVERIFY(std::abs(total.figures.largestResidual().relativePercent) > 10);
    QVERIFY(total.formula.A_source.contains(
        QStringLiteral("相对均方根误差 %1 %").arg(total.figures.rmsRelativePercent, 0, 'f', 2)));
}

void TestTableFit::checkModeGivesTheFiguresOfTheRun() {
    const QString zone = QStringLiteral("深圳（中部流域和水系）");
    const TFormulaObject official = shenzhenSingleFormula(zone, 5);
    FitTable table = shenzhenDepthTable(zone);
    table.points.erase(std::remove_if(table.points.begin(), table.points.end(),
                                      [](const FitPoint& point) { return point.P != 5; }),
                       table.points.end());
    const FitFigures figures = checkTable(table, IntensitySource(selectionOfFormula(official, QString())));

    // By hand: q = a1/(t+b)^n against 167·H/t, i = q·0.006.
    double sumI = 0, sumRelative = 0, largest = 0;
    for (const FitPoint& point : table.points) {
        const double q =
            official.a1.toDouble() / std::pow(point.t + official.b.toDouble(), official.n.toDouble());
        const double tableQ = 167 * point.value / point.t;
        const double relative = (q - tableQ) / tableQ * 100;
        sumI += std::pow((q - tableQ) * 0.006, 2);
        sumRelative += relative * relative;
        if (std::abs(relative) > std::abs(largest))
            largest = relative;
    }
    const double count = double(table.points.size());
    QVERIFY(std::abs(figures.rmsI - std::sqrt(sumI / count)) < 1e-12);
    QVERIFY(std::abs(figures.rmsRelativePercent - std::sqrt(sumRelative / count)) < 1e-9);
    QVERIFY(std::abs(figures.largestResidual().relativePercent - largest) < 1e-9);
    QCOMPARE(figures.residuals.size(), table.points.size());
}

void TestTableFit::savedRecordCarriesTheFit() {
    FitTable table{FitUnit::MillimetrePerMinute, {}, {}};
    for (double t : {5.0, 10.0, 20.0, 40.0, 80.0})
        table.points.push_back({2, t, 20 / std::pow(t + 10, 0.7)});
    const FittedFormula fitted =
        fitTable(table, FitForm::Single, QStringLiteral("表.csv"), m_solver).formulas.front();
    QCOMPARE(fitted.formula.Formula_Type, 4386); // an i table is kept in mm/min
    QCOMPARE(fitted.formula.a1, QStringLiteral("20"));
    QCOMPARE(fitted.formula.b, QStringLiteral("10"));
    QCOMPARE(fitted.formula.n, QStringLiteral("0.7"));
    QCOMPARE(fitted.formula.A_condition, QStringLiteral("P=2"));
    QVERIFY(fitted.formula.A_source.startsWith(
        QStringLiteral("由表.csv（i (mm/min)，5个点；P=2年；t=5、10、20、40、80分钟）")));
    QVERIFY(fitted.figures.rmsRelativePercent < 1e-4);
}

void TestTableFit::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("message");
    QTest::newRow("fewer points than parameters")
        << "P\t5\t10\n2\t10\t15\n"
        << int(FitForm::Single) << "P=2年的表只有2个点，少于公式的3个参数";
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
        fitTable(parseFitTable(text, FitUnit::Depth), FitForm(form), QString(), m_solver);
        QFAIL("fitted");
    } catch (const Error& error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
}

void TestTableFit::fitThatDoesNotConvergeIsRefused() {
    std::vector<ModelPoint> points;
    for (const FitPoint& point : shenzhenDepthTable(QStringLiteral("深圳（东部流域和水系）")).points)
        points.push_back({point.P, point.t, tableValueAsQ(point.value, point.t, FitUnit::Depth)});
    const IntensityCoefficients start{1000, 0, 0, 1};
    try {
        fitIntensityModel(points, true, start, m_solver, 3);
        QFAIL("converged");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("拟合没有收敛（3次迭代后：达到最大迭代次数）"));
    }
}

// A solver that says it converged on an infinite b has not: nothing to save.
void TestTableFit::fitThatEndsOnNoNumberIsRefused() {
    FitTable table{FitUnit::Depth, {}, {}};
    for (double t : {5.0, 10.0, 20.0, 40.0})
        table.points.push_back({2, t, 10 * std::pow(t, 0.4)});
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
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/no-such-folder"));
    try {
        ModuleSolver missing({folder});
        fitTable(table, FitForm::Single, QString(), missing);
        QFAIL("fitted");
    } catch (const Error& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("找不到拟合模块 %1（找过 %2）：请重新安装本程序")
                     .arg(QStringLiteral(MODULE_FILE),
                          QDir::toNativeSeparators(folder + u'/' + QStringLiteral(MODULE_FILE))));
    }
}

QTEST_GUILESS_MAIN(TestTableFit)
#include "tst_tablefit.moc"
