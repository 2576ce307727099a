/*
 * Calculates a storm sewer network by the rational method, one segment at a time from the heads
 * down to the outlets. computePipeWorksheet first checks the design, then builds a WorksheetRun,
 * whose constructor works out the network and whose run fills the sheet. Each segment draws its
 * area, runoff coefficient and duration from the finished results of the pipes directly above it,
 * so the network's order must be followed. Input that cannot be calculated with throws an Error
 * and ends the run, while a check that does not hold becomes a warning on its segment. The main
 * path is picked last, when every result is there.
 */
#include "calc/pipes/pipeworksheet.h"

#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipeelevations.h"
#include "calc/pipes/pipeflowrules.h"
#include "calc/pipes/pipehydraulics.h"
#include "calc/pipes/pipelimits.h"
#include "calc/pipes/pipenetwork.h"
#include "calc/pipes/pipeprofile.h"
#include "calc/pipes/pipesizing.h"
#include "core/error.h"

#include <algorithm>

namespace {
struct OwnCatchment {
    double areaHa = 0;
    double psi = 0;
};

// ψ of the surfaces weighted by their areas (4.1.8-2), or the ψ given; no own area carries none.
OwnCatchment ownCatchment(const PipeSegmentInput& segment) {
    if (segment.surfaces.isEmpty())
        return {segment.areaHa.value_or(0), segment.psi.value_or(0)};
    // For 1 ha at 0.9 and 3 ha at 0.5 the weighted sum is 0.9 + 1.5 = 2.4 over 4 ha, which gives
    // 0.6.
    double area = 0;
    double weighted = 0;
    for (const SurfaceShare& surface : segment.surfaces) {
        area += surface.areaHa;
        weighted += surface.psi * surface.areaHa;
    }
    // An area entered beside the surfaces must equal their sum. The two tolerant comparisons
    // together mean "not equal", so the rounding left by adding decimals is not reported as a
    // difference.
    if (segment.areaHa && (isAbove(*segment.areaHa, area) || isBelow(*segment.areaHa, area)))
        throw Error(QStringLiteral("管段 %1 的汇水面积 %2 ha 与各地面面积之和 %3 ha 不等")
                        .arg(segment.id, significantText(*segment.areaHa, 12), significantText(area, 12)));
    return {area, weighted / area};
}

// The entered slope wins over the inverts' (a disagreement is warned of).
double segmentSlope(const PipeSegmentInput& segment) {
    // The second branch has no fallback: a segment without a slope must bring both inverts and a
    // length above zero.
    return segment.slope ? *segment.slope : *invertSlope(segment);
}

// Good for one run, because run appends to m_sheet. The segments, the design and the intensity
// source are held by reference and must outlive the object. A position of -1 marks a segment not
// computed yet.
class WorksheetRun {
public:
    WorksheetRun(const QList<PipeSegmentInput>& segments, const PipeDesign& design,
                 const IntensitySource& intensity, CalculationProgress* progress)
        : m_progress(progress), m_segments(segments), m_design(design), m_intensity(intensity),
          m_network(buildPipeNetwork(segments, design.singleOutlet)), m_position(segments.size(), -1) {}

    PipeWorksheet run() {
        // All segments are checked before the first is computed, so a bad number far downstream is
        // reported before any work is done. A segment with nothing upstream is checked as a head.
        for (int index : m_network.order)
            checkSegmentNumbers(m_segments[index], m_network.upstream[index].isEmpty());
        // Grown one by one, the list of some hundred bytes a segment was copied at each doubling.
        m_sheet.segments.reserve(m_network.order.size());
        expectSteps(m_progress, m_network.order.size());
        for (int index : m_network.order) {
            // The size before the append is the position the new result will take: if input 4 is
            // computed first, m_position[4] is 0.
            m_position[index] = int(m_sheet.segments.size());
            m_sheet.segments.append(compute(index));
            advanceStep(m_progress);
        }
        m_sheet.mainPath = mainPath();
        return m_sheet;
    }

private:
    CalculationProgress* m_progress;

    // Takes an input index, not a sheet position, and is valid only for a segment already
    // appended.
    const PipeSegmentResult& resultOf(int index) const { return m_sheet.segments[m_position[index]]; }

    // The duration as the next segment sees it: t1 + m·Σt2 with m = 1 unless the legacy factor is chosen.
    double timeLeaving(int index) const {
        const PipeSegmentResult& result = resultOf(index);
        // tMin already holds the time gathered further up, so adding one pipe's flow time
        // continues the sum. With 10 min at the inlet and 2.5 min in the pipe it is 12.5 min, or
        // 15 min with a legacy factor of 2.
        return result.tMin + m_design.legacyM.value_or(1.0) * result.t2Min;
    }

