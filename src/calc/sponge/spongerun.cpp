/*
 * Refuses input combinations that do not fit together, then fills a SpongeRun from the rest. The
 * refusals come first, so the later steps can rely on what they need being present. The series
 * yields a curve, the curve a design rainfall or a rate, and that rainfall or else the given depth
 * feeds the volume check.
 */
#include "calc/sponge/spongerun.h"

#include "core/error.h"

SpongeRun runSponge(const SpongeInputs& inputs) {
    if (inputs.ratePercent && !inputs.series)
        throw Error(QStringLiteral("年径流总量控制率需要日雨量序列：设计降雨量由序列求得"));
    const bool volume = !inputs.surfaces.empty();
    if (volume && inputs.ratePercent && inputs.depthMm)
        throw Error(QStringLiteral("容积法只用一个设计降雨量：目标控制率与降雨量只给一个"));
    if (volume && !inputs.ratePercent && !inputs.depthMm)
        throw Error(QStringLiteral("容积法需要设计降雨量H：给出目标控制率（由序列求得）或降雨量"));
    if (!inputs.facilities.empty() && !volume)
        throw Error(QStringLiteral("设施需与容积法的V比较：请给出下垫面"));
    SpongeRun run;
    run.seriesName = inputs.seriesName;
    run.series = inputs.series;
    if (run.series) {
        run.curve = inputs.curve ? *inputs.curve : controlCurve(*run.series);
        if (inputs.ratePercent)
            run.design = designRainfall(run.curve, *inputs.ratePercent, inputs.between);
        if (inputs.depthMm)
            run.rate = rateOfDepth(run.curve, *inputs.depthMm, inputs.between);
    }
    if (!inputs.referenceCity.isEmpty()) {
        run.referenceCity = inputs.referenceCity;
        run.reference = referenceFor(referenceRainfall(), inputs.referenceCity);
    }
    if (volume) {
        run.surfaces = inputs.surfaces;
        run.facilities = inputs.facilities;
        // A rate has a series behind it, so run.design was set above; without a rate, the earlier
        // check has made sure that depthMm holds a value.
        run.volume =
            volumeCheck(run.design ? run.design->depthMm : *inputs.depthMm, run.surfaces, run.facilities);
    }
    return run;
}
