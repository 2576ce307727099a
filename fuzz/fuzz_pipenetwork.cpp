// A pipe network from any bytes, as a pasted or opened CSV: reading refuses with a message or gives segments;
// those are sized with their elevations, checked at a 内涝 P and before redevelopment, and written as a SWMM
// model, each step either succeeding or refusing with Error, never crashing.
#include "calc/intensitysource.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeswmm.h"
#include "calc/pipes/pipeworksheet.h"
#include "core/error.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

namespace {
const IntensitySource& workedFormula() {
    static const IntensitySource* const source = [] {
        TFormulaObject formula;
        formula.Formula_Type = 4369;
        formula.a1 = QStringLiteral("2011");
        formula.c = QStringLiteral("0.811");
        formula.b = QStringLiteral("8");
        formula.n = QStringLiteral("0.711");
        return new IntensitySource(selectionOfFormula(formula, QStringLiteral("例题")));
    }();
    return *source;
}

PipeDesign fuzzDesign() {
    PipeDesign design;
    design.P = 3;
    design.seriesMm = {300, 400, 500, 600, 800, 1000, 1200};
    design.minCoverM = 0.7;
    design.maxDepthM = 5;
    return design;
}

SwmmRainfall shortRain() {
    SwmmRainfall rain;
    rain.interval = 5;
    rain.series << SwmmRainSeries{QStringLiteral("RG_P3"), QStringLiteral("TS_P3"), QString(), {}};
    for (int k = 0; k <= 4; ++k) {
        rain.times << k * 5.0;
        if (k < 4)
            rain.series.first().values << 20.0 + k;
    }
    return rain;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PipeSheetView view;
    try {
        view.inputs = segmentsFromTexts(readNetworkCsv(fuzzBytes(data, size)));
    } catch (const Error& error) {
        FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
        return 0;
    }
    view.design = fuzzDesign();
    try {
        view.sheet = computePipeWorksheet(view.inputs, view.design, workedFormula());
        PipeCheckDesign checks;
        checks.floodP = 50;
        checks.psiRaisePercent = 20;
        checks.psiBefore = 0.5;
        static_cast<void>(computePipeChecks(view.inputs, view.sheet, view.design, checks, workedFormula()));
        static_cast<void>(pipeSwmmText(view, PipeSwmmSettings(), shortRain(), QStringLiteral("fuzz")));
    } catch (const Error& error) {
        FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
    }
    return 0;
}
