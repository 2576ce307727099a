/*
 * Turns the rule on shrinking sizes into a floor for sizing and a test for diameters given by
 * hand. Both take their limit from twoGradesLess, so they agree on how far a steeper segment may
 * shrink; this needs the series in ascending order.
 */
#include "calc/pipes/pipesizing.h"

#include "calc/pipes/pipewarnings.h"

#include <algorithm>

namespace {
// Position of the largest size of the series not above the diameter; -1 below the series.
qsizetype gradeOf(const QList<double>& seriesMm, double diameterMm) {
    qsizetype grade = -1;
    for (qsizetype i = 0; i < seriesMm.size(); ++i) {
        if (isAtLeast(diameterMm, seriesMm[i]))
            grade = i;
    }
    return grade;
}

double twoGradesLess(const QList<double>& seriesMm, double diameterMm) {
    const qsizetype grade = gradeOf(seriesMm, diameterMm);
    if (grade < 0)
        return diameterMm;
    // With sizes 300, 400, 500 and 600, a 600 pipe has index 3 and may shrink to 400; a 400 pipe
    // stops at 300, as the index is held at 0.
    return seriesMm[std::max<qsizetype>(grade - 2, 0)];
}
} // namespace

bool isAtLeast(double value, double limit) {
    return !isBelow(value, limit);
}

double smallestAllowedMm(const QList<double>& seriesMm, const std::optional<UpstreamPipe>& upstream,
                         double slope, double minDiameterMm) {
    if (!upstream)
        return minDiameterMm;
    const double rule = isAbove(slope, upstream->slope) ? twoGradesLess(seriesMm, upstream->diameterMm)
                                                        : upstream->diameterMm;
    return std::max(rule, minDiameterMm);
}

bool reductionAllowed(const QList<double>& seriesMm, const UpstreamPipe& upstream, double diameterMm,
                      double slope, double minDiameterMm) {
    // A diameter that does not shrink passes whatever the slope or the minimum.
    if (isAtLeast(diameterMm, upstream.diameterMm))
        return true;
    return isAbove(slope, upstream.slope) &&
           isAtLeast(diameterMm, twoGradesLess(seriesMm, upstream.diameterMm)) &&
           isAtLeast(diameterMm, minDiameterMm);
}
