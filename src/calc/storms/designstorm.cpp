/*
 * Turns storm settings into one series of block depths per return period and has each series judge
 * itself. buildDesignStorm refuses faulty settings first, since the block count and the divisions
 * by Δt, r and 1 − r rest on them. Each return period then gets its own DepthCurve, which the
 * block method, the total, the checks and the failure note share, so a duration already asked for
 * is not run again. What the curve records along the way is copied into the series only after the
 * checks have asked for their durations.
 */
#include "calc/storms/designstorm.h"

#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/storms/alternatingblocks.h"
#include "calc/storms/chicagostorm.h"
#include "calc/storms/depthcurve.h"
#include "core/error.h"

#include <cmath>
#include <unordered_set>

namespace {
QString minutes(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}

// A storm holds H(D) in its largest D-windows only if H grows with D by ever smaller steps (the intensity
// falls with duration). Names the first step on the grid where it does not, and the formulas the run switched
// between there (automatic cities change formula with t).
QString depthCurveNote(const DepthCurve& curve, const BlockGrid& grid) {
    // The first step has nothing before it to be compared with, so `steeper` starts at k = 2. With
    // Δt = 5 and H = 10, 18, 27 mm the steps are 10, 8 and 9: the third exceeds the second by far
    // more than 27e-9, and the note names D = 10→15.
    double previousStep = 0;
    for (int k = 1; k <= grid.count; ++k) {
        const double from = grid.edge(k - 1);
        const double to = grid.edge(k);
        const double step = curve.at(to) - curve.at(from);
        const bool decreasing = step < 0;
        const bool steeper = k >= 2 && step > previousStep + StormCheckTolerance * curve.at(to);
        previousStep = step;
        if (!decreasing && !steeper)
            continue;
        // A decrease shows within one step, a growing increment only across two, so the formula
        // change is looked for from one block earlier.
        const double start = decreasing ? from : grid.edge(k - 2);
        QString note =
            decreasing
                ? QStringLiteral("H(D) 在 D = %1→%2 分钟减小（%3 → %4 mm）")
                      .arg(minutes(from), minutes(to))
                      .arg(curve.at(from), 0, 'f', 4)
                      .arg(curve.at(to), 0, 'f', 4)
                : QStringLiteral("H(D) 在 D = %1→%2 分钟的增量大于前一时段").arg(minutes(from), minutes(to));
        if (curve.titleAt(start) != curve.titleAt(to))
            note +=
                QStringLiteral("：计算过程在此由“%1”换用“%2”").arg(curve.titleAt(start), curve.titleAt(to));
        return note +
               QStringLiteral("；雨型要求 H(D) 随 D 增大且增量逐段不增，请选用在整个历时内适用的单一公式");
    }
    return {};
}
} // namespace

// A series without checks counts as passed, so this means something only after checkStorm has
// filled `checks`.
bool StormSeries::passed() const {
    for (const StormCheck& check : checks) {
        if (!check.passed)
            return false;
    }
    return true;
}

// The given block is included: block 0 gives the first depth. Each call sums from the start, and
// neither index is checked.
double DesignStorm::cumulative(int seriesIndex, int block) const {
    double sum = 0;
    const std::vector<double>& depths = series[seriesIndex].depths;
    for (int k = 0; k <= block; ++k)
        sum += depths[std::size_t(k)];
    return sum;
}

