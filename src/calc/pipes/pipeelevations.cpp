/*
 * Works out how deep the water stands in a part-full circular pipe, sets a segment's invert levels
 * from that and from the pipes coming in, and words the warnings. placeElevations fills the result
 * and elevationWarnings only reads it, so it has to run second. Incoming results must be placed
 * before the segment they feed, since their downstream invert and depth ratio are used; work
 * therefore goes from the heads downstream. A level that is not known stays an empty optional,
 * which leaves what depends on it empty and unwarned. Levels are in metres, diameters in
 * millimetres.
 */
#include "calc/pipes/pipeelevations.h"

#include "calc/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
// The central angle at which a part-full circle carries most (d(Q/Qf)/dθ = 0), found numerically.
constexpr double FullestTheta = 5.27810713793379552;

// Q/Qf of the part-full circle at central angle θ: (A/Af)·(R/Rf)^(2/3).
double partFullRatio(double theta) {
    // Written as a negation so that NaN is caught along with zero, which would divide by zero
    // below. At θ = π the area ratio is 0.5 and the radius ratio 1, so a half-full pipe carries
    // half the full flow.
    if (!(theta > 0))
        return 0;
    const double area = (theta - std::sin(theta)) / (2 * Pi);
    const double radius = (theta - std::sin(theta)) / theta;
    return area * std::pow(radius, 2.0 / 3.0);
}

double metres(double diameterMm) {
    return diameterMm / 1000.0;
}

// The level the pipe going on is matched at: its crown (管顶平接) or its water surface (水面平接).
double matchLevel(double invert, double diameterMm, double depthRatio, PipeMatching matching) {
    // An invert of 10.000 with 500 mm and a depth ratio of 0.6 gives 10.500 by crown and 10.300 by
    // water surface.
    return invert + metres(diameterMm) * (matching == PipeMatching::Crown ? 1.0 : depthRatio);
}

QString matchingName(PipeMatching matching) {
    return matching == PipeMatching::Crown ? QStringLiteral("管顶") : QStringLiteral("水面");
}

// The invert the user's minimum cover allows at both ends of a pipe of this size and fall.
std::optional<double> coverLimit(const PipeSegmentResult& result, const PipeDesign& design) {
    if (!design.minCoverM)
        return std::nullopt;
    std::optional<double> limit;
    const double size = metres(result.diameterMm);
    if (result.groundUp)
        limit = *result.groundUp - *design.minCoverM - size;
    if (result.groundDown) {
        // The fall carries the downstream requirement back to the upstream end. With ground 10.0
        // and 9.0, cover 0.7, size 0.3 and fall 0.3, the ends allow 9.0 and 8.3; the lower one,
        // 8.3, satisfies both. An end without a ground level sets no limit.
        const double down = *result.groundDown - *design.minCoverM - size + result.fallM;
        limit = limit ? std::min(*limit, down) : down;
    }
    return limit;
}

// An incoming pipe's outlet set against this segment's inlet: the matched level going on must not lie
// above the one coming in (5.3.1), nor the invert above the incoming invert (practice, not a clause).
void checkJunction(QList<PipeWarning>& warnings, const PipeSegmentResult& result, const PipeSegmentResult& up,
                   const QString& upId, PipeMatching matching) {
    if (!result.invertUp || !up.invertDown)
        return;
    const double level = matchLevel(*result.invertUp, result.diameterMm, result.depthRatio, matching);
    const double upLevel = matchLevel(*up.invertDown, up.diameterMm, up.depthRatio, matching);
    // At most one warning per junction, the clause before the practice. The second case arises
    // when the crowns are level but the pipe narrows: 500 mm at 10.0 into 300 mm at 10.2.
    if (isAbove(level, upLevel))
        warnings.append(
            {PipeField::Invert, QStringLiteral("5.3.1"),
             QStringLiteral("起端%1 %2 高于上游管段 %3 末端%1 %4，应管顶平接或水面平接")
                 .arg(matchingName(matching), decimalsText(level, 3), upId, decimalsText(upLevel, 3))});
    else if (isAbove(*result.invertUp, *up.invertDown))
        warnings.append(
            {PipeField::Invert, QString(),
             QStringLiteral("起端管内底 %1 高于上游管段 %2 末端管内底 %3（连接做法：出流管内底不高于"
                            "进流管内底，不是规范条文）")
                 .arg(decimalsText(*result.invertUp, 3), upId, decimalsText(*up.invertDown, 3))});
}

void checkCover(QList<PipeWarning>& warnings, const std::optional<double>& cover, const QString& end,
                const PipeDesign& design) {
    // Without a known cover or a limit from the user there is nothing to compare, so no warning.
    if (cover && design.minCoverM && isBelow(*cover, *design.minCoverM))
        warnings.append({PipeField::Cover, QStringLiteral("5.3.7"),
                         QStringLiteral("%1管顶覆土 %2 m 小于用户给定的最小覆土 %3 m，应采用结构加强"
                                        "管材或措施")
                             .arg(end, decimalsText(*cover, 3), significantText(*design.minCoverM, 12))});
}

void checkDepth(QList<PipeWarning>& warnings, const std::optional<double>& depth, const QString& end,
                const PipeDesign& design) {
    if (depth && design.maxDepthM && isAbove(*depth, *design.maxDepthM))
        warnings.append({PipeField::Cover, QString(),
                         QStringLiteral("%1埋深 %2 m 大于用户给定的最大埋深 %3 m（用户的限值，不是规范条文）")
                             .arg(end, decimalsText(*depth, 3), significantText(*design.maxDepthM, 12))});
}

