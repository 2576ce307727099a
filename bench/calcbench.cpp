// Run: cmake --build <build> --target pluvane-bench && <build>/bench/pluvane-bench
// (build type Release or RelWithDebInfo; add --benchmark_repetitions=10 for medians).
#include "calc/calculationrun.h"
#include "calc/flowreport.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "calc/intensitysource.h"
#include "calc/reportwidth.h"
#include "calc/tformula.h"
#include "catalogue/cataloguesession.h"
#include "catalogue/formulaloading.h"
#include "ui/text/fontsetup.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <muParser.h>
#include <optional>
#include <string_view>

namespace {
// The worked example's calculation text with P 2 and t 10, and the same expression in muParser's syntax.
const QString CalculationText = QStringLiteral("2011*(1+0.811*(10g2))/(10+8)^(0.711)");
const std::string MuParserText = "2011*(1+0.811*(log10(2)))/(10+8)^(0.711)";

// The report's padding measures in the window's font, which needs the GUI application.
bool needsGuiApplication(benchmark::State& state) {
    if (QGuiApplication::instance())
        return true;
    state.SkipWithError("measures text in a font: run without --no-gui-application");
    return false;
}

void TFormulaCalc(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TFormula().Calc(CalculationText)); // a fresh evaluator per call, as the run does
}
BENCHMARK(TFormulaCalc);