// Returns the first fault found. The order matters: T and Δt are known to be positive, and Δt ≤ T,
// before they are divided.
QString stormSettingsFault(const StormSettings& settings) {
    if (settings.returnPeriods.isEmpty())
        return QStringLiteral("没有给出重现期P");
    // Counted first: each period draws a series of up to MaximumStormBlocks blocks.
    if (const QString fault = countFault(QStringLiteral("重现期"), settings.returnPeriods.size(),
                                         InputLimits::MaxReturnPeriods);
        !fault.isEmpty())
        return fault;
    std::unordered_set<double> earlier;
    for (const double P : settings.returnPeriods) {
        // Written as !(P > 0) because NaN fails every comparison and P <= 0 would let it pass; T,
        // Δt and r are tested the same way.
        if (!(P > 0))
            return QStringLiteral("重现期P应大于 0");
        if (const QString fault = rangeFault(returnPeriodRange(), P); !fault.isEmpty())
            return fault;
        // "2,2.0" would draw one series twice and give SWMM two gages and one series of both.
        if (!earlier.insert(P).second)
            return QStringLiteral("重现期重复：%1").arg(GeneralNumberText(P, ExponentDigits::AsNeeded));
    }
    if (!(settings.T > 0))
        return QStringLiteral("降雨历时T应大于 0");
    if (!(settings.dt > 0) || settings.dt > settings.T)
        return QStringLiteral("时间步长Δt应大于 0 且不大于T");
    // The tolerance takes in quotients that are whole but for rounding: 0.3/0.1 =
    // 2.9999999999999996 counts as 3, while 120/7 = 17.14 is refused.
    const double count = settings.T / settings.dt;
    if (std::abs(count - std::round(count)) > 1e-9 * count)
        return QStringLiteral("降雨历时T应为时间步长Δt的整数倍");
    // Compared as a double, so buildDesignStorm converts to int only what fits. An infinite T with
    // a finite Δt passes the test above, as ∞ − ∞ is NaN, and stops here.
    if (std::round(count) > MaximumStormBlocks)
        return QStringLiteral("时段数 T/Δt 不应超过 %1").arg(MaximumStormBlocks);
    if (settings.T > InputLimits::MaxDurationMinutes)
        return QStringLiteral("降雨历时T不应大于 %1 分钟：%2")
            .arg(GeneralNumberText(InputLimits::MaxDurationMinutes, ExponentDigits::AsNeeded),
                 GeneralNumberText(settings.T, ExponentDigits::AsNeeded));
    if (!(settings.r > 0 && settings.r < 1))
        return QStringLiteral("雨峰位置系数r应在 0 与 1 之间（不含 0 与 1）");
    return {};
}

DesignStorm buildDesignStorm(const IntensitySource& source, const StormSettings& settings,
                             CalculationProgress* progress) {
    const QString fault = stormSettingsFault(settings);
    if (!fault.isEmpty())
        throw Error(fault);
    DesignStorm storm;
    storm.label = source.selection().label;
    storm.settings = settings;
    storm.conversion = source.conversion();
    // Rounded, not truncated: 0.3/0.1 would otherwise lose its last block.
    storm.grid = {settings.T, settings.dt, int(std::round(settings.T / settings.dt))};
    expectSteps(progress, qint64(settings.returnPeriods.size()) * storm.grid.count);
    for (double P : settings.returnPeriods) {
        if (progress)
            progress->check();
        DepthCurve curve(source, P);
        // Chicago asks for H at every block edge before and after the peak, and the checks at every kΔt.
        curve.reserve(2 * std::size_t(storm.grid.count) + 4);
        // H refers to the curve of this pass of the loop, so it must not be kept in the series.
        const DepthFunction H = [&curve](double D) { return curve.at(D); };
        StormSeries series;
        series.P = P;
        series.depths = settings.method == StormMethod::Chicago
                            ? chicagoBlocks(H, settings.r, storm.grid)
                            : alternatingBlocks(H, settings.r, storm.grid);
        series.totalDepth = H(settings.T);
        series.peakBlock = peakBlockIndex(storm.grid, settings.r);
        series.checks = checkStorm(series.depths, H, settings.r, storm.grid, settings.method);
        // Read after checkStorm: a duration first asked for by a check can still add a title or an
        // outside-condition entry.
        series.formulaTitles = curve.formulaTitles();
        series.outsideCondition = curve.outsideCondition();
        if (!series.passed()) {
            const QString note = depthCurveNote(curve, storm.grid);
            if (!note.isEmpty())
                series.notes << note;
        }
        storm.series << series;
        advanceStep(progress, storm.grid.count);
    }
    return storm;
}

// Whatever is not Chicago reads as alternating blocks, here and in buildDesignStorm; a new
// StormMethod needs both places changed.
QString methodName(StormMethod method) {
    return method == StormMethod::Chicago ? QStringLiteral("芝加哥雨型（Keifer–Chu）")
                                          : QStringLiteral("交替区块法");
}
