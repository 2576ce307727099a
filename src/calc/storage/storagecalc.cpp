/*
 * Turns a design storm and the user's choices into tank volumes, one series per return period.
 * storageFault screens the input, and computeStorage throws its message before anything is
 * calculated. For each rain, seriesOf builds the inflow, shaves it to the outflow limit, compares
 * both volume balances and then words the findings on emptying and the 2021 clauses. Failed
 * balances and unmet targets are recorded in the result and do not stop the calculation. The
 * old-edition estimates are added beside the series and feed nothing back into them.
 */
#include "calc/storage/storagecalc.h"

#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/storage/storagelimits.h"
#include "core/error.h"

#include <cmath>

namespace {
// Sums of up to some 20,000 trapezoids stay far inside it.
constexpr double VolumeTolerance = 1e-9;

QString number(double value) {
    return significantText(value, 12);
}

// Prints whole litres, so two volumes can read the same while the check on the unrounded values
// still calls them unequal.
QString m3(double value) {
    return decimalsText(value, 3);
}

// Zero needs its own test because the ranges passed in start at 0. The negated comparison also
// refuses NaN, which value <= 0 would let through.
QString positiveFault(const FieldRange& range, double value) {
    if (!(value > 0))
        return QStringLiteral("%1应大于 0：%2").arg(range.name, number(value));
    return rangeFault(range, value);
}

// Returns the first fault only: every test after the first runs while fault is still empty, so
// their order decides which message the user sees when several values are wrong. Optional values
// are tested only when given.
QString designFault(const StorageDesign& d) {
    const StorageCatchment& c = d.catchment;
    QString fault = positiveFault(
        {QStringLiteral("汇水面积F"), QStringLiteral("hm²"), 0, StorageLimits::MaxAreaHa}, c.areaHa);
    if (fault.isEmpty() && !(c.psi > 0 && c.psi <= 1))
        fault = QStringLiteral("径流系数ψ应大于 0 且不大于 1：%1").arg(number(c.psi));
    if (fault.isEmpty())
        fault = positiveFault(
            {QStringLiteral("集水时间tc"), QStringLiteral("分钟"), 0, StorageLimits::MaxTcMin}, c.tcMin);
    if (fault.isEmpty())
        fault = positiveFault(
            {QStringLiteral("出流限值Q"), QStringLiteral("L/s"), 0, StorageLimits::MaxFlowLs}, d.outflowLs);
    if (fault.isEmpty() && d.emptyFlowLs)
        fault = positiveFault(
            {QStringLiteral("放空流量"), QStringLiteral("L/s"), 0, StorageLimits::MaxFlowLs}, *d.emptyFlowLs);
    if (fault.isEmpty() && d.efficiency && !(*d.efficiency > 0 && *d.efficiency <= 1))
        fault = QStringLiteral("排放效率η应大于 0 且不大于 1：%1").arg(number(*d.efficiency));
    if (fault.isEmpty() && d.efficiency && !d.emptyFlowLs)
        fault = QStringLiteral("排放效率η用于放空时间，还需要放空流量");
    if (fault.isEmpty() && d.targetHours)
        fault = positiveFault(
            {QStringLiteral("放空时间目标"), QStringLiteral("h"), 0, StorageLimits::MaxTargetHours},
            *d.targetHours);
    // Without the flow, emptyingFindings returns before it reads the target, so the target would
    // be dropped without a word.
    if (fault.isEmpty() && d.targetHours && !d.emptyFlowLs)
        fault = QStringLiteral("放空时间目标还需要放空流量");
    if (fault.isEmpty() && d.downstreamLs)
        fault = positiveFault(
            {QStringLiteral("下游管渠排水能力"), QStringLiteral("L/s"), 0, StorageLimits::MaxFlowLs},
            *d.downstreamLs);
    // Zero is accepted as input; checks2021 then reports it as not above 0.3 m.
    if (fault.isEmpty() && d.freeboardM &&
        !(*d.freeboardM >= 0 && *d.freeboardM <= StorageLimits::MaxFreeboardM))
        fault = QStringLiteral("超高应在 0～%1 m 之间：%2")
                    .arg(number(StorageLimits::MaxFreeboardM), number(*d.freeboardM));
    return fault;
}

// 1 mm on 1 hm² is 10 m³, so ψ = 0.6, F = 5 hm² and H = 50 mm expect 10 × 0.6 × 5 × 50 = 1500 m³.
// The tolerance is relative, here 1.5e-6 m³. With a depth of 0 it shrinks to 0, and <= still lets
// 0 equal 0.
StorageCheck volumeCheck(double computed, double expected, const StorageCatchment& c, double H) {
    const bool passed = std::abs(computed - expected) <= VolumeTolerance * expected;
    return {QStringLiteral("进流总量 %1 m³ %2 10·ψ·F·H(T) = 10 × %3 × %4 hm² × %5 mm = %6 m³")
                .arg(m3(computed), passed ? QStringLiteral("等于") : QStringLiteral("不等于"), number(c.psi),
                     number(c.areaHa), decimalsText(H, 4), m3(expected)),
            passed};
}

// The balance can close only because the outflow runs on until the tank has drained; an outflow
// cut at the end of the inflow would leave the stored water uncounted.
StorageCheck outflowCheck(double outflow, double inflow) {
    const bool passed = std::abs(outflow - inflow) <= VolumeTolerance * inflow;
    return {QStringLiteral("出流总量 %1 m³ %2进流总量")
                .arg(m3(outflow), passed ? QStringLiteral("等于") : QStringLiteral("不等于")),
            passed};
}

void emptyingFindings(StorageSeries& series, const StorageDesign& d) {
    if (!d.emptyFlowLs)
        return;
    const double eta = d.efficiency.value_or(1);
    // L/s ÷ 1000 gives m³/s and seconds ÷ 3600 give hours: V = 360 m³ at 50 L/s with η = 0.8 is
    // 360 ÷ 0.04 = 9000 s = 2.5 h. designFault has already refused a flow or η of 0, so the
    // divisor is positive. V is the whole shaved volume, which can exceed the most held at one
    // time.
    const double hours = series.shaving.volumeM3 / (*d.emptyFlowLs / 1000 * eta) / 3600;
    series.emptyingHours = hours;
    QString line =
        QStringLiteral("放空时间 t = V ÷ (Q放空·η) = %1 m³ ÷ (%2 L/s × %3) = %4 h")
            .arg(m3(series.shaving.volumeM3), number(*d.emptyFlowLs),
                 d.efficiency ? number(eta) : QStringLiteral("1（未给η）"), decimalsText(hours, 2));
    if (d.targetHours)
        line += hours <= *d.targetHours
                    ? QStringLiteral("，不大于用户给定目标 %1 h").arg(number(*d.targetHours))
                    : QStringLiteral("，大于用户给定目标 %1 h：不满足").arg(number(*d.targetHours));
    series.findings << line;
}

// Adds findings only; neither comparison changes the series' passed(). The capacity test is
// skipped for pumped emptying or when no downstream capacity is given. A flow equal to the
// capacity meets its clause, while a freeboard of exactly 0.3 m does not.
void checks2021(StorageSeries& series, const StorageDesign& d) {
    if (d.emptyFlowLs && d.emptying == EmptyingMode::Gravity && d.downstreamLs)
        series.findings << (*d.emptyFlowLs <= *d.downstreamLs
                                ? QStringLiteral("重力放空流量 %1 L/s 不超过下游管渠排水能力 %2 L/s"
                                                 "（GB 50014-2021 第5.14.8条第2款）")
                                : QStringLiteral("重力放空流量 %1 L/s 超过下游管渠排水能力 %2 L/s："
                                                 "出水管排水能力不应超过下游管渠排水能力（GB 50014-2021 "
                                                 "第5.14.8条第2款）"))
                               .arg(number(*d.emptyFlowLs), number(*d.downstreamLs));
    if (d.freeboardM)
        series.findings << (*d.freeboardM > 0.3
                                ? QStringLiteral(
                                      "敞开式调蓄设施超高 %1 m 大于 0.3 m（GB 50014-2021 第5.14.7条第2款）")
                                : QStringLiteral("敞开式调蓄设施超高 %1 m 不大于 0.3 m：超高应大于 0.3 m"
                                                 "（GB 50014-2021 第5.14.7条第2款）"))
                               .arg(number(*d.freeboardM));
}

// The steps depend on each other: shavePeak needs the inflow, the checks need both volumes, and
// emptyingFindings reads the shaved volume. The limit must already be known to be positive, as
// shavePeak demands.
StorageSeries seriesOf(const StorageRain& rain, const StorageStorm& storm, const StorageDesign& d) {
    StorageSeries series;
    series.P = rain.P;
    series.totalDepth = rain.totalDepth;
    series.inflow = timeAreaInflow(rain, storm.dt, d.catchment);
    series.shaving = shavePeak(series.inflow, d.outflowLs);
    series.inflowVolumeM3 = hydrographVolumeM3(series.inflow);
    series.expectedVolumeM3 = 10 * d.catchment.psi * d.catchment.areaHa * rain.totalDepth;
    series.checks << volumeCheck(series.inflowVolumeM3, series.expectedVolumeM3, d.catchment, rain.totalDepth)
                  << outflowCheck(series.shaving.outflowVolumeM3, series.inflowVolumeM3);
    const PeakShaving& s = series.shaving;
    if (s.volumeM3 == 0)
        series.findings << QStringLiteral("出流限值 %1 L/s 不小于进流峰值 %2 L/s：不需调蓄，V = 0")
                               .arg(number(d.outflowLs), decimalsText(s.peakInflowLs, 3));
    else if (s.maxStoredM3 < s.volumeM3 * (1 - VolumeTolerance))
        series.findings << QStringLiteral(
                               "进流有多个超过限值的峰，其间池内部分排空：同时最大存水 %1 m³ 小于 V")
                               .arg(m3(s.maxStoredM3));
    emptyingFindings(series, d);
    checks2021(series, d);
    return series;
}

QStringList methodLines(const StorageStorm& storm, const StorageDesign& d) {
    const StorageCatchment& c = d.catchment;
    QStringList lines;
    lines << QStringLiteral(
        "调蓄量按 GB 50014-2021 第5.14.5条第1款：分析设施上下游的流量过程线，经计算确定调蓄量。");
    // All values go into one arg call, which replaces the markers in a single pass, so a percent
    // sign with a digit inside the label is not taken for a marker.
    lines << QStringLiteral("设计暴雨：%1，%2，T = %3 分钟，Δt = %4 分钟，r = %5。")
                 .arg(storm.label, storm.method, number(storm.T), number(storm.dt), number(storm.r));
    lines << QStringLiteral(
                 "进流过程线：时间–面积法，线性时间–面积曲线，Q进(t) = ψ·F × [t − tc, t] 内的平均雨强；"
                 "F = %1 hm²，ψ = %2，tc = %3 分钟，Δt = %4 分钟；1 mm 降雨在 1 hm² 上为 10 m³（1 mm/min 即 "
                 "1000/6 L/s）。")
                 .arg(number(c.areaHa), number(c.psi), number(c.tcMin), number(storm.dt));
    if (!d.catchmentNote.isEmpty())
        lines << QStringLiteral("汇水范围：%1。").arg(d.catchmentNote);
    lines << QStringLiteral("出流：限值 L = %1 L/s（%2）；池空时 Q出 = min(Q进, L)，池内有水时 Q出 = L。"
                            "V = ∫(Q进 − Q出)⁺dt，在分段线性的过程线上精确积分；雨后池内存水按限值 L "
                            "排出（过程线的排空时刻）。")
                 .arg(number(d.outflowLs),
                      d.outflowNote.isEmpty() ? QStringLiteral("用户给定") : d.outflowNote);
    if (d.emptyFlowLs)
        lines << QStringLiteral("放空：%1，放空流量 %2 L/s；放空时间按 V ÷ (Q·η) 计算（排放效率η为用户给定；"
                                "旧规范第4.14.7条的放空时间公式未能核对原文，此处不作条文引用）。")
                     .arg(d.emptying == EmptyingMode::Gravity ? QStringLiteral("重力放空")
                                                              : QStringLiteral("水泵排空"),
                          number(*d.emptyFlowLs));
    // An η outside 0.3 to 0.9 is noted but still used: 0.95 passes designFault and gets this line.
    // The general remark appears for an η inside the range and also when a flow is given without
    // η.
    if (d.efficiency && !(*d.efficiency >= 0.3 && *d.efficiency <= 0.9))
        lines << QStringLiteral("排放效率η = %1 不在旧规范所给 0.3～0.9 之内（%2）。")
                     .arg(number(*d.efficiency), oldEditionLabel(QStringLiteral("4.14.7")));
    else if (d.emptyFlowLs)
        lines << QStringLiteral("排放效率η一般可取 0.3～0.9：%1。")
                     .arg(oldEditionLabel(QStringLiteral("4.14.7")));
    lines << storm.notes;
    return lines;
}
} // namespace

