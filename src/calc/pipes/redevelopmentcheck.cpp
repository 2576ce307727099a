/*
 * Compares each segment's peak flow before and after redevelopment and records the flows, the
 * failures and the notes in the PipeChecks it is given. The flows on both sides use the same
 * intensity, area and K, so only the runoff coefficients can make them differ. The comparison is
 * made at the design return period of the pipes and, when the flood check is on, again at the
 * flood return period with raised coefficients. That second part reads the flood intensity already
 * stored in each segment, so the flood check must have run before.
 */
#include "calc/pipes/redevelopmentcheck.h"

#include "calc/numbertext.h"
#include "calc/pipes/floodcheck.h"
#include "calc/pipes/pipewarnings.h"
#include "core/error.h"

#include <algorithm>

namespace {
const QString Clause = QStringLiteral("GB 50014-2021 第4.1.6条，强制性条文");

// The own ψ before redevelopment: the segment's own, else the one value of the design.
double ownBefore(const PipeSegmentInput& input, const PipeCheckDesign& design) {
    // A value on the segment wins over the design's single value, which only fills the gaps.
    const std::optional<double> psi = input.psiBefore ? input.psiBefore : design.psiBefore;
    if (!psi)
        throw Error(
            QStringLiteral("管段 %1 没有改建前径流系数（psi_before 列或一个总值）：改建校核（第4.1.6条）"
                           "需要每个管段的值，未改建的管段填其现值")
                .arg(input.id));
    // The design's single value is checked here too, so a bad one is reported under the first
    // segment that uses it. NaN fails the negated test.
    if (!(*psi > 0 && *psi <= 1))
        throw Error(QStringLiteral("管段 %1 的改建前径流系数须大于0且不大于1：%2")
                        .arg(input.id, significantText(*psi, 12)));
    return *psi;
}

// The difference is taken before rounding, so it can differ in the last digit from the two flows
// printed: 1.0006 and 0.9994 show as 1.001 and 0.999, with a difference of 0.001.
QString failText(const QString& id, const QString& which, double P, double after, double before) {
    return QStringLiteral("管段 %1：%2 P=%3 年时改建后 Q=%4 L/s 大于改建前 %5 L/s（ΔQ=%6 L/s），"
                          "改建后的径流量不得超过原径流量（%7）")
        .arg(id, which, significantText(P, 12), decimalsText(after, 3), decimalsText(before, 3),
             decimalsText(after - before, 3), Clause);
}
} // namespace

bool hasPsiBefore(const QList<PipeSegmentInput>& inputs, const PipeCheckDesign& design) {
    if (design.psiBefore)
        return true;
    // One segment with a value is enough to answer true. The check then needs a value for every
    // segment, and ownBefore throws where there is none.
    return std::any_of(inputs.begin(), inputs.end(),
                       [](const PipeSegmentInput& input) { return input.psiBefore.has_value(); });
}

void runRedevelopmentCheck(PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                           const PipeWorksheet& sheet, const PipeDesign& design) {
    const auto own = [&](const PipeSegmentResult& result) { return result.ownPsi; };
    // Results are in sheet order and the inputs in their own, so the input is found through
    // result.input.
    const auto before = [&](const PipeSegmentResult& result) {
        return ownBefore(inputs[result.input], checks.design);
    };
    // Both sides go through the same sum, so equal coefficients give equal flows and pass.
    const QList<double> psiAfter = accumulatedPsi(inputs, sheet, own);
    const QList<double> psiBefore = accumulatedPsi(inputs, sheet, before);
    int failures = 0;
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        const PipeSegmentResult& result = sheet.segments[i];
        // checks.segments must already hold one entry per sheet segment, in the same order.
        PipeCheckSegment& out = checks.segments[i];
        out.psiBefore = psiBefore[i];
        // Worked out anew instead of taking flowLs, which may hold a flow carried down from
        // upstream. With K = 1, q = 200 and 3 ha, a coefficient of 0.7 after and 0.6 before gives
        // 420 against 360 L/s, which fails.
        out.afterLs = design.K * psiAfter[i] * result.q * result.areaHa;
        out.beforeLs = design.K * psiBefore[i] * result.q * result.areaHa;
        out.fails = isAbove(out.afterLs, out.beforeLs);
        if (out.fails) {
            ++failures;
            checks.warnings << failText(inputs[result.input].id, QStringLiteral("雨水管渠设计重现期"),
                                        design.P, out.afterLs, out.beforeLs);
        }
    }
    QString floodLine;
    if (checks.hasFlood) {
        // Both values are read without a test, so hasFlood must be set only when the design has
        // them.
        const double percent = *checks.design.psiRaisePercent;
        const double P = *checks.design.floodP;
        // The ψ before is one value per segment, so both sides raise the segment's own composite ψ: equal
        // coefficients stay equal, where raising each surface and capping it would not.
        const QList<double> raisedAfter = accumulatedPsi(inputs, sheet, [&](const PipeSegmentResult& result) {
            return raisedPsi(result.ownPsi, percent);
        });
        const QList<double> raisedBefore =
            accumulatedPsi(inputs, sheet, [&](const PipeSegmentResult& result) {
                return raisedPsi(before(result), percent);
            });
        for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
            const PipeSegmentResult& result = sheet.segments[i];
            PipeCheckSegment& out = checks.segments[i];
            out.floodAfterLs = design.K * raisedAfter[i] * out.floodQ * result.areaHa; // from the 内涝 run
            out.floodBeforeLs = design.K * raisedBefore[i] * out.floodQ * result.areaHa;
            out.floodFails = isAbove(out.floodAfterLs, out.floodBeforeLs);
            if (out.floodFails) {
                // The count is of failed comparisons, not of segments: one that fails at both
                // return periods adds two.
                ++failures;
                checks.warnings << failText(inputs[result.input].id, QStringLiteral("内涝防治设计重现期"), P,
                                            out.floodAfterLs, out.floodBeforeLs);
            }
        }
        floodLine = QStringLiteral("，并在内涝防治设计重现期 P=%1 年（改建前后各管段本段综合径流系数同样提高 "
                                   "%2%，大于1时按1取值）")
                        .arg(significantText(P, 12), significantText(percent, 12));
    }
    // floodLine is empty without the flood check, and its place in the sentence then closes up.
    checks.notes
        << QStringLiteral(
               "改建校核（%1）：当地区改建时，改建后相同设计重现期的径流量不得超过原径流量。"
               "径流量为设计雨水径流量峰值，重现期包括雨水管渠设计重现期和内涝防治设计重现期"
               "（第4.1.6条条文说明）。本表在雨水管渠设计重现期 P=%2 年%3比较改建前后的峰值流量；"
               "前后用同一 q（同一 P、t），只有径流系数不同（改建前径流系数为用户输入）；相等为满足。")
               .arg(Clause, significantText(design.P, 12), floodLine);
    checks.notes
        << (failures == 0
                ? QStringLiteral("改建校核结果：满足第4.1.6条。")
                : QStringLiteral("改建校核结果：%1 处不满足第4.1.6条（强制性条文）。").arg(failures));
}
