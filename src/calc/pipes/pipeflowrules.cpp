/*
 * Decides whether a segment takes over a larger upstream flow, and words the warnings and heading
 * lines about flow and elevations. applyUpstreamFlow needs the segment's own flowLs and may
 * replace it; seriesExhaustedWarning reads the flow, diameter and capacity, so it comes after
 * sizing.
 */
#include "calc/pipes/pipeflowrules.h"

#include "calc/numbertext.h"

std::optional<PipeWarning> applyUpstreamFlow(PipeSegmentResult& result,
                                             std::optional<double> largestUpstreamLs,
                                             const PipeDesign& design) {
    // Keeps the segment's own flow before it can be replaced. A second call would store the
    // carried flow here instead. With 80 L/s of its own and 95 upstream, formulaFlowLs stays 80
    // while flowLs becomes 95.
    result.formulaFlowLs = result.flowLs;
    if (!largestUpstreamLs || !isBelow(result.flowLs, *largestUpstreamLs))
        return std::nullopt;
    // Built before flowLs is overwritten, so that it names both flows.
    const QString text = QStringLiteral("本段计算流量 %1 L/s 小于上游最大流量 %2 L/s，")
                             .arg(decimalsText(result.flowLs, 3), decimalsText(*largestUpstreamLs, 3));
    // With the switch off the result is unchanged and only the warning goes out.
    if (!design.carryUpstream)
        return PipeWarning{PipeField::Flow, QString(),
                           text + QStringLiteral("按用户选择仍用本段计算流量（已发表的算例取上游流量，"
                                                 "是做法，不是规范条文）")};
    result.flowLs = *largestUpstreamLs;
    result.carriedUpstream = true;
    return PipeWarning{PipeField::Flow, QString(),
                       text + QStringLiteral("按上游最大流量计（做法：已发表的算例如此取值，不是规范条文；"
                                             "可由用户关闭）")};
}

PipeWarning seriesExhaustedWarning(const PipeSegmentResult& result) {
    return {PipeField::Diameter, QStringLiteral("5.2.4"),
            QStringLiteral("管径系列中没有满流能输送 Q=%1 L/s 的管径：取最大的 %2 mm（满流 %3 L/s），"
                           "雨水管道应按满流计算")
                .arg(decimalsText(result.flowLs, 3), significantText(result.diameterMm, 12),
                     decimalsText(result.capacityLs, 3))};
}

QString flowRulesHeading(const PipeDesign& design) {
    return design.carryUpstream
               ? QStringLiteral("流量沿程：本段计算流量小于上游最大流量时取上游最大流量（用户选择，开；"
                                "已发表算例的做法，不是规范条文）")
               : QStringLiteral("流量沿程：本段计算流量小于上游最大流量时仍用本段计算流量（用户选择，关）；"
                                "只作警告");
}

QString elevationsHeading(const PipeDesign& design) {
    const QString matching = design.matching == PipeMatching::Crown
                                 ? QStringLiteral("管顶平接")
                                 : QStringLiteral("水面平接（水深按设计流量下的均匀流水深）");
    // A limit the user left empty is stated as not given, never as zero.
    const auto limit = [](const std::optional<double>& value) {
        return value ? significantText(*value, 12) + QStringLiteral(" m") : QStringLiteral("未给出");
    };
    // All four texts are filled in by one call; the third is empty unless a minimum cover is set.
    return QStringLiteral(
               "标高：检查井内%1（用户选择，GB 50014-2021 第5.3.1条），出流管内底不高于进流管内底"
               "（做法，不是规范条文）；最小覆土 %2（用户选择；第5.3.7条：人行道下宜0.6 m、车行道下宜"
               "0.7 m），不足时在起端跌水%3；最大埋深 %4（用户选择）")
        .arg(matching, limit(design.minCoverM),
             design.minCoverM ? QStringLiteral("，并以它代替按敷设位置的覆土校核") : QString(),
             limit(design.maxDepthM));
}