// Covers the volume balances only. A series whose findings report an unmet target or clause still
// passes, and so does one with no checks.
bool StorageSeries::passed() const {
    for (const StorageCheck& check : checks) {
        if (!check.passed)
            return false;
    }
    return true;
}

QString storageFault(const StorageStorm& storm, const StorageDesign& design) {
    if (storm.rains.isEmpty())
        return QStringLiteral("没有设计暴雨");
    if (!(storm.dt > 0))
        return QStringLiteral("时间步长Δt应大于 0");
    if (const QString fault = designFault(design); !fault.isEmpty())
        return fault;
    // The duration comes from the number of rain steps, not from storm.T, and only the first rain
    // is read, so the rains of one storm are expected to have equally many steps. A duration equal
    // to tc is accepted.
    const double T = double(storm.rains.first().depths.size()) * storm.dt;
    if (T < design.catchment.tcMin)
        return QStringLiteral("降雨历时T = %1 分钟短于集水时间tc = %2 分钟：调蓄计算的降雨历时应不短于tc")
            .arg(number(T), number(design.catchment.tcMin));
    // n steps have n + 1 edges, and each edge can bend the inflow twice, at t and at t + tc, which
    // gives 2n + 2 points. A day of 1-minute steps makes 2 × 1440 + 2 = 2882; 29,999 steps are the
    // most accepted.
    if (2 * storm.rains.first().depths.size() + 2 > std::size_t(StorageLimits::MaxStoragePoints))
        return QStringLiteral("过程线点数不应超过 %1").arg(StorageLimits::MaxStoragePoints);
    return {};
}

// The result carries copies of the storm and the design, so the outputs need no other source.
// Series keep the order of the storm's rains.
StorageResult computeStorage(const StorageStorm& storm, const StorageDesign& design) {
    if (const QString fault = storageFault(storm, design); !fault.isEmpty())
        throw Error(fault);
    StorageResult result;
    result.storm = storm;
    result.design = design;
    result.methodLines = methodLines(storm, design);
    for (const StorageRain& rain : storm.rains)
        result.series << seriesOf(rain, storm, design);
    if (design.oldSeparate)
        result.oldEstimates << oldSeparateEstimate(*design.oldSeparate, design.catchment.areaHa,
                                                   design.catchment.psi);
    if (design.oldCombined)
        result.oldEstimates << oldCombinedEstimate(*design.oldCombined);
    if (design.oldThrottle)
        result.oldEstimates << oldThrottleEstimate(*design.oldThrottle);
    return result;
}
