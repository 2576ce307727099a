/*
 * Re-runs the rational formula on an already sized sheet at the flood return period and compares
 * each flow with the pipe's full capacity. Own coefficients are raised surface by surface,
 * accumulated downstream, then multiplied by the intensity at each segment's sized travel time.
 * The lists made on the way run parallel to sheet.segments, while ids and surfaces come from
 * inputs through result.input. Results, warnings and notes all go into the caller's PipeChecks.
 */
#include "calc/pipes/floodcheck.h"

#include "calc/numbertext.h"
#include "calc/pipes/pipewarnings.h"
#include "core/error.h"

#include <QHash>
#include <algorithm>

// One pass is enough because upstream segments come first and psi[up] is already final. With 2 ha
// of its own at 0.5 and an upstream segment of 3 ha accumulated at 0.8, the result is (1 + 2.4) /
// 5 = 0.68.
QList<double> accumulatedPsi(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                             const std::function<double(const PipeSegmentResult&)>& ownPsi) {
    QHash<QString, int> position;
    QList<double> psi;
    psi.reserve(sheet.segments.size());
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        const PipeSegmentResult& result = sheet.segments[i];
        double weighted = result.ownAreaHa * ownPsi(result);
        double area = result.ownAreaHa;
        for (const QString& id : result.upstreamIds) {
            const int up = position.value(id, -1);
            if (up < 0)
                continue; // the sheet lists every segment after those above it
            area += sheet.segments[up].areaHa;
            weighted += sheet.segments[up].areaHa * psi[up];
        }
        // A segment with no area at all gets 0 instead of a division by zero.
        psi << (area > 0 ? weighted / area : 0);
        position.insert(inputs[result.input].id, int(i));
    }
    return psi;
}

// At 20 %, 0.5 becomes 0.6, while 0.9 would be 1.08 and is held at 1.
double raisedPsi(double psi, double percent) {
    return std::min(1.0, psi * (1 + percent / 100.0));
}

// The cap acts on each surface, so the order matters: 1 ha at 0.9 and 1 ha at 0.2, raised 20 %,
// give (1 + 0.24) / 2 = 0.62, where raising the mean 0.55 would give 0.66. Without surfaces the
// single own ψ is raised.
double raisedOwnPsi(const PipeSegmentInput& input, const PipeSegmentResult& result, double percent) {
    if (input.surfaces.isEmpty())
        return raisedPsi(result.ownPsi, percent);
    double area = 0;
    double weighted = 0;
    for (const SurfaceShare& surface : input.surfaces) {
        area += surface.areaHa;
        weighted += raisedPsi(surface.psi, percent) * surface.areaHa;
    }
    return area > 0 ? weighted / area : 0;
}

QList<double> intensitiesAt(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                            const IntensitySource& intensity, double P) {
    QList<double> q;
    q.reserve(sheet.segments.size());
    for (const PipeSegmentResult& result : sheet.segments) {
        const IntensityValue value = intensity.at(P, result.tMin);
        if (!value.q)
            throw Error(QStringLiteral("管段 %1：P=%2 年、t=%3 min 时没有暴雨强度：%4")
                            .arg(inputs[result.input].id, significantText(P, 12),
                                 decimalsText(result.tMin, 3), value.reason));
        q << *value.q;
    }
    return q;
}

// Both optionals are read unchecked and checks.segments is indexed by sheet position, so the
// design must be validated and the list resized beforehand, as computePipeChecks does.
void runFloodCheck(PipeChecks& checks, const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                   const PipeDesign& design, const IntensitySource& intensity) {
    const double P = *checks.design.floodP;
    const double percent = *checks.design.psiRaisePercent;
    const QList<double> psi = accumulatedPsi(inputs, sheet, [&](const PipeSegmentResult& result) {
        return raisedOwnPsi(inputs[result.input], result, percent);
    });
    // Fetched before the loop, so a missing intensity throws before any segment result is written.
    const QList<double> q = intensitiesAt(inputs, sheet, intensity, P);
    int overFull = 0;
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        const PipeSegmentResult& result = sheet.segments[i];
        PipeCheckSegment& out = checks.segments[i];
        out.floodPsi = psi[i];
        out.floodQ = q[i];
        // With K = 1, ψ 0.68, q 200 and 5 ha this is 680 L/s; against a capacity of 500 L/s the
        // ratio is 1.36.
        out.floodFlowLs = design.K * psi[i] * q[i] * result.areaHa;
        out.floodRatio = out.floodFlowLs / result.capacityLs;
        out.overFull = isAbove(out.floodFlowLs, result.capacityLs);
        if (!out.overFull)
            continue;
        ++overFull;
        checks.warnings << QStringLiteral(
                               "管段 %1：内涝防治设计重现期 P=%2 年时 Q=%3 L/s，为满流流量 %4 L/s 的 "
                               "%5 倍，管道须超载（压力流）输送，应以数学模型按压力流校核"
                               "（GB 50014-2021 第4.1.4条条文说明、第5.1.8条条文说明）")
                               .arg(inputs[result.input].id, significantText(P, 12),
                                    decimalsText(out.floodFlowLs, 3), decimalsText(result.capacityLs, 3),
                                    decimalsText(out.floodRatio, 3));
    }

    checks.notes
        << QStringLiteral(
               "内涝校核（GB 50014-2021 第4.1.4条、第4.1.8条第3款）：内涝防治设计重现期 P=%1 年"
               "（用户选择）；各地面径流系数提高 %2%（用户选择）后加权，大于1时按1取值"
               "（第4.1.8条第3款）；降雨历时 t 与暴雨强度公式同雨水管渠计算（流行时间取自已定管径）。")
               .arg(significantText(P, 12), significantText(percent, 12));
    checks.notes << psiRaiseReference(P);
    checks.notes << QStringLiteral(
        "本校核为推理公式法筛查：标准要求内涝校核采用数学模型，降雨历时一般采用3h~24h，"
        "雨水管渠按压力流计算（GB 50014-2021 第4.1.4条条文说明、第5.1.8条条文说明）。本表只给出内涝"
        "重现期下的 Q 与满流流量之比，不能表明表4.1.4的地面积水设计标准——居民住宅和工商业"
        "建筑物的底层不进水、道路中一条车道的积水深度不超过15cm——是否满足。");
    checks.notes << QStringLiteral("内涝校核结果：%1 个管段在内涝重现期下须超过满流流量输送。").arg(overFull);
}