    // The steps depend on each other: area and duration give the flow, flow and slope give the
    // size, the size gives velocity and flow time, and the checks read all of these. The result is
    // returned rather than appended here, so the list does not change while upstream results are
    // being read from it.
    PipeSegmentResult compute(int index) {
        const PipeSegmentInput& segment = m_segments[index];
        const QList<int>& upstream = m_network.upstream[index];
        PipeSegmentResult result;
        result.input = index;
        const OwnCatchment own = ownCatchment(segment);
        result.ownAreaHa = own.areaHa;
        result.ownPsi = own.psi;

        double area = own.areaHa;
        double weighted = own.areaHa * own.psi;
        double time = segment.t1Min.value_or(0);
        std::optional<UpstreamPipe> widest;
        // Stays empty for a head, which tells "no pipe above" apart from an upstream flow of zero.
        std::optional<double> largestFlow;
        QList<IncomingPipe> incoming;
        for (int up : upstream) {
            const PipeSegmentResult& before = resultOf(up);
            // The pointer refers into m_sheet.segments and holds only until the next append, which
            // comes after compute has returned.
            incoming.append({&before, m_segments[up].id});
            largestFlow = std::max(largestFlow.value_or(0), before.flowLs);
            result.upstreamIds << m_segments[up].id;
            area += before.areaHa;
            // The upstream figures are already accumulated, so the direct inflows stand for
            // everything above them. An own 1 ha at 0.6 and an inflow of 2 ha at 0.75 give (0.6 +
            // 1.5) / 3 = 0.7.
            weighted += before.areaHa * before.psi;
            // The longest duration governs, and a t1 entered on this segment competes with the
            // inflows: 8 min against 12.5 and 11 gives 12.5.
            time = std::max(time, timeLeaving(up));
            // Of equally wide inflows the first keeps its place, and its slope goes into the
            // reduction check.
            if (!widest || before.diameterMm > widest->diameterMm)
                widest = UpstreamPipe{before.diameterMm, before.slope};
        }
        result.areaHa = area;
        result.psi = area > 0 ? weighted / area : 0;
        result.tMin = time;

        const IntensityValue q = m_intensity.at(m_design.P, time);
        if (!q.q)
            throw Error(
                QStringLiteral("管段 %1：P=%2 年、t=%3 min 时没有暴雨强度：%4")
                    .arg(segment.id, significantText(m_design.P, 12), decimalsText(time, 3), q.reason));
        result.q = *q.q;
        result.formulaTitle = q.formulaTitle;
        result.outsideCondition = q.outsideCondition;
        result.flowLs = m_design.K * result.psi * result.q * result.areaHa;
        // Has to come before sizing, because it can replace flowLs with the largest upstream flow.
        const std::optional<PipeWarning> flowRule = applyUpstreamFlow(result, largestFlow, m_design);
        result.slope = segmentSlope(segment);
        // Reads flowLs and slope from the result, so both must be set by now.
        const bool exhausted = size(result, segment, widest);

        const FullFlow flow = fullFlow(result.diameterMm, result.slope, *segment.n);
        result.velocity = flow.velocity;
        result.capacityLs = flow.capacityLs;
        result.t2Min = flowTimeMin(*segment.lengthM, flow.velocity);
        result.fullness = result.flowLs / flow.capacityLs;
        // Fills in the covers that are copied into the checked values below.
        placeElevations(result, segment, incoming, m_design);

        PipeCheckValues values;
        values.isHead = upstream.isEmpty();
        values.areaHa = result.areaHa;
        values.psi = result.psi;
        values.slope = result.slope;
        values.diameterMm = result.diameterMm;
        values.velocity = result.velocity;
        values.fullness = result.fullness;
        values.coverUp = result.coverUp;
        values.coverDown = result.coverDown;
        values.seriesExhausted = exhausted;
        // This assignment replaces the whole list, so the other warnings can only be added after
        // it.
        result.warnings = segmentWarnings(segment, values, m_design);
        if (flowRule)
            result.warnings.prepend(*flowRule);
        if (exhausted)
            result.warnings.append(seriesExhaustedWarning(result));
        // Only an entered diameter is tested; a size picked from the series already started from
        // the smallest one allowed.
        if (widest && segment.diameterMm &&
            !reductionAllowed(m_design.seriesMm, *widest, result.diameterMm, result.slope,
                              m_design.minDiameterMm))
            result.warnings.append(
                {PipeField::Diameter, QStringLiteral("5.2.11"),
                 QStringLiteral("管径 %1 mm 小于上游管径 %2 mm：只在坡度变陡处可减小，且不超过2级、"
                                "不小于最小管径")
                     .arg(significantText(result.diameterMm, 12), significantText(widest->diameterMm, 12))});
        result.warnings += elevationWarnings(result, segment, incoming, m_design);
        return result;
    }