// Parse and evaluate: a new expression text on a parser that exists already.
void MuParserParseEvaluate(benchmark::State& state) {
    mu::Parser parser;
    for (auto _ : state) {
        parser.SetExpr(MuParserText);
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(MuParserParseEvaluate);

// The same with a new parser per expression, as TFormula is used.
void MuParserNewParserParseEvaluate(benchmark::State& state) {
    for (auto _ : state) {
        mu::Parser parser;
        parser.SetExpr(MuParserText);
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(MuParserNewParserParseEvaluate);

void BuildFormulaTextsOfWorkedExample(benchmark::State& state) {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildFormulaTexts(formula));
}
BENCHMARK(BuildFormulaTextsOfWorkedExample);

// The padding's measurement: shaping the whole text in the font, against the advance table the report uses.
const QString PaddedLine = QStringLiteral("      重现期         P = 2年") + QString(27, u' ');

void ShapedTextWidth(benchmark::State& state) {
    if (!needsGuiApplication(state))
        return;
    const QFontMetrics metrics(mainWindowFont());
    for (auto _ : state)
        benchmark::DoNotOptimize(metrics.horizontalAdvance(PaddedLine));
}
BENCHMARK(ShapedTextWidth);

// What the window and pluvane-calc pad with: the font's advances from a table, no font loaded.
void ReportTableWidth(benchmark::State& state) {
    const TextWidthFunction width = reportTextWidth();
    for (auto _ : state)
        benchmark::DoNotOptimize(width(PaddedLine));
}
BENCHMARK(ReportTableWidth);

// The built-in catalogue, opened once as the window opens it at start-up.
struct BuiltinCatalogue {
    std::unique_ptr<CatalogueSession> session = CatalogueSession::opened({QStringLiteral(":/STORM"), {}});
};

BuiltinCatalogue& builtinCatalogue() {
    static BuiltinCatalogue catalogue;
    return catalogue;
}

// One run as a key release in a parameter edit makes it: the city's formulas are loaded already (city click).
void WholeRun(benchmark::State& state, const QString& province, const QString& city, const QString& P) {
    if (!needsGuiApplication(state))
        return;
    const CatalogueDatabase& database = *builtinCatalogue().session->database();
    FormulaList formulas = loadCityFormulas(database, province, city, {}, QStringLiteral("none.txt"));
    TFormulaObject work;
    RunInputs inputs;
    inputs.parameters.repeatYear = P;
    inputs.parameters.stormTime = QStringLiteral("10");
    inputs.parameters.flowK = QStringLiteral("1");
    inputs.parameters.flowArea = QStringLiteral("500");
    inputs.parameters.runoffCoefficient = QStringLiteral("0.65");
    inputs.province = province;
    inputs.city = city;
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = 0;
    inputs.catalogue = &database;
    inputs.textWidth = reportTextWidth();
    inputs.workFormula = &work;
    if (runCalculation(inputs).status != RunStatus::Completed) {
        state.SkipWithError("the run does not complete for this city");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(runCalculation(inputs));
}
BENCHMARK_CAPTURE(WholeRun, PlainCity, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("2"));
BENCHMARK_CAPTURE(WholeRun, InterpolationCity, QStringLiteral("广东"),
                  QStringLiteral("深圳（中部流域和水系）单一重现期插值"), QStringLiteral("4"));
BENCHMARK_CAPTURE(WholeRun, ConditionCity, QStringLiteral("广东"), QStringLiteral("广州（中心城区 总公式）"),
                  QStringLiteral("3"));
BENCHMARK_CAPTURE(WholeRun, TableCity, QStringLiteral("广东"), QStringLiteral("深圳（东部流域和水系）"),
                  QStringLiteral("3"));
// The parts of a run: the catalogue statements, and a run against a catalogue in memory.
void AutoCityStatement(benchmark::State& state) {
    const CatalogueDatabase& database = *builtinCatalogue().session->database();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.autoCity(QStringLiteral("北京"), QStringLiteral("北京")));
}
BENCHMARK(AutoCityStatement);

void SubStormStatement(benchmark::State& state) {
    const CatalogueDatabase& database = *builtinCatalogue().session->database();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.subStorm(3, 3, 10));
}
BENCHMARK(SubStormStatement);

class NoAutomaticCities : public AutoCityLookup {
public:
    std::optional<AutoCityRow> autoCity(const QString&, const QString&) const override {
        return std::nullopt;
    }
    std::optional<SubStormRow> subStorm(int, int, int) const override { return std::nullopt; }
};

void PlainRunWithoutCatalogue(benchmark::State& state) {
    if (!needsGuiApplication(state))
        return;
    FormulaList formulas;
    formulas.push_back(std::make_unique<TFormulaObject>());
    TFormulaObject& formula = *formulas.front();
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    const NoAutomaticCities catalogue;
    RunInputs inputs;
    inputs.parameters.repeatYear = QStringLiteral("2");
    inputs.parameters.stormTime = QStringLiteral("10");
    inputs.parameters.flowK = QStringLiteral("1");
    inputs.parameters.flowArea = QStringLiteral("500");
    inputs.parameters.runoffCoefficient = QStringLiteral("0.65");
    inputs.province = QStringLiteral("北京");
    inputs.city = QStringLiteral("北京");
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = 0;
    inputs.catalogue = &catalogue;
    inputs.textWidth = reportTextWidth();
    for (auto _ : state)
        benchmark::DoNotOptimize(runCalculation(inputs));
}
BENCHMARK(PlainRunWithoutCatalogue);

// One formula at many P and t, as tables, storm curves and fits evaluate it: the run's text path (interval
// variables, texts built, values written in, the text parsed and evaluated, every point anew) against
// muParser evaluating an expression set once, both with P and t as variables. Eight points per cycle.
constexpr std::array<double, 8> RoundPeriods{1, 2, 3, 5, 10, 20, 50, 100};
constexpr std::array<double, 8> RoundDurations{5, 10, 15, 20, 30, 60, 90, 120};
constexpr std::array<double, 8> FractionalPeriods{1.5, 2.33, 0.25, 7.1, 12.6, 33.3, 4.75, 99.99};
constexpr std::array<double, 8> FractionalDurations{5.5, 7.77, 12.3, 17.25, 33.3, 41.7, 2.5, 150.5};
// Computed values with 16 or 17 digits, which are written rounded to 15 digits (1/3 -> "0.333333333333333").
constexpr std::array<double, 8> LongPeriods{1.0 / 3,  2.0 / 3,   0.1 + 0.2, 10.0 / 7,
                                            20.0 / 3, 100.0 / 7, 1.1 * 3,   50.0 / 3};
constexpr std::array<double, 8> LongDurations{10.0 / 3, 40.0 / 7, 100.0 / 3, 0.7 * 3,
                                              80.0 / 7, 1.1 * 11, 130.0 / 3, 200.0 / 7};

TFormulaObject workedExampleFormula() {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    return formula;
}

void TextPathEvaluation(benchmark::State& state, const std::array<double, 8>& periods,
                        const std::array<double, 8>& durations) {
    const TFormulaObject formula = workedExampleFormula();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluateFormulaText(formula, periods[i], durations[i]));
        i = (i + 1) % periods.size();
    }
}
BENCHMARK_CAPTURE(TextPathEvaluation, RoundValues, RoundPeriods, RoundDurations);
BENCHMARK_CAPTURE(TextPathEvaluation, FractionalValues, FractionalPeriods, FractionalDurations);
BENCHMARK_CAPTURE(TextPathEvaluation, LongValues, LongPeriods, LongDurations);

