/*
 * Turns a list of daily depths into a curve of control rate against depth and reads that curve in
 * both directions. controlCurveOf sorts the depths and merges equal ones into points;
 * designRainfall goes from rate to depth and rateOfDepth from depth to rate. Both find the two
 * neighbouring points by binary search, which relies on the ascending order the curve is built in,
 * and let Between decide what holds in the gap.
 */
#include "calc/sponge/annualcontrol.h"

#include "calc/numbertext.h"
#include "calc/sponge/spongelimits.h"
#include "core/error.h"

#include <algorithm>

namespace {
// The first point at or above `value` of `member`; the curve is ascending in both members.
std::size_t firstAtOrAbove(const ControlCurve& curve, double ControlPoint::*member, double value) {
    // lower_bound gives the first point not below the value, so an exact match is found as the
    // point itself; the result equals the size when every point is below.
    const auto at =
        std::lower_bound(curve.points.begin(), curve.points.end(), value,
                         [member](const ControlPoint& point, double v) { return point.*member < v; });
    return std::size_t(at - curve.points.begin());
}

double along(double from, double to, double fromKey, double toKey, double key) {
    // The two keys must differ, or this divides by zero; callers get here only after onPoint() has
    // ruled out a single point.
    return from + (key - fromKey) * (to - from) / (toKey - fromKey);
}
} // namespace

ControlCurve controlCurve(const DailySeries& series) {
    return controlCurveOf(series.kept);
}

ControlCurve controlCurveOf(std::vector<double> depths) {
    // Sorting puts equal depths side by side, which the merging below needs, and makes the running
    // sum the sum of the smaller days.
    std::sort(depths.begin(), depths.end());
    ControlCurve curve;
    curve.N = int(depths.size());
    for (double depth : depths)
        curve.totalMm += depth;
    double below = 0; // X_1 + … + X_i
    for (std::size_t i = 0; i < depths.size(); ++i) {
        below += depths[i];
        const bool lastOfItsValue = i + 1 == depths.size() || depths[i + 1] != depths[i];
        if (!curve.points.empty() && curve.points.back().depthMm == depths[i])
            ++curve.points.back().days;
        else
            curve.points.push_back({depths[i], 0, 1});
        // Written at the last of equal depths; the first gives the same value (X_i·(N−i) takes up the rest).
        if (lastOfItsValue) {
            // Each larger day counts only up to this depth. For 3, 5, 5, 10 mm (sum 23) the point
            // at 5 mm is written at i = 2: below = 13, rest = 5 × 1, so 18/23 = 78.26 %.
            const double rest = depths[i] * double(depths.size() - i - 1);
            curve.points.back().ratePercent = 100 * (below + rest) / curve.totalMm;
        }
    }
    if (!curve.points.empty())
        curve.points.back().ratePercent = 100; // the formula gives exactly ΣX/ΣX; no rounding left over
    return curve;
}

QString betweenName(Between between) {
    switch (between) {
    case Between::Upper:
        return QStringLiteral("取相邻较大的序列点");
    case Between::Lower:
        return QStringLiteral("取相邻较小的序列点");
    case Between::Linear:
        break;
    }
    return QStringLiteral("相邻两点间线性插值");
}

std::optional<Between> betweenFromCode(const QString& code) {
    // Goes through betweenCode, so that reading and writing the words cannot drift apart; the
    // match is exact, case included.
    for (Between between : {Between::Linear, Between::Upper, Between::Lower}) {
        if (code == betweenCode(between))
            return between;
    }
    return std::nullopt;
}

QString betweenCode(Between between) {
    switch (between) {
    case Between::Upper:
        return QStringLiteral("upper");
    case Between::Lower:
        return QStringLiteral("lower");
    case Between::Linear:
        break;
    }
    return QStringLiteral("linear");
}

