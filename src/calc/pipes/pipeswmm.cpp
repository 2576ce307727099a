#include "calc/pipes/pipeswmm.h"

#include "calc/numbertext.h"
#include "calc/pipes/pipelimits.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
constexpr qsizetype BaseLength = SwmmLimits::MaxNameLength - 2; // room for "J_" and "O_"
// Elevations go to SWMM in tenths of a millimetre, and every offset is taken between written values, so the
// file is consistent with itself to the last digit.
double written(double metres) {
    return std::round(metres * 1e4) / 1e4;
}
// SWMM treats a fall under 0.001 ft (0.3 mm) as none and warns; below this the segment is refused.
constexpr double MinFallM = 0.0005;
// A crown level with the ground within rounding gets this much depth at its node, so that SWMM, working in
// feet, never finds the crown a hair above the node's depth and raises it with a warning.
constexpr double CrownClearanceM = 0.0001;
constexpr double Spacing = 100; // between nodes of the schematic layout
constexpr double Shape = 30;    // side of a subcatchment's square beside its node

bool isSafe(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'-' || u == u'.';
}

QString safeForm(const QString& id) {
    QString safe;
    for (const QChar c : id)
        safe += isSafe(c) ? c : QChar(u'_');
    return safe.left(BaseLength);
}

QString segmentName(const PipeSegmentInput& input) {
    return shortQuote(input.id);
}

[[noreturn]] void refuse(const PipeSegmentInput& input, const QString& why) {
    throw Error(QStringLiteral("管段 %1：%2，不能导出 SWMM 模型").arg(segmentName(input), why));
}

double need(const std::optional<double>& value, const PipeSegmentInput& input, const QString& what) {
    if (!value)
        refuse(input, QStringLiteral("没有%1（SWMM 模型需要每段的地面标高与管内底标高）").arg(what));
    return written(*value);
}

struct Ends {
    double groundUp = 0;
    double invertUp = 0;
    double invertDown = 0;
    double diameterM = 0;
};

// Positions of the nodes, junctions in order then the outfalls: heads to the left, outlets to the right, one
// row per head, a junction on the row of its first incoming branch, so SWMM draws the tree without crossings.
QList<SwmmPoint> schematicLayout(const QList<int>& downstream, const QStringList& junctions,
                                 const QStringList& outfalls) {
    const qsizetype count = downstream.size();
    QList<QList<int>> upstream(count);
    QList<int> outlets;
    for (qsizetype i = 0; i < count; ++i)
        (downstream[i] < 0 ? outlets : upstream[downstream[i]]) << int(i);
    QList<int> level(count, 0);
    QList<double> row(count, 0);
    QList<int> order; // pre-order from the outlets
    QList<int> stack;
    for (qsizetype k = outlets.size() - 1; k >= 0; --k)
        stack << outlets[k];
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        order << i;
        for (qsizetype k = upstream[i].size() - 1; k >= 0; --k) {
            level[upstream[i][k]] = level[i] + 1;
            stack << upstream[i][k];
        }
    }
    // Rows in the order heads are met; a junction takes its first branch's row.
    int nextRow = 0;
    for (const int i : order) {
        if (upstream[i].isEmpty())
            row[i] = nextRow++;
    }
    for (qsizetype k = order.size() - 1; k >= 0; --k) {
        const int i = order[k];
        if (!upstream[i].isEmpty())
            row[i] = row[upstream[i].first()];
    }
    QList<SwmmPoint> points;
    for (qsizetype i = 0; i < count; ++i)
        points << SwmmPoint{junctions[i], -(level[i] + 1) * Spacing, -row[i] * Spacing};
    for (qsizetype k = 0; k < outlets.size(); ++k)
        points << SwmmPoint{outfalls[k], 0, -row[outlets[k]] * Spacing};
    return points;
}

// To the millimetre (of a plan in metres): no drawing needs more, and a file should not show 0.89999999997.
double millis(double value) {
    return std::round(value * 1000) / 1000;
}

