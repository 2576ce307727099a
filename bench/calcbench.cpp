// Run: cmake --build <build> --target pluvane-bench && <build>/bench/pluvane-bench
// (build type Release or RelWithDebInfo; add --benchmark_repetitions=10 for medians).
#include "calculationrun.h"
#include "cataloguesession.h"
#include "fontsetup.h"
#include "formulaloading.h"
#include "formulatexts.h"
#include "textwidth.h"
#include "tformula.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <muParser.h>

namespace {
// The worked example's calculation text with P 2 and t 10, and the same expression in muParser's syntax.
const QString CalculationText = QStringLiteral("2011*(1+0.811*(10g2))/(10+8)^(0.711)");
const std::string MuParserText = "2011*(1+0.811*(log10(2)))/(10+8)^(0.711)";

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

// The padding's measurement: shaping the whole text, and the sum of cached character advances.
const QString PaddedLine = QStringLiteral("      重现期         P = 2年") + QString(27, u' ');

void ShapedTextWidth(benchmark::State& state) {
    const QFontMetrics metrics(mainWindowFont());
    for (auto _ : state)
        benchmark::DoNotOptimize(metrics.horizontalAdvance(PaddedLine));
}
BENCHMARK(ShapedTextWidth);

void CharacterAdvanceWidth(benchmark::State& state) {
    const TextWidthFunction width = fontTextWidth(mainWindowFont());
    for (auto _ : state)
        benchmark::DoNotOptimize(width(PaddedLine));
}
BENCHMARK(CharacterAdvanceWidth);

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
    const CatalogueDatabase& database = *builtinCatalogue().session->database();
    FormulaList formulas = loadCityFormulas(database, province, city, {}, QStringLiteral("none.txt"));
    TFormulaObject work;
    RunInputs inputs;
    inputs.repeatYear = P;
    inputs.stormTime = QStringLiteral("10");
    inputs.flowK = QStringLiteral("1");
    inputs.flowArea = QStringLiteral("500");
    inputs.runoffCoefficient = QStringLiteral("0.65");
    inputs.province = province;
    inputs.city = city;
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = 0;
    inputs.catalogue = &database;
    inputs.textWidth = fontTextWidth(mainWindowFont());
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
    inputs.repeatYear = QStringLiteral("2");
    inputs.stormTime = QStringLiteral("10");
    inputs.flowK = QStringLiteral("1");
    inputs.flowArea = QStringLiteral("500");
    inputs.runoffCoefficient = QStringLiteral("0.65");
    inputs.province = QStringLiteral("北京");
    inputs.city = QStringLiteral("北京");
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = 0;
    inputs.catalogue = &catalogue;
    inputs.textWidth = fontTextWidth(mainWindowFont());
    for (auto _ : state)
        benchmark::DoNotOptimize(runCalculation(inputs));
}
BENCHMARK(PlainRunWithoutCatalogue);
} // namespace

int main(int argc, char** argv) {
    // The report's padding measures in the window's font, which needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
    registerFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