ControlLookup designRainfall(const ControlCurve& curve, double ratePercent, Between between) {
    if (curve.points.empty())
        throw Error(QStringLiteral("没有日雨量序列"));
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(ratePercent > 0 && ratePercent <= 100))
        throw Error(QStringLiteral("年径流总量控制率应在 0～100 % 之间：%1").arg(shortestText(ratePercent)));
    const ControlPoint& smallest = curve.points.front();
    // Below the first point there is no lower neighbour to interpolate from.
    if (ratePercent < smallest.ratePercent)
        throw Error(QStringLiteral("年径流总量控制率 %1% 低于序列最小日雨量 %2 mm 的控制率 %3%")
                        .arg(shortestText(ratePercent), shortestText(smallest.depthMm),
                             decimalsText(smallest.ratePercent, 2)));
    const std::size_t k = firstAtOrAbove(curve, &ControlPoint::ratePercent, ratePercent);
    ControlLookup lookup;
    lookup.between = between;
    lookup.ratePercent = ratePercent;
    // The last point of a built curve is exactly 100 %, so a rate up to 100 finds a point; the min
    // keeps the index within the curve in any case.
    lookup.above = curve.points[std::min(k, curve.points.size() - 1)];
    // On an exact hit both neighbours are the same point, which onPoint() then recognises by their
    // equal depths.
    lookup.below = lookup.above.ratePercent == ratePercent || k == 0 ? lookup.above : curve.points[k - 1];
    if (lookup.onPoint()) {
        lookup.depthMm = lookup.above.depthMm;
        return lookup;
    }
    switch (between) {
    case Between::Upper:
        lookup.depthMm = lookup.above.depthMm;
        break;
    case Between::Lower:
        lookup.depthMm = lookup.below.depthMm;
        break;
    case Between::Linear:
        // With points 3 mm at 52.17 % and 5 mm at 78.26 %, a target of 65 % gives 3 + 12.83 × 2 /
        // 26.09 = 3.98 mm.
        lookup.depthMm = along(lookup.below.depthMm, lookup.above.depthMm, lookup.below.ratePercent,
                               lookup.above.ratePercent, ratePercent);
        break;
    }
    return lookup;
}

ControlLookup rateOfDepth(const ControlCurve& curve, double depthMm, Between between) {
    if (curve.points.empty())
        throw Error(QStringLiteral("没有日雨量序列"));
    if (!(depthMm > 0 && depthMm <= SpongeLimits::MaxDailyDepthMm))
        throw Error(QStringLiteral("设计降雨量应在 0～%1 mm 之间：%2")
                        .arg(SpongeLimits::MaxDailyDepthMm)
                        .arg(shortestText(depthMm)));
    const ControlPoint& smallest = curve.points.front();
    if (depthMm < smallest.depthMm)
        throw Error(QStringLiteral("降雨量 %1 mm 小于序列最小日雨量 %2 mm")
                        .arg(shortestText(depthMm), shortestText(smallest.depthMm)));
    ControlLookup lookup;
    lookup.between = between;
    lookup.depthMm = depthMm;
    const std::size_t k = firstAtOrAbove(curve, &ControlPoint::depthMm, depthMm);
    if (k >= curve.points.size()) {
        // Above the largest day every day is held whole: P = ΣX/ΣX.
        lookup.below = lookup.above = curve.points.back();
        lookup.ratePercent = 100;
        return lookup;
    }
    lookup.above = curve.points[k];
    // k is at least 1 when the depths differ: a depth below the first point was rejected above,
    // and one equal to it is an exact hit.
    lookup.below = lookup.above.depthMm == depthMm ? lookup.above : curve.points[k - 1];
    if (lookup.onPoint()) {
        lookup.ratePercent = lookup.above.ratePercent;
        return lookup;
    }
    switch (between) {
    case Between::Upper:
        lookup.ratePercent = lookup.above.ratePercent;
        break;
    case Between::Lower:
        lookup.ratePercent = lookup.below.ratePercent;
        break;
    case Between::Linear:
        lookup.ratePercent = along(lookup.below.ratePercent, lookup.above.ratePercent, lookup.below.depthMm,
                                   lookup.above.depthMm, depthMm);
        break;
    }
    return lookup;
}