// The user's plan: each junction at its manhole's x, y; an outfall, which no row places, a pipe's length on
// beyond its outlet's manhole, away from the first pipe coming in (or east).
QList<SwmmPoint> planLayout(const QList<const PipeSegmentInput*>& inputs, const QList<int>& downstream,
                            const QStringList& junctions, const QStringList& outfalls) {
    QList<SwmmPoint> points;
    for (qsizetype i = 0; i < inputs.size(); ++i)
        points << SwmmPoint{junctions[i], *inputs[i]->x, *inputs[i]->y};
    qsizetype outfall = 0;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (downstream[i] >= 0)
            continue;
        double dx = 1;
        double dy = 0;
        const qsizetype first = downstream.indexOf(int(i));
        if (first >= 0) {
            const double ux = points[i].x - points[first].x;
            const double uy = points[i].y - points[first].y;
            const double norm = std::hypot(ux, uy);
            if (norm > 0) {
                dx = ux / norm;
                dy = uy / norm;
            }
        }
        const double length = *inputs[i]->lengthM;
        points << SwmmPoint{outfalls[outfall++], millis(points[i].x + dx * length),
                            millis(points[i].y + dy * length)};
    }
    return points;
}

QList<SwmmPoint> squareBeside(const SwmmPoint& node, const QString& name, double side) {
    const double x = millis(node.x - side * 4 / 3);
    const double y = millis(node.y + side / 3);
    const double x2 = millis(x + side);
    const double y2 = millis(y + side);
    return {{name, x, y}, {name, x2, y}, {name, x2, y2}, {name, x, y2}};
}
} // namespace

double pipeSwmmWetStepMin(double intervalMin) {
    const long long seconds = std::llround(intervalMin * 60);
    long long parts = std::max(1LL, (seconds + 59) / 60);
    while (seconds % parts != 0)
        ++parts;
    return double(seconds / parts) / 60;
}

QStringList pipeSwmmNames(const QList<PipeSegmentInput>& inputs) {
    QStringList names(inputs.size());
    QSet<QString> used; // upper case: SWMM compares names regardless of case
    // Ids already safe first, so that "A_1" stays "A_1" and "A 1" becomes "A_1_2".
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const QString& id = inputs[i].id;
            const bool safe = safeForm(id) == id && !id.isEmpty();
            if (safe != (pass == 0))
                continue;
            QString base = safeForm(id);
            if (base.isEmpty())
                base = QStringLiteral("S%1").arg(i + 1);
            QString name = base;
            for (int k = 2; used.contains(name.toUpper()); ++k) {
                const QString suffix = QStringLiteral("_%1").arg(k);
                name = base.left(BaseLength - suffix.size()) + suffix;
            }
            used.insert(name.toUpper());
            names[i] = name;
        }
    }
    return names;
}

