/*
 * Works out three tank volumes by the old edition's formulas and writes each one out with the
 * user's numbers. The estimates follow one path: require refuses values outside the limits, a bare
 * formula function gives the volume, and the label, formula text and notes are built around it.
 * The bare functions check nothing, so a caller using them directly must keep the divisors above
 * zero.
 */
#include "calc/storage/oldestimates.h"

#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/storage/storagelimits.h"
#include "core/error.h"

#include <cmath>

namespace {
QString number(double value) {
    return significantText(value, 12);
}

// With positive left true, 0 is refused even though the ranges start at 0; false lets it through
// for n₀ and b, where it has a meaning. The negated comparison also catches NaN.
void require(const FieldRange& range, double value, bool positive = true) {
    if (positive && !(value > 0))
        throw Error(QStringLiteral("%1应大于 0：%2").arg(range.name, number(value)));
    // An empty text from rangeFault means the value is in range; other text becomes the message
    // thrown.
    if (const QString fault = rangeFault(range, value); !fault.isEmpty())
        throw Error(fault);
}

// A value outside the range the old edition gives, as a labelled note; the value is still the user's.
void noteRange(QStringList& notes, const QString& name, double value, double low, double high,
               const QString& unit, const QString& clause) {
    // Both bounds count as inside: β = 1.1 gives no note.
    if (value >= low && value <= high)
        return;
    notes << QStringLiteral("%1 = %2%3 不在旧规范所给 %4～%5%3 之内（%6）")
                 .arg(name, number(value), unit, number(low), number(high), oldEditionLabel(clause));
}

// Rounds the printed text only; estimate.volumeM3 keeps the full value.
QString volumeText(double value) {
    return decimalsText(value, 1);
}
} // namespace

QString oldEditionLabel(const QString& clause) {
    return QStringLiteral(
               "GB 50014-2006（2016年版）第%1条，旧规范；现行标准为 GB 50014-2021 第5.14节与 GB 51174")
        .arg(clause);
}

// The 10 turns mm over hm² into m³: 6 mm on 2 hm² with psi 0.5 and safety 1.2 gives 72 m³.
double oldSeparateVolume(double depthMm, double areaHa, double psi, double safety) {
    return 10 * depthMm * areaHa * psi * safety;
}

double oldCombinedVolume(const OldCombinedInputs& in) {
    return 3600 * in.fillHours * (in.n - in.n0) * in.dryFlowM3s * in.safety;
}

double oldThrottleVolume(const OldThrottleInputs& in) {
    // n and durationMin are divisors here, so neither may be 0; b = 0 merely removes the middle
    // term.
    const double slope = 0.65 / std::pow(in.n, 1.2) + in.b / in.durationMin * 0.5 / (in.n + 0.2) + 1.10;
    // Below α = 0.7 the logarithm is negative, so the leading minus makes the slope term add
    // volume. At α = 0.7 and n = 1 only 0.215 is left, and 10 m³/min over 20 min gives 43 m³.
    const double factor = -slope * std::log10(in.alpha + 0.3) + 0.215 / std::pow(in.n, 0.15);
    return factor * in.upstreamM3min * in.durationMin;
}

OldEstimate oldSeparateEstimate(const OldSeparateInputs& in, double areaHa, double psi) {
    const QString clause = QStringLiteral("4.14.4A");
    // Only D and β are checked here; areaHa and psi enter the formula as the caller passes them.
    require({QStringLiteral("调蓄量D"), QStringLiteral("mm"), 0, StorageLimits::MaxDepthMm}, in.depthMm);
    require({QStringLiteral("安全系数β"), {}, 0, StorageLimits::MaxSafetyFactor}, in.safety);
    OldEstimate estimate;
    estimate.name = QStringLiteral("分流制径流污染控制调蓄池有效容积");
    estimate.label = oldEditionLabel(clause);
    estimate.volumeM3 = oldSeparateVolume(in.depthMm, areaHa, psi, in.safety);
    estimate.formula = QStringLiteral("V = 10·D·F·Ψ·β = 10 × %1 mm × %2 hm² × %3 × %4 = %5 m³")
                           .arg(number(in.depthMm), number(areaHa), number(psi), number(in.safety),
                                volumeText(estimate.volumeM3));
    // The notes come after the volume and do not alter it: a D of 3 mm is still used as given, and
    // the note says it lies outside 4 to 8 mm.
    noteRange(estimate.notes, QStringLiteral("D"), in.depthMm, 4, 8, QStringLiteral(" mm"), clause);
    noteRange(estimate.notes, QStringLiteral("β"), in.safety, 1.1, 1.5, {}, clause);
    return estimate;
}