void MuParserSetExpressionEvaluation(benchmark::State& state, const std::array<double, 8>& periods,
                                     const std::array<double, 8>& durations) {
    double P = 0;
    double t = 0;
    mu::Parser parser;
    parser.DefineVar("P", &P);
    parser.DefineVar("t", &t);
    parser.SetExpr("2011*(1+0.811*log10(P))/(t+8)^0.711");
    std::size_t i = 0;
    for (auto _ : state) {
        P = periods[i];
        t = durations[i];
        benchmark::DoNotOptimize(parser.Eval());
        i = (i + 1) % periods.size();
    }
}
BENCHMARK_CAPTURE(MuParserSetExpressionEvaluation, RoundValues, RoundPeriods, RoundDurations);
BENCHMARK_CAPTURE(MuParserSetExpressionEvaluation, FractionalValues, FractionalPeriods, FractionalDurations);
BENCHMARK_CAPTURE(MuParserSetExpressionEvaluation, LongValues, LongPeriods, LongDurations);

// What a table cell or a storm block asks for a formula chosen by hand: the text path, q, condition and
// range.
void IntensitySourceOfFormulaGivenByHand(benchmark::State& state) {
    const IntensitySource source(selectionOfFormula(workedExampleFormula(), QStringLiteral("例题")));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.at(RoundPeriods[i], RoundDurations[i]));
        i = (i + 1) % RoundPeriods.size();
    }
}
BENCHMARK(IntensitySourceOfFormulaGivenByHand);

// A formula whose coefficients hold P (interval variables): three coefficients worked out per point.
void IntervalFormulaTextPathEvaluation(benchmark::State& state) {
    const FormulaList formulas =
        loadCityFormulas(*builtinCatalogue().session->database(), QStringLiteral("广东"),
                         QStringLiteral("深圳（西部流域和水系）"), {}, QStringLiteral("none.txt"));
    const auto interval = std::find_if(formulas.begin(), formulas.end(),
                                       [](const auto& formula) { return hasIntervalVariables(*formula); });
    if (interval == formulas.end()) {
        state.SkipWithError("the city has no formula with interval variables");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluateFormulaText(**interval, RoundPeriods[i], RoundDurations[i]));
        i = (i + 1) % RoundPeriods.size();
    }
}
BENCHMARK(IntervalFormulaTextPathEvaluation);

} // namespace

int main(int argc, char** argv) {
    // --no-gui-application: the evaluator in a bare process, to compare with one that has a GUI application.
    const auto noGui = std::find(argv + 1, argv + argc, std::string_view("--no-gui-application"));
    const bool withGui = noGui == argv + argc;
    if (!withGui) {
        std::rotate(noGui, noGui + 1, argv + argc);
        --argc;
    }
    // The report's padding measures in the window's font, which needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    std::optional<QGuiApplication> application;
    if (withGui) {
        application.emplace(applicationArgc, argv);
        registerFontSubstitutions();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