SwmmModel pipeSwmmModel(const PipeSheetView& view, const PipeSwmmSettings& settings,
                        const SwmmRainfall& rainfall, const QString& programVersion, const QString& project) {
    if (rainfall.series.size() != 1 || rainfall.times.isEmpty())
        throw Error(QStringLiteral("SWMM 模型需要一场降雨（设计重现期的一个雨型）"));
    if (const QString fault = pipeSwmmSettingsFault(settings, rainfall.interval); !fault.isEmpty())
        throw Error(fault);
    const QList<PipeSegmentResult>& results = view.sheet.segments;
    if (results.isEmpty())
        throw Error(QStringLiteral("管网没有管段，不能导出 SWMM 模型"));
    const QStringList names = pipeSwmmNames(view.inputs);

    // Result positions by input, and each segment's downstream result (−1 at an outlet).
    QHash<QString, int> byId;
    for (qsizetype r = 0; r < results.size(); ++r)
        byId.insert(view.inputs[results[r].input].id, int(r));
    QList<int> downstream;
    QList<Ends> ends;
    for (const PipeSegmentResult& result : results) {
        const PipeSegmentInput& input = view.inputs[result.input];
        downstream << (input.to.isEmpty() ? -1 : byId.value(input.to, -1));
        if (!input.to.isEmpty() && downstream.last() < 0)
            refuse(input, QStringLiteral("下游管段 %1 不在表中").arg(shortQuote(input.to)));
        if (input.to == input.id)
            refuse(input, QStringLiteral("管段的上下游检查井相同"));
        const Ends e{need(result.groundUp, input, QStringLiteral("起端地面标高")),
                     need(result.invertUp, input, QStringLiteral("起端管内底标高")),
                     need(result.invertDown, input, QStringLiteral("末端管内底标高")),
                     result.diameterMm / 1000.0};
        const double fall = e.invertUp - e.invertDown;
        if (fall < MinFallM)
            refuse(input, QStringLiteral("起端管内底 %1 m 与末端管内底 %2 m 之差 %3 m，逆坡或近于零坡"
                                         "（SWMM 按零坡警告或反转流向）")
                              .arg(decimalsText(e.invertUp, 4), decimalsText(e.invertDown, 4),
                                   decimalsText(fall, 4)));
        if (!(input.lengthM.value_or(0) > fall))
            refuse(input, QStringLiteral("管长不大于上下游管内底高差"));
        if (!(input.n.value_or(0) > 0) || !(e.diameterM > 0))
            refuse(input, QStringLiteral("没有粗糙系数或管径"));
        ends << e;
    }
    // The node at a segment's upstream end lies at the lowest invert that meets there, so no offset is
    // negative (SWMM would set it to zero and warn) and every pipe keeps the worksheet's invert.
    QList<double> nodeInvert;
    for (const Ends& e : ends)
        nodeInvert << e.invertUp;
    for (qsizetype r = 0; r < results.size(); ++r) {
        if (downstream[r] >= 0)
            nodeInvert[downstream[r]] = std::min(nodeInvert[downstream[r]], ends[r].invertDown);
    }
    QList<double> nodeDepth;
    for (qsizetype r = 0; r < results.size(); ++r)
        nodeDepth << written(ends[r].groundUp - nodeInvert[r]);
    // Each crown must lie below its manhole's ground: SWMM would deepen the node and warn.
    const auto checkCrown = [&](qsizetype pipe, qsizetype node, double invert, const QString& end) {
        const double crown = written(invert - nodeInvert[node]) + ends[pipe].diameterM;
        if (crown > nodeDepth[node] + CrownClearanceM / 2)
            refuse(view.inputs[results[pipe].input],
                   QStringLiteral("%1管顶 %2 m 高于检查井（管段 %3 起端）地面 %4 m")
                       .arg(end, decimalsText(invert + ends[pipe].diameterM, 4),
                            segmentName(view.inputs[results[node].input]),
                            decimalsText(ends[node].groundUp, 4)));
        if (crown > nodeDepth[node] - CrownClearanceM)
            nodeDepth[node] = written(crown + CrownClearanceM);
    };
    for (qsizetype r = 0; r < results.size(); ++r) {
        checkCrown(r, r, ends[r].invertUp, QStringLiteral("起端"));
        if (downstream[r] >= 0)
            checkCrown(r, downstream[r], ends[r].invertDown, QStringLiteral("末端"));
    }

    SwmmModel model;
    model.options.routing = settings.routing;
    model.options.infiltration = settings.infiltration;
    model.options.durationMin = rainfall.times.last() + settings.afterRainMin;
    model.options.reportStepMin = rainfall.interval;
    model.options.wetStepMin = pipeSwmmWetStepMin(rainfall.interval);
    model.options.dryStepMin = model.options.wetStepMin;
    model.options.routingStepS = settings.routingStepS;
    model.rainfall = rainfall;
    const QString gage = rainfall.series.first().gage;

    QStringList junctions;
    QStringList outfalls;
    for (qsizetype r = 0; r < results.size(); ++r) {
        const QString name = names[results[r].input];
        junctions << QStringLiteral("J_") + name;
        if (downstream[r] < 0)
            outfalls << QStringLiteral("O_") + name;
    }
    // The user's plan when the segments give their manholes' x and y (all or none), else a schematic tree.
    QList<const PipeSegmentInput*> ordered;
    double lengths = 0;
    for (const PipeSegmentResult& result : results) {
        ordered << &view.inputs[result.input];
        lengths += *ordered.last()->lengthM;
    }
    const bool plan = std::any_of(ordered.cbegin(), ordered.cend(), [](auto* s) { return s->x || s->y; });
    if (plan) {
        for (const PipeSegmentInput* input : ordered) {
            if (!input->x || !input->y)
                refuse(*input, QStringLiteral("没有起端井的 X、Y 坐标（给出坐标时每段都要给）"));
        }
    }
    model.coordinates = plan ? planLayout(ordered, downstream, junctions, outfalls)
                             : schematicLayout(downstream, junctions, outfalls);
    const double shapeSide = plan ? 0.3 * lengths / double(results.size()) : Shape;

    for (qsizetype r = 0; r < results.size(); ++r) {
        const PipeSegmentResult& result = results[r];
        const PipeSegmentInput& input = view.inputs[result.input];
        const QString name = names[result.input];
        model.junctions << SwmmJunction{junctions[r], nodeInvert[r], nodeDepth[r]};
        SwmmConduit conduit;
        conduit.name = name;
        conduit.from = junctions[r];
        conduit.lengthM = *input.lengthM;
        conduit.roughness = *input.n;
        conduit.inOffset = written(ends[r].invertUp - nodeInvert[r]);
        conduit.diameterM = ends[r].diameterM;
        if (name != input.id)
            conduit.note = QStringLiteral("编号 ") + input.id;
        if (downstream[r] >= 0) {
            conduit.to = junctions[downstream[r]];
            conduit.outOffset = written(ends[r].invertDown - nodeInvert[downstream[r]]);
        } else {
            conduit.to = QStringLiteral("O_") + name;
            model.outfalls << SwmmOutfall{conduit.to, ends[r].invertDown, settings.fixedOutfall,
                                          settings.outfallStage};
        }
        model.conduits << conduit;
        if (result.ownAreaHa > 0) {
            SwmmSubcatchment s;
            s.name = name;
            s.gage = gage;
            s.outlet = junctions[r];
            s.areaHa = result.ownAreaHa;
            s.imperviousPercent = settings.imperviousPercent;
            // To the millimetre, unless that would leave a sliver of a catchment without width.
            const double width = result.ownAreaHa * 10000 / settings.flowLengthM;
            const double roundedWidth = millis(width);
            s.widthM = roundedWidth > 0 ? roundedWidth : width;
            s.slopePercent = settings.slopePercent;
            s.nImpervious = settings.nImpervious;
            s.nPervious = settings.nPervious;
            s.storageImperviousMm = settings.storageImperviousMm;
            s.storagePerviousMm = settings.storagePerviousMm;
            s.zeroImperviousPercent = settings.zeroImperviousPercent;
            if (settings.infiltration == SwmmInfiltrationMethod::Horton)
                s.infiltration = QList<double>(settings.horton.begin(), settings.horton.end());
            else
                s.infiltration = QList<double>(settings.greenAmpt.begin(), settings.greenAmpt.end());
            model.subcatchments << s;
            model.subcatchmentShapes << squareBeside(model.coordinates[r], name, shapeSide);
        }
    }

    model.title << QStringLiteral("Pluvane %1 雨水管渠计算表导出的 SWMM 5 模型%2")
                       .arg(programVersion, project.isEmpty() ? QString() : QStringLiteral("：") + project);
    model.title << QStringLiteral("暴雨强度公式：%1").arg(view.formulaLabel);
    model.title += view.formulaLines;
    model.title << QStringLiteral("设计重现期 P = %1 年；降雨：%2")
                       .arg(shortestText(view.design.P), rainfall.series.first().note);
    model.title << QStringLiteral(
        "每段一条圆管（计算表的管径、管长、粗糙系数，管内底为偏移），起端检查井为节点"
        "（井底取汇入的最低管内底，最大深度至地面），出口接出水口；"
        "每段本段汇水面积为一个子汇水区，排入该段起端检查井");
    model.title << QStringLiteral("管道衔接：%1（GB 50014-2021 第5.3.1条），标高按计算表")
                       .arg(view.design.matching == PipeMatching::Crown ? QStringLiteral("管顶平接")
                                                                        : QStringLiteral("水面平接"));
    model.title << QStringLiteral("时间步长：报告步长取降雨时段 Δt = %1 min；湿期、干期步长 %2 s"
                                  "（不大于 1 min 且整除 Δt 的最长整秒步长）")
                       .arg(shortestText(rainfall.interval), shortestText(model.options.wetStepMin * 60));
    model.title += pipeSwmmSettingsLines(settings);
    return model;
}

QString pipeSwmmText(const PipeSheetView& view, const PipeSwmmSettings& settings,
                     const SwmmRainfall& rainfall, const QString& programVersion, const QString& project) {
    return swmmInpText(pipeSwmmModel(view, settings, rainfall, programVersion, project));
}

void writePipeSwmm(const QString& path, const PipeSheetView& view, const PipeSwmmSettings& settings,
                   const SwmmRainfall& rainfall, const QString& programVersion, const QString& project) {
    writeSwmmInp(path, pipeSwmmModel(view, settings, rainfall, programVersion, project));
}