OldEstimate oldCombinedEstimate(const OldCombinedInputs& in) {
    const QString clause = QStringLiteral("4.14.4");
    require({QStringLiteral("进水时间tᵢ"), QStringLiteral("h"), 0, StorageLimits::MaxFillHours},
            in.fillHours);
    require({QStringLiteral("截流倍数n"), {}, 0, StorageLimits::MaxInterceptionRatio}, in.n);
    // An n₀ of 0 is accepted, so the whole of n then counts in the difference.
    require({QStringLiteral("原截流倍数n₀"), {}, 0, StorageLimits::MaxInterceptionRatio}, in.n0, false);
    require({QStringLiteral("旱流污水量Q_dr"), QStringLiteral("m³/s"), 0, StorageLimits::MaxDryFlowM3s},
            in.dryFlowM3s);
    require({QStringLiteral("安全系数β"), {}, 0, StorageLimits::MaxSafetyFactor}, in.safety);
    // Equal ratios would give a volume of 0 and a smaller n a negative one, so n must be strictly
    // greater.
    if (!(in.n > in.n0))
        throw Error(QStringLiteral("建成后截流倍数n应大于原截流倍数n₀：n = %1，n₀ = %2")
                        .arg(number(in.n), number(in.n0)));
    OldEstimate estimate;
    estimate.name = QStringLiteral("合流制径流污染控制调蓄池有效容积");
    estimate.label = oldEditionLabel(clause);
    estimate.volumeM3 = oldCombinedVolume(in);
    estimate.formula =
        QStringLiteral("V = 3600·tᵢ·(n − n₀)·Q_dr·β = 3600 × %1 h × (%2 − %3) × %4 m³/s × %5 = %6 m³")
            .arg(number(in.fillHours), number(in.n), number(in.n0), number(in.dryFlowM3s), number(in.safety),
                 volumeText(estimate.volumeM3));
    noteRange(estimate.notes, QStringLiteral("tᵢ"), in.fillHours, 0.5, 1, QStringLiteral(" h"), clause);
    noteRange(estimate.notes, QStringLiteral("β"), in.safety, 1.1, 1.5, {}, clause);
    return estimate;
}

OldEstimate oldThrottleEstimate(const OldThrottleInputs& in) {
    const QString clause = QStringLiteral("4.14.5");
    require({QStringLiteral("脱过系数α"), {}, 0, 1}, in.alpha);
    // b may be 0, which covers the storm formula q = A/t^n named in the notes below.
    require({QStringLiteral("暴雨强度公式参数b"), {}, 0, StorageLimits::MaxFormulaB}, in.b, false);
    require({QStringLiteral("暴雨强度公式参数n"), {}, 0, StorageLimits::MaxFormulaN}, in.n);
    require({QStringLiteral("上游设计流量Qᵢ"), QStringLiteral("m³/min"), 0, StorageLimits::MaxUpstreamM3min},
            in.upstreamM3min);
    // This has to pass before oldThrottleVolume runs, because b is divided by the duration there.
    require({QStringLiteral("降雨历时t"), QStringLiteral("分钟"), 0, StorageLimits::MaxDurationMin},
            in.durationMin);
    OldEstimate estimate;
    estimate.name = QStringLiteral("削减排水管道洪峰流量的调蓄池有效容积（脱过系数法）");
    estimate.label = oldEditionLabel(clause);
    estimate.volumeM3 = oldThrottleVolume(in);
    estimate.formula =
        QStringLiteral("V = [−(0.65/n^1.2 + (b/t)·0.5/(n+0.2) + 1.10)·lg(α+0.3) + 0.215/n^0.15]·Qᵢ·t，"
                       "α = %1，b = %2，n = %3，Qᵢ = %4 m³/min，t = %5 min：V = %6 m³")
            .arg(number(in.alpha), number(in.b), number(in.n), number(in.upstreamM3min),
                 number(in.durationMin), volumeText(estimate.volumeM3));
    // Both notes are added whatever the inputs are, unlike the range notes of the other two
    // estimates.
    estimate.notes
        << QStringLiteral("适用于 q = A/(t+b)^n、q = A/t^n、q = A/(t+b) 三种暴雨强度公式；"
                          "Qᵢ 以 m³/min 计、t 以 min 计（%1）")
               .arg(oldEditionLabel(clause))
        << QStringLiteral(
               "公式的正负号与括号按《给水排水设计手册》第三版第5册§1.6 式(1-24)及其例1-7、例1-9"
               "的算得值确定（所据手册文本中此式的正负号与括号不可辨认；非现行标准，亦非 GB 51174）");
    return estimate;
}