std::optional<double> difference(const std::optional<double>& high, const std::optional<double>& low,
                                 double plus = 0) {
    if (!high || !low)
        return std::nullopt;
    return *high - (*low + plus);
}
} // namespace

double flowDepthRatio(double flowRatio) {
    // Also catches NaN, which would otherwise pass for a full pipe below.
    if (!(flowRatio > 0))
        return 0;
    // The ratio rises with θ up to its maximum (1.0757 Qf at h/D = 0.938), then falls back to 1 at full: the
    // lower branch is the uniform depth.
    if (!(flowRatio < partFullRatio(FullestTheta)))
        return 1;
    double low = 0;
    double high = FullestTheta;
    // Bisection on the rising branch: low carries less than the wanted flow, high at least as
    // much. Sixty halvings shrink the interval to the resolution of a double.
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (partFullRatio(mid) < flowRatio ? low : high) = mid;
    }
    // h/D = (1 - cos(θ/2))/2, with θ the middle of the interval, hence the division by 4. A flow
    // ratio of 0.5 gives θ = π and h/D = 0.5.
    return (1 - std::cos((low + high) / 4)) / 2;
}

void placeElevations(PipeSegmentResult& result, const PipeSegmentInput& segment,
                     const QList<IncomingPipe>& upstream, const PipeDesign& design) {
    result.groundUp = segment.groundUp;
    result.groundDown = segment.groundDown;
    // Slope, diameter and fullness must already be set in the result. A missing length counts as
    // zero fall.
    result.fallM = result.slope * segment.lengthM.value_or(0);
    result.depthRatio = flowDepthRatio(result.fullness);

    // An entered invert is taken as it is, without matching or cover limit; elevationWarnings
    // reports what it violates.
    if (segment.invertUp) {
        result.invertUp = segment.invertUp;
    } else if (!upstream.isEmpty()) {
        std::optional<double> level;
        for (const IncomingPipe& incoming : upstream) {
            const PipeSegmentResult* up = incoming.result;
            // An incoming pipe without a downstream invert has no say. If none has one, this
            // invert stays empty too and does not fall back on the cover limit.
            if (!up->invertDown)
                continue;
            // The incoming matched level less this pipe's own height to the same point. By crown,
            // 400 mm at 10.0 into 600 mm gives 10.4 - 0.6 = 9.8.
            const double matched =
                matchLevel(*up->invertDown, up->diameterMm, up->depthRatio, design.matching) -
                metres(result.diameterMm) *
                    (design.matching == PipeMatching::Crown ? 1.0 : result.depthRatio);
            // Into 300 mm the same pipe would give 10.1, above the incoming invert, so 10.0 is
            // used.
            const double lowest = std::min(matched, *up->invertDown);
            // The lowest demand governs, so the rule holds for every incoming pipe considered.
            level = level ? std::min(*level, lowest) : lowest;
        }
        if (level) {
            const std::optional<double> limit = coverLimit(result, design);
            // A level of 10.0 with a limit of 9.6 is lowered to 9.6 and dropM becomes 0.4. A limit
            // that is higher never raises the pipe.
            if (limit && isBelow(*limit, *level)) {
                result.dropM = *level - *limit;
                level = limit;
            }
        }
        result.invertUp = level;
    } else {
        // A head starts as shallow as the cover allows; without a minimum cover or a ground level
        // it has no invert.
        result.invertUp = coverLimit(result, design);
    }
    if (segment.invertDown)
        result.invertDown = segment.invertDown;
    else if (result.invertUp)
        result.invertDown = *result.invertUp - result.fallM;

    const double size = metres(result.diameterMm);
    // Cover is measured to the crown, depth to the invert: ground 12.0, invert 10.0 and 500 mm
    // give 1.5 and 2.0.
    result.coverUp = difference(result.groundUp, result.invertUp, size);
    result.coverDown = difference(result.groundDown, result.invertDown, size);
    result.depthUp = difference(result.groundUp, result.invertUp);
    result.depthDown = difference(result.groundDown, result.invertDown);
}

QList<PipeWarning> elevationWarnings(const PipeSegmentResult& result, const PipeSegmentInput& segment,
                                     const QList<IncomingPipe>& upstream, const PipeDesign& design) {
    QList<PipeWarning> warnings;
    // Both inverts and a slope entered: the slope's disagreement with the inverts is warned of already.
    const bool entered = segment.invertUp && segment.invertDown && segment.slope;
    if (result.invertUp && result.invertDown && isAbove(*result.invertDown, *result.invertUp) && !entered)
        warnings.append({PipeField::Invert, QString(),
                         QStringLiteral("下游管内底 %1 高于上游管内底 %2，管段逆坡（几何校核，不是规范条文）")
                             .arg(decimalsText(*result.invertDown, 3), decimalsText(*result.invertUp, 3))});
    checkCover(warnings, result.coverUp, QStringLiteral("上游端"), design);
    checkCover(warnings, result.coverDown, QStringLiteral("下游端"), design);
    checkDepth(warnings, result.depthUp, QStringLiteral("上游端"), design);
    checkDepth(warnings, result.depthDown, QStringLiteral("下游端"), design);
    // Inverts carried down by placeElevations already keep to these rules, so this mainly concerns
    // entered ones.
    for (const IncomingPipe& incoming : upstream)
        checkJunction(warnings, result, *incoming.result, incoming.id, design.matching);
    return warnings;
}