    // Whether the size chosen is the largest of the series and still does not carry Q.
    bool size(PipeSegmentResult& result, const PipeSegmentInput& segment,
              const std::optional<UpstreamPipe>& widest) {
        // An entered diameter is used as it is, even outside the series. If it is too small for
        // the flow, the fullness check reports it.
        if (segment.diameterMm) {
            result.diameterMm = *segment.diameterMm;
            return false;
        }
        // An empty series is refused only here, so a design without one works as long as every
        // segment has its diameter.
        if (m_design.seriesMm.isEmpty())
            throw Error(QStringLiteral("管段 %1 没有给出管径，需要管径系列以自动选管径").arg(segment.id));
        const double floor =
            smallestAllowedMm(m_design.seriesMm, widest, result.slope, m_design.minDiameterMm);
        const auto capacity = [&](double size) {
            return fullFlow(size, result.slope, *segment.n).capacityLs;
        };
        const std::optional<double> chosen = chooseSize(m_design.seriesMm, floor, result.flowLs, capacity);
        if (!chosen)
            throw Error(QStringLiteral("管段 %1：管径系列中没有不小于 %2 mm 的管径")
                            .arg(segment.id, significantText(floor, 12)));
        result.diameterMm = *chosen;
        result.autoSized = true;
        // A size that does not carry the flow is still used, and the caller turns the returned
        // true into a warning.
        return !isAtLeast(capacity(*chosen), result.flowLs);
    }

    // From the outlet draining most area up the inflow whose time governs, to its head.
    QList<int> mainPath() const {
        int at = m_network.outlets.first();
        for (int outlet : m_network.outlets) {
            // The strict comparison keeps the first outlet when areas are equal.
            if (resultOf(outlet).areaHa > resultOf(at).areaHa)
                at = outlet;
        }
        return pipePathThrough(m_sheet, m_segments, m_design, m_position[at]);
    }

    const QList<PipeSegmentInput>& m_segments;
    const PipeDesign& m_design;
    const IntensitySource& m_intensity;
    PipeNetwork m_network;
    QList<int> m_position; // input index → position in the sheet
    PipeWorksheet m_sheet;
};
} // namespace

void checkPipeDesign(const PipeDesign& design) {
    // Written as a negated comparison so that NaN is refused too, as in the other checks for
    // values above zero.
    if (!(design.P > 0))
        throw Error(QStringLiteral("重现期P须大于0：%1").arg(significantText(design.P, 12)));
    if (!(design.K > 0))
        throw Error(QStringLiteral("流量校正系数K须大于0：%1").arg(significantText(design.K, 12)));
    if (design.legacyM && !(*design.legacyM > 0))
        throw Error(QStringLiteral("折减系数m须大于0：%1").arg(significantText(*design.legacyM, 12)));
    // Beyond these a value is a typing error: refused with its range before it prints 300 digits.
    const QString periodFault = rangeFault(returnPeriodRange(), design.P);
    if (!periodFault.isEmpty())
        throw Error(periodFault);
    if (design.K > PipeLimits::MaxFlowK)
        throw Error(QStringLiteral("流量校正系数K不应大于 %1：%2")
                        .arg(significantText(PipeLimits::MaxFlowK, 12), significantText(design.K, 12)));
    if (design.legacyM && *design.legacyM > PipeLimits::MaxLegacyM)
        throw Error(
            QStringLiteral("折减系数m不应大于 %1：%2")
                .arg(significantText(PipeLimits::MaxLegacyM, 12), significantText(*design.legacyM, 12)));
    if (design.seriesMm.size() > PipeLimits::MaxSeriesSizes)
        throw Error(
            countFault(QStringLiteral("管径系列的管径"), design.seriesMm.size(), PipeLimits::MaxSeriesSizes));
    for (qsizetype i = 0; i < design.seriesMm.size(); ++i) {
        if (design.seriesMm[i] > PipeLimits::MaxDiameterMm)
            throw Error(QStringLiteral("管径系列中的管径不应大于 %1 mm：%2")
                            .arg(significantText(PipeLimits::MaxDiameterMm, 12),
                                 significantText(design.seriesMm[i], 12)));
        if (!(design.seriesMm[i] > 0))
            throw Error(
                QStringLiteral("管径系列中的管径须大于0：%1").arg(significantText(design.seriesMm[i], 12)));
        // Equal neighbours are refused as well as falling ones, so 300, 300 fails like 400, 300.
        if (i > 0 && !(design.seriesMm[i] > design.seriesMm[i - 1]))
            throw Error(QStringLiteral("管径系列须从小到大排列：%1 在 %2 之后")
                            .arg(significantText(design.seriesMm[i], 12),
                                 significantText(design.seriesMm[i - 1], 12)));
    }
}

PipeWorksheet computePipeWorksheet(const QList<PipeSegmentInput>& segments, const PipeDesign& design,
                                   const IntensitySource& intensity, CalculationProgress* progress) {
    // Comes before the run is constructed, so a fault in the design is reported ahead of any fault
    // in the network.
    checkPipeDesign(design);
    return WorksheetRun(segments, design, intensity, progress).run();
}
