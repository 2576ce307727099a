/*
 * Turns the computed values of one pipe segment into a list of warnings; nothing here stops the
 * calculation. segmentWarnings compares the values with the design's limits one after another and
 * appends what does not hold, handing the slope-against-inverts and cover checks to helpers that
 * write to the same list. Limits are compared through isAbove and isBelow, which leave a small
 * tolerance, so a value typed exactly at a limit passes. invertSlope serves the slope comparison
 * here and also supplies the slope in the worksheet when none is entered. No state is kept between
 * calls, so segments can be checked in any order.
 */
#include "calc/pipes/pipewarnings.h"

#include "calc/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {
// Table 5.2.3 by material, pipes only. Plastic ends at 0.011, the commentary's value where the table says
// 0.010; metal spans steel (0.012) and cement-lined ductile iron (0.011~0.012); other spans asbestos cement
// (0.012) and concrete (0.013~0.014).
struct RoughnessRange {
    double low;
    double high;
    QString name;
};

// Other leaves the switch and shares the final return, so a material without a case of its own
// gets the concrete range instead of no range.
RoughnessRange roughnessRange(PipeMaterial material) {
    switch (material) {
    case PipeMaterial::Plastic:
        return {0.009, 0.011, QStringLiteral("塑料管")};
    case PipeMaterial::Metal:
        return {0.011, 0.012, QStringLiteral("金属管")};
    case PipeMaterial::Other:
        break;
    }
    return {0.012, 0.014, QStringLiteral("混凝土等其他管")};
}

// Called once for each end of the pipe, with end as the label that opens the message. It stays
// silent without a cover, and also without a location, because the carriageway and the footway
// have different minimums and there would be nothing to choose between them.
void checkCover(QList<PipeWarning>& warnings, const std::optional<double>& cover, const QString& end,
                const PipeSegmentInput& segment, const PipeDesign& design) {
    // The user's own minimum, when given, is checked with the elevations instead.
    if (!cover || segment.location == PipeLocation::Unspecified || design.minCoverM)
        return;
    const bool road = segment.location == PipeLocation::Carriageway;
    const double minimum = road ? design.minCoverCarriageway : design.minCoverFootway;
    if (isBelow(*cover, minimum))
        warnings.append({PipeField::Cover, QStringLiteral("5.3.7"),
                         QStringLiteral("%1管顶覆土 %2 m 小于%3下的 %4 m，应采用结构加强管材或措施")
                             .arg(end, decimalsText(*cover, 3),
                                  road ? QStringLiteral("车行道") : QStringLiteral("人行道"),
                                  significantText(minimum, 12))});
}

// An entered slope the inverts contradict: the entered one is used, the difference shown. The tolerance
// is the program's own (no clause sets one), large enough for inverts rounded to the centimetre.
void checkSlopeAgainstInverts(QList<PipeWarning>& warnings, const PipeSegmentInput& segment) {
    const std::optional<double> fromInverts = invertSlope(segment);
    // Without an entered slope the inverts' slope is the one calculated with, so there is nothing
    // to contradict.
    if (!segment.slope || !fromInverts)
        return;
    // One percent of the entered slope, but at least 0.0001; the two meet at a slope of 0.01. A
    // slope of 0.003 gives 0.00003, so 0.0001 applies, while 0.02 gives 0.0002.
    const double tolerance = std::max(0.0001, 0.01 * std::abs(*segment.slope));
    if (!(std::abs(*fromInverts - *segment.slope) > tolerance))
        return;
    // The clause stays empty, so fullText adds no citation to this warning.
    warnings.append({PipeField::Slope, QString(),
                     QStringLiteral("输入坡度 %1 与两端管内底标高算得的坡度 %2 不符（相差超过输入坡度的 1% "
                                    "与 0.0001 中的较大者），计算用输入坡度")
                         .arg(significantText(*segment.slope, 12), significantText(*fromInverts, 3))});
}
} // namespace

std::optional<double> invertSlope(const PipeSegmentInput& segment) {
    // The negated comparison turns away a NaN length as well as zero and negative ones, so the
    // division below has a positive divisor.
    if (!segment.invertUp || !segment.invertDown || !segment.lengthM || !(*segment.lengthM > 0))
        return std::nullopt;
    // Positive when the pipe falls downstream: 10.30 and 10.00 over 100 m give 0.003. A downstream
    // invert above the upstream one gives a negative slope, which is returned as it is.
    return (*segment.invertUp - *segment.invertDown) / *segment.lengthM;
}

// The tolerance is relative for limits above 1 and absolute below: 1e-9 for a limit of 0.75, 2e-6
// for a limit of 2000. A NaN value is neither above nor below.
bool isAbove(double value, double limit) {
    return value - limit > 1e-9 * std::max(1.0, std::abs(limit));
}

bool isBelow(double value, double limit) {
    return limit - value > 1e-9 * std::max(1.0, std::abs(limit));
}

