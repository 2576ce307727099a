/*
 * Holds the finished block depths against the curve H they were drawn from. checkStorm runs four
 * independent checks, on the total, the place of the largest block, the largest window of each
 * length and the sign, and each gives a sentence and a verdict. The depths must be non-empty and
 * hold grid.count blocks, because the largest and smallest elements are read without a test.
 * Nothing is corrected here: a failed check is only reported.
 */
#include "calc/storms/stormchecks.h"

#include "calc/numbertext.h"
#include "calc/storms/stormwindows.h"

#include <algorithm>
#include <cmath>

namespace {
QString mm(double value) {
    return decimalsText(value, 4);
}

// 15 significant digits, as the program writes every minute value: r·T = 0.35·1440 reads 504, not
// 503.99999999999994.
QString minutes(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}

// The caller's scale turns the relative tolerance into mm: for a 100 mm storm a difference up to
// 1e-7 mm passes.
bool near(double value, double expected, double scale) {
    return std::abs(value - expected) <= StormCheckTolerance * scale;
}

StormCheck totalCheck(const std::vector<double>& depths, double total) {
    double sum = 0;
    for (double depth : depths)
        sum += depth;
    // The verdict uses the unrounded sums, so a failure may show two figures that agree to 4
    // decimals.
    const bool passed = near(sum, total, total);
    return {QStringLiteral("总雨量 %1 mm %2 H(T) = %3 mm")
                .arg(mm(sum), passed ? QStringLiteral("等于") : QStringLiteral("不等于"), mm(total)),
            passed};
}

StormCheck peakCheck(const std::vector<double>& depths, double r, const BlockGrid& grid) {
    const int peak = peakBlockIndex(grid, r);
    const auto largest = std::max_element(depths.begin(), depths.end());
    // max_element gives the first of equal blocks, so a tie can name a block other than the peak's
    // and still pass below.
    const int largestIndex = int(largest - depths.begin());
    const double tp = r * grid.T;
    // With T = 120, Δt = 5 and r = 0.4 the peak is at 48 and this window is 46–51 minutes, so the
    // blocks 45–50 and 50–55 both qualify. The comparisons below are strict: a block that only
    // touches the window does not.
    const double from = tp - r * grid.dt;
    const double to = tp + (1 - r) * grid.dt;
    // A block equal to the largest within the tolerance counts as largest too.
    bool passed = false;
    for (int k = 0; k < grid.count; ++k) {
        const bool overlaps = grid.edge(k) < to && grid.edge(k + 1) > from;
        if (overlaps && near(depths[std::size_t(k)], *largest, *largest))
            passed = true;
    }
    QString text = QStringLiteral("雨峰 r·T = %1 分钟在第 %2 块（%3–%4 分钟）")
                       .arg(minutes(tp))
                       .arg(peak + 1)
                       .arg(minutes(grid.edge(peak)), minutes(grid.edge(peak + 1)));
    if (largestIndex == peak)
        text += QStringLiteral("，最大块即此块");
    else
        text +=
            QStringLiteral("，最大块为第 %1 块（%2–%3 分钟），%4雨峰两侧按 r 分配的 Δt 时段 %5–%6 分钟相交")
                .arg(largestIndex + 1)
                .arg(minutes(grid.edge(largestIndex)), minutes(grid.edge(largestIndex + 1)),
                     passed ? QStringLiteral("与") : QStringLiteral("不与"), minutes(from), minutes(to));
    return {text, passed};
}

StormCheck windowCheck(const std::vector<double>& depths, const DepthFunction& H, double r,
                       const BlockGrid& grid, StormMethod method) {
    const LargestWindows largest(depths);
    // The whole storm's depth is the scale even for short windows, as their blocks are differences
    // of much larger values of H and carry the rounding of those.
    const double scale = H(grid.T);
    int exact = 0;
    for (int k = 1; k <= grid.count; ++k) {
        const double D = grid.edge(k);
        const double upper = H(D);
        // Blocks before the deepest window of k blocks. For N = 24 and r = 0.4, k = 4 gives 8, so
        // W must equal H(4Δt); k = 5 gives 7.6, so W need only lie between H(4Δt) and H(5Δt). At k
        // = N the share is 0 and equality is required.
        const double share = r * (grid.count - k);
        const bool aligned =
            method == StormMethod::AlternatingBlocks || std::abs(share - std::round(share)) <= 1e-9;
        const double W = largest.at(k);
        bool passed = false;
        if (aligned)
            passed = near(W, upper, scale);
        else
            passed = W <= upper + StormCheckTolerance * scale &&
                     W >= H(grid.edge(k - 1)) - StormCheckTolerance * scale;
        // The first window that fails ends the check, so longer ones are not reported. %1 stands
        // twice in the text and one argument fills both.
        if (!passed)
            return {QStringLiteral("最大 %1 分钟雨量 %2 mm，H(%1) = %3 mm：不符")
                        .arg(minutes(D), mm(W), mm(upper)),
                    false};
        exact += aligned ? 1 : 0;
    }
    const QString range = QStringLiteral("D = %1…%2 分钟").arg(minutes(grid.dt), minutes(grid.T));
    if (method == StormMethod::AlternatingBlocks)
        return {QStringLiteral("最大 D 分钟雨量等于 H(D)，%1 共 %2 个").arg(range).arg(grid.count), true};
    return {QStringLiteral("最大 D 分钟雨量：%1 共 %2 个，r·(N−k) 为整数的 %3 个等于 H(D)，"
                           "其余介于 H(D−Δt) 与 H(D) 之间（时段边界落在块内）")
                .arg(range)
                .arg(grid.count)
                .arg(exact),
            true};
}

StormCheck negativeCheck(const std::vector<double>& depths) {
    const auto smallest = std::min_element(depths.begin(), depths.end());
    // No tolerance here: zero passes, but the smallest negative depth fails.
    if (*smallest >= 0)
        return {QStringLiteral("没有负值块"), true};
    return {
        QStringLiteral("第 %1 块雨量为负：%2 mm").arg(int(smallest - depths.begin()) + 1).arg(mm(*smallest)),
        false};
}
} // namespace

QList<StormCheck> checkStorm(const std::vector<double>& depths, const DepthFunction& H, double r,
                             const BlockGrid& grid, StormMethod method) {
    return {totalCheck(depths, H(grid.T)), peakCheck(depths, r, grid),
            windowCheck(depths, H, r, grid, method), negativeCheck(depths)};
}
