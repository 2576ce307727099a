/*
 * Checks the user's SWMM settings and puts them into words. pipeSwmmModel calls the check first
 * and throws its text as an Error, so the values it copies into the model have passed; at the end
 * it appends the wording to the model's title. Both halves look only at the infiltration method
 * chosen, and at the outfall stage only when the outfall is fixed.
 */
#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipelimits.h"
#include "calc/pipes/pipeswmm.h"

#include <cmath>

namespace {
// Empty when the value lies in the range, else the setting's name, its range and the value; an open low end
// (a width or a roughness of 0) has its own words.
QString within(double value, const QString& name, double low, double high, const QString& unit,
               bool lowOpen = false) {
    if (!lowOpen)
        return rangeFault({name, unit, low, high}, value);
    // NaN fails this comparison too and so ends in the fault text.
    if (value > low && value <= high)
        return {};
    // One arg call fills every placeholder in a single pass, so a unit of "%" is not taken for
    // part of a placeholder.
    return QStringLiteral("%1应大于 %2 且不大于 %3%4：%5")
        .arg(name, shortestText(low), shortestText(high), unit.isEmpty() ? QString() : u' ' + unit,
             shortestText(value));
}

// The arguments are all evaluated before the call, so the list order decides only which fault the
// user sees first.
QString firstFault(std::initializer_list<QString> faults) {
    for (const QString& fault : faults) {
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

QString routingName(SwmmRouting routing) {
    return routing == SwmmRouting::DynamicWave ? QStringLiteral("动力波 DYNWAVE")
                                               : QStringLiteral("运动波 KINWAVE");
}
} // namespace

QString pipeSwmmSettingsFault(const PipeSwmmSettings& s, double rainIntervalMin) {
    using namespace SwmmLimits;
    // Above the wet step SWMM shortens the routing step itself, with a warning; refused here instead.
    const double maxStep = std::min(MaxRoutingStepS, pipeSwmmWetStepMin(rainIntervalMin) * 60);
    // The stage may lie below zero, so its absolute value is tested, which makes the range
    // symmetric. For 5-minute rain the wet step is 1 min, so maxStep is 60 s or MaxRoutingStepS,
    // whichever is less.
    const QString fault = firstFault({
        within(s.routingStepS, QStringLiteral("演算步长（不大于湿期步长）"), MinRoutingStepS, maxStep,
               QStringLiteral("s")),
        within(s.afterRainMin, QStringLiteral("降雨后续算时长"), 0, MaxAfterRainMin, QStringLiteral("min")),
        s.fixedOutfall ? within(std::abs(s.outfallStage), QStringLiteral("出水口固定水位的绝对值"), 0,
                                PipeLimits::MaxElevationM, QStringLiteral("m"))
                       : QString(),
        within(s.imperviousPercent, QStringLiteral("不透水面积比例"), 0, 100, QStringLiteral("%")),
        within(s.flowLengthM, QStringLiteral("漫流长度"), 0, MaxFlowLengthM, QStringLiteral("m"), true),
        within(s.slopePercent, QStringLiteral("地面坡度"), 0, MaxSlopePercent, QStringLiteral("%"), true),
        within(s.nImpervious, QStringLiteral("不透水面曼宁系数"), 0, MaxRoughness, {}, true),
        within(s.nPervious, QStringLiteral("透水面曼宁系数"), 0, MaxRoughness, {}, true),
        within(s.storageImperviousMm, QStringLiteral("不透水面洼蓄深"), 0, MaxStorageMm,
               QStringLiteral("mm")),
        within(s.storagePerviousMm, QStringLiteral("透水面洼蓄深"), 0, MaxStorageMm, QStringLiteral("mm")),
        within(s.zeroImperviousPercent, QStringLiteral("无洼蓄不透水面比例"), 0, 100, QStringLiteral("%")),
    });
    if (!fault.isEmpty())
        return fault;
    // The small tolerance absorbs rounding in the product with 60: a third of a minute passes as
    // 20 s, while 0.01 min, which is 0.6 s, is refused.
    if (std::abs(s.afterRainMin * 60 - std::round(s.afterRainMin * 60)) > 1e-6)
        return QStringLiteral("降雨后续算时长应为整秒：%1 min").arg(shortestText(s.afterRainMin));
    if (s.infiltration == SwmmInfiltrationMethod::Horton) {
        const auto& h = s.horton;
        // The maximum rate is the upper limit of the minimum rate, so it has to be listed first:
        // with a maximum of -5 the user is told about that value, not about a minimum outside 0 to
        // -5.
        const QString horton = firstFault({
            within(h[0], QStringLiteral("Horton 最大下渗率"), 0, MaxRateMmH, QStringLiteral("mm/h"), true),
            within(h[1], QStringLiteral("Horton 最小下渗率（不大于最大下渗率）"), 0, h[0],
                   QStringLiteral("mm/h")),
            within(h[2], QStringLiteral("Horton 衰减系数"), 0, MaxDecayPerH, QStringLiteral("1/h")),
            within(h[3], QStringLiteral("Horton 干燥时间"), 0, MaxDryDays, QStringLiteral("d"), true),
            within(h[4], QStringLiteral("Horton 最大下渗量（0 为不限）"), 0, MaxStorageMm * 10,
                   QStringLiteral("mm")),
        });
        return horton;
    }
    const auto& g = s.greenAmpt;
    // Conductivity must be above zero, while suction head and initial deficit may be zero; the
    // deficit is a fraction up to 1, not a percentage.
    return firstFault({
        within(g[0], QStringLiteral("Green-Ampt 吸力水头"), 0, MaxSuctionMm, QStringLiteral("mm")),
        within(g[1], QStringLiteral("Green-Ampt 饱和导水率"), 0, MaxRateMmH, QStringLiteral("mm/h"), true),
        within(g[2], QStringLiteral("Green-Ampt 初始缺水率"), 0, 1, {}),
    });
}

// Nothing is checked here, so values that pipeSwmmSettingsFault would refuse are worded just the
// same. The order of the array elements must match the one the fault check and the struct use.
QStringList pipeSwmmSettingsLines(const PipeSwmmSettings& s) {
    QStringList lines;
    lines << QStringLiteral("SWMM 参数均为用户的选择（未改动者为程序初值，不是规范值，须按实际地面确定）：");
    lines << QStringLiteral("子汇水区：不透水面积 %1 %，特征宽度 = 面积 / 漫流长度 %2 m，地面坡度 %3 %")
                 .arg(shortestText(s.imperviousPercent), shortestText(s.flowLengthM),
                      shortestText(s.slopePercent));
    lines << QStringLiteral("曼宁系数 不透水面 %1、透水面 %2；洼蓄深 不透水面 %3 mm、透水面 %4 mm；"
                            "无洼蓄不透水面 %5 %")
                 .arg(shortestText(s.nImpervious), shortestText(s.nPervious),
                      shortestText(s.storageImperviousMm), shortestText(s.storagePerviousMm),
                      shortestText(s.zeroImperviousPercent));
    if (s.infiltration == SwmmInfiltrationMethod::Horton)
        lines << QStringLiteral("下渗 Horton：最大 %1 mm/h，最小 %2 mm/h，衰减 %3 1/h，干燥 %4 d，"
                                "最大下渗量 %5 mm（0 为不限）")
                     .arg(shortestText(s.horton[0]), shortestText(s.horton[1]), shortestText(s.horton[2]),
                          shortestText(s.horton[3]), shortestText(s.horton[4]));
    else
        lines << QStringLiteral("下渗 Green-Ampt：吸力水头 %1 mm，饱和导水率 %2 mm/h，初始缺水率 %3")
                     .arg(shortestText(s.greenAmpt[0]), shortestText(s.greenAmpt[1]),
                          shortestText(s.greenAmpt[2]));
    // The stage is worded only for a fixed outfall, since it has no effect on a free one.
    lines << QStringLiteral("演算：%1，演算步长 %2 s；降雨后续算 %3 min；出水口 %4")
                 .arg(routingName(s.routing), shortestText(s.routingStepS), shortestText(s.afterRainMin),
                      s.fixedOutfall ? QStringLiteral("固定水位 %1 m").arg(shortestText(s.outfallStage))
                                     : QStringLiteral("自由出流 FREE"));
    return lines;
}