// The order of the checks is the order of the returned list, to which the worksheet adds its own
// warnings at both ends. The checks do not exclude each other, so one field can be marked twice,
// as when a slope is under its minimum and also disagrees with the inverts.
QList<PipeWarning> segmentWarnings(const PipeSegmentInput& segment, const PipeCheckValues& values,
                                   const PipeDesign& design) {
    QList<PipeWarning> warnings;
    if (isAbove(values.areaHa, design.maxAreaHa))
        warnings.append({PipeField::Area, QStringLiteral("4.1.7"),
                         QStringLiteral("累计汇水面积 %1 ha 大于 %2 ha（2 km²），")
                                 .arg(decimalsText(values.areaHa, 4), significantText(design.maxAreaHa, 12)) +
                             DesignCode::rationalAreaAdvice()});
    if (isAbove(values.psi, design.maxPsi))
        warnings.append({PipeField::Psi, QStringLiteral("4.1.8"),
                         QStringLiteral("综合径流系数 %1 高于 %2，")
                                 .arg(decimalsText(values.psi, 3), significantText(design.maxPsi, 12)) +
                             DesignCode::psiAdvice()});
    // Only a head segment is checked, since further down the duration normally comes from the
    // pipes above.
    if (values.isHead && segment.t1Min &&
        (isBelow(*segment.t1Min, design.t1LowMin) || isAbove(*segment.t1Min, design.t1HighMin)))
        warnings.append({PipeField::T1, QStringLiteral("4.1.11"),
                         QStringLiteral("地面集水时间 t1=%1 min 不在宜采用的 %2~%3 min 内")
                             .arg(significantText(*segment.t1Min, 12), significantText(design.t1LowMin, 12),
                                  significantText(design.t1HighMin, 12))});
    const RoughnessRange range = roughnessRange(segment.material);
    if (segment.n && (isBelow(*segment.n, range.low) || isAbove(*segment.n, range.high)))
        warnings.append({PipeField::N, QStringLiteral("5.2.3"),
                         QStringLiteral("粗糙系数 n=%1 不在%2的 %3~%4 内")
                             .arg(significantText(*segment.n, 12), range.name, significantText(range.low, 12),
                                  significantText(range.high, 12))});
    const bool plastic = segment.material == PipeMaterial::Plastic;
    const double minSlope = plastic ? design.minSlopePlastic : design.minSlopeOther;
    // Table 5.2.10 pairs the minimum slope with the minimum diameter, not with every size.
    if (!isAbove(values.diameterMm, design.minDiameterMm) && isBelow(values.slope, minSlope))
        warnings.append({PipeField::Slope, QStringLiteral("5.2.10"),
                         QStringLiteral("坡度 %1 小于%2雨水管最小管径的相应最小设计坡度 %3")
                             .arg(significantText(values.slope, 12),
                                  plastic ? QStringLiteral("塑料") : QStringLiteral("其他"),
                                  significantText(minSlope, 12))});
    // Placed beside the minimum slope check so that the warnings on the slope stay together.
    checkSlopeAgainstInverts(warnings, segment);
    if (isBelow(values.diameterMm, design.minDiameterMm))
        warnings.append(
            {PipeField::Diameter, QStringLiteral("5.2.10"),
             QStringLiteral("管径 %1 mm 小于雨水管的最小管径 %2 mm")
                 .arg(significantText(values.diameterMm, 12), significantText(design.minDiameterMm, 12))});
    if (isBelow(values.velocity, design.minVelocity))
        warnings.append(
            {PipeField::Velocity, QStringLiteral("5.2.7"),
             QStringLiteral("满流流速 %1 m/s 小于 %2 m/s，应增设防淤积或清淤措施")
                 .arg(decimalsText(values.velocity, 3), significantText(design.minVelocity, 12))});
    const bool metal = segment.material == PipeMaterial::Metal;
    const double maxVelocity = metal ? design.maxVelocityMetal : design.maxVelocityOther;
    if (isAbove(values.velocity, maxVelocity))
        warnings.append({PipeField::Velocity, QStringLiteral("5.2.5"),
                         QStringLiteral("流速 %1 m/s 大于%2管道的最大设计流速 %3 m/s")
                             .arg(decimalsText(values.velocity, 3),
                                  metal ? QStringLiteral("金属") : QStringLiteral("非金属"),
                                  significantText(maxVelocity, 12))});
    // When the series is exhausted the flow exceeds the capacity too, but the worksheet appends a
    // warning of its own for that, and this one would say it twice. A fullness of exactly 1
    // passes.
    if (!values.seriesExhausted && isAbove(values.fullness, 1.0))
        warnings.append({PipeField::Fullness, QStringLiteral("5.2.4"),
                         QStringLiteral("设计流量大于满流能力（充满度 %1），雨水管道应按满流计算")
                             .arg(decimalsText(values.fullness, 3))});
    checkCover(warnings, values.coverUp, QStringLiteral("上游端"), segment, design);
    checkCover(warnings, values.coverDown, QStringLiteral("下游端"), segment, design);
    return warnings;
}
