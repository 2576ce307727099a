/*
 * Turns a flat list of segments into links by list position and a calculation order, and vets the
 * numbers of a single segment. buildPipeNetwork first maps ids to positions, then resolves every
 * `to` into a downstream index and an upstream entry, then sorts; a sort that comes out short is
 * how it learns of a cycle. checkSegmentNumbers needs no network, only the segment and whether to
 * hold it to the rules of a head. Both throw Error at the first fault they meet, so a caller gets
 * one message at a time and never a half-built network.
 */
#include "calc/pipes/pipenetwork.h"

#include "calc/numbertext.h"
#include "calc/pipes/pipelimits.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <queue>

namespace {
QString segmentName(const PipeSegmentInput& segment) {
    return QStringLiteral("管段 %1").arg(shortQuote(segment.id));
}

// Kahn's order; ready segments leave in input order so the table reads like the input.
QList<int> upstreamFirstOrder(const PipeNetwork& network) {
    const qsizetype count = network.downstream.size();
    // Counts the inflows of each segment that are not yet in the order; at 0 the segment is ready.
    QList<int> pending(count);
    for (qsizetype i = 0; i < count; ++i)
        pending[i] = int(network.upstream[i].size());
    // std::greater puts the smallest index on top. With 1 and 2 both draining into 0, the queue
    // starts with 1 and 2, and 0 enters only when both are placed: the order is 1, 2, 0.
    std::priority_queue<int, std::vector<int>, std::greater<>> ready;
    for (int i = 0; i < count; ++i) {
        if (pending[i] == 0)
            ready.push(i);
    }
    QList<int> order;
    order.reserve(count);
    while (!ready.empty()) {
        const int next = ready.top();
        ready.pop();
        order.append(next);
        const int down = network.downstream[next];
        // An outlet has -1 here, so the sign is tested before the value is used as an index. The
        // count reaches 0 once, with the last inflow, so no segment is queued twice.
        if (down >= 0 && --pending[down] == 0)
            ready.push(down);
    }
    // Segments on a cycle keep waiting for each other and never reach 0, so the list is then
    // shorter than the input. buildPipeNetwork relies on that.
    return order;
}

// A segment left out of the order lies on a cycle or drains into one; following `to` from it meets the cycle.
QString cycleText(const QList<PipeSegmentInput>& segments, const PipeNetwork& network, int start) {
    // Walks down until an index comes up a second time; `seen` holds where in `path` it first
    // stood, and the cycle runs from there to the end. `start` must be a segment whose way down
    // never reaches an outlet, or -1 would be used as an index.
    QList<int> path;
    QHash<int, qsizetype> seen;
    int at = start;
    while (!seen.contains(at)) {
        seen.insert(at, path.size());
        path.append(at);
        at = network.downstream[at];
    }
    QStringList ids;
    const qsizetype first = seen.value(at);
    const qsizetype length = path.size() - first;
    for (qsizetype i = first; i < path.size() && ids.size() < PipeLimits::NamedCycleSegments; ++i)
        ids << shortQuote(segments[path[i]].id);
    // A cycle of 12 shows ten ids and then the count 12. One of ten or fewer is shown whole and
    // ends with its first id again, as in 7 → 8 → 7.
    if (length > PipeLimits::NamedCycleSegments)
        return ids.join(QStringLiteral(" → ")) + QStringLiteral(" → …（环路共 %1 个管段）").arg(length);
    ids << shortQuote(segments[at].id);
    return ids.join(QStringLiteral(" → "));
}

void requirePositive(const PipeSegmentInput& segment, const std::optional<double>& value,
                     const QString& what) {
    if (!value)
        throw Error(QStringLiteral("%1 缺少%2").arg(segmentName(segment), what));
    // Written as a negated `> 0` so that NaN, which fails every comparison, is refused along with
    // zero and negative values.
    if (!(*value > 0))
        throw Error(QStringLiteral("%1 的%2须大于0：%3")
                        .arg(segmentName(segment), what, significantText(*value, 12)));
}

// Beyond `high` a value is a typing error, not a design: refused before it prints a number of 300 digits.
void requireAtMost(const PipeSegmentInput& segment, const std::optional<double>& value, const QString& what,
                   double high, const QString& unit) {
    // A missing value passes, since whether it may be missing is decided elsewhere; the lower
    // bound is left to requirePositive.
    if (value && *value > high)
        throw Error(QStringLiteral("%1 的%2不应大于 %3%4：%5")
                        .arg(segmentName(segment), what, significantText(high, 12), unit,
                             significantText(*value, 12)));
}

void requireElevation(const PipeSegmentInput& segment, const std::optional<double>& value,
                      const QString& what) {
    const double high = PipeLimits::MaxElevationM;
    // Levels below the datum are valid, so the size is tested and not the sign. A missing level
    // passes, as a slope can stand in for the inverts.
    if (value && !(std::abs(*value) <= high))
        throw Error(
            QStringLiteral("%1 的%2应在 -%3～%3 m 之间：%4")
                .arg(segmentName(segment), what, significantText(high, 12), significantText(*value, 12)));
}

void requireCoefficient(const PipeSegmentInput& segment, double psi, const QString& what) {
    // The range is open at 0 and closed at 1: a ψ of 1 passes, 0 does not.
    if (!(psi > 0 && psi <= 1))
        throw Error(QStringLiteral("%1 的%2须在0与1之间（大于0）：%3")
                        .arg(segmentName(segment), what, significantText(psi, 12)));
}
} // namespace

PipeNetwork buildPipeNetwork(const QList<PipeSegmentInput>& segments, bool singleOutlet) {
    if (segments.isEmpty())
        throw Error(QStringLiteral("没有管段"));
    if (segments.size() > PipeLimits::MaxSegments)
        throw Error(QStringLiteral("管段最多 %1 个（给出了 %2 个）")
                        .arg(PipeLimits::MaxSegments)
                        .arg(segments.size()));
    // All ids are collected before any `to` is resolved, because a segment may drain into one that
    // stands later in the list.
    QHash<QString, int> index;
    for (int i = 0; i < segments.size(); ++i) {
        const QString& id = segments[i].id;
        if (id.isEmpty())
            throw Error(QStringLiteral("第 %1 个管段没有编号").arg(i + 1));
        // Without this test the later insert would replace the earlier index, and a `to` with that
        // id would silently mean the last one.
        if (index.contains(id))
            throw Error(QStringLiteral("管段编号重复：%1").arg(shortQuote(id)));
        index.insert(id, i);
    }

    PipeNetwork network;
    network.downstream.fill(-1, segments.size());
    network.upstream.resize(segments.size());
    for (int i = 0; i < segments.size(); ++i) {
        const QString& to = segments[i].to;
        if (to.isEmpty()) {
            network.outlets.append(i);
            continue;
        }
        const int down = index.value(to, -1);
        if (down < 0)
            throw Error(
                QStringLiteral("%1 的下游管段 %2 不存在").arg(segmentName(segments[i]), shortQuote(to)));
        // Caught apart from longer cycles so that the message says it plainly.
        if (down == i)
            throw Error(QStringLiteral("%1 的下游是它自己").arg(segmentName(segments[i])));
        network.downstream[i] = down;
        network.upstream[down].append(i);
    }

    network.order = upstreamFirstOrder(network);
    if (network.order.size() < segments.size()) {
        // At least one index is missing from the set here, so the loop always throws; it starts
        // the cycle text at the first such segment in input order.
        const QSet<int> ordered(network.order.cbegin(), network.order.cend());
        for (int i = 0; i < segments.size(); ++i) {
            if (!ordered.contains(i))
                throw Error(QStringLiteral("管段构成环路：%1").arg(cycleText(segments, network, i)));
        }
    }
    if (network.outlets.isEmpty())
        throw Error(QStringLiteral("没有出水口管段（下游为空的管段）"));
    // Twelve outlets are listed as ten ids and "…", while the message still gives the full count;
    // exactly ten are listed without the mark.
    if (singleOutlet && network.outlets.size() > 1) {
        QStringList ids;
        for (int outlet : network.outlets) {
            if (ids.size() == PipeLimits::NamedCycleSegments) {
                ids << QStringLiteral("…");
                break;
            }
            ids << shortQuote(segments[outlet].id);
        }
        throw Error(QStringLiteral("要求一个出水口，但有 %1 个：%2")
                        .arg(network.outlets.size())
                        .arg(ids.join(u'、')));
    }
    return network;
}

void checkSegmentNumbers(const PipeSegmentInput& segment, bool isHead) {
    // The upper limits come first, for whatever values are present; which values must be there and
    // be positive is settled further down.
    requirePositive(segment, segment.lengthM, QStringLiteral("管长"));
    requireAtMost(segment, segment.lengthM, QStringLiteral("管长"), PipeLimits::MaxLengthM,
                  QStringLiteral(" m"));
    requireAtMost(segment, segment.slope, QStringLiteral("坡度"), PipeLimits::MaxSlope, QString());
    requireAtMost(segment, segment.n, QStringLiteral("粗糙系数n"), PipeLimits::MaxRoughness, QString());
    requireAtMost(segment, segment.diameterMm, QStringLiteral("管径"), PipeLimits::MaxDiameterMm,
                  QStringLiteral(" mm"));
    requireAtMost(segment, segment.areaHa, QStringLiteral("汇水面积"), PipeLimits::MaxAreaHa,
                  QStringLiteral(" ha"));
    requireAtMost(segment, segment.t1Min, QStringLiteral("地面集水时间t1"), PipeLimits::MaxT1Min,
                  QStringLiteral(" min"));
    for (const auto& [value, what] : {std::pair{segment.groundUp, QStringLiteral("上游地面标高")},
                                      std::pair{segment.groundDown, QStringLiteral("下游地面标高")},
                                      std::pair{segment.invertUp, QStringLiteral("上游管内底标高")},
                                      std::pair{segment.invertDown, QStringLiteral("下游管内底标高")}})
        requireElevation(segment, value, what);
    for (const auto& [value, what] :
         {std::pair{segment.x, QStringLiteral("X坐标")}, std::pair{segment.y, QStringLiteral("Y坐标")}}) {
        if (value && !(std::abs(*value) <= PipeLimits::MaxCoordinate))
            throw Error(QStringLiteral("%1 的%2应在 -%3～%3 之间：%4")
                            .arg(segmentName(segment), what, significantText(PipeLimits::MaxCoordinate, 12),
                                 significantText(*value, 12)));
    }
    // Each surface is held to the limit by itself; their sum is not tested here.
    for (const SurfaceShare& surface : segment.surfaces)
        requireAtMost(segment, surface.areaHa, QStringLiteral("地面面积"), PipeLimits::MaxAreaHa,
                      QStringLiteral(" ha"));
    // A given slope takes precedence: the inverts are then not compared with each other. Without
    // one, both inverts are needed and must fall, so 10.5 to 10.2 passes and 10.2 to 10.2 is
    // refused.
    if (segment.slope) {
        requirePositive(segment, segment.slope, QStringLiteral("坡度"));
    } else if (segment.invertUp && segment.invertDown) {
        if (!(*segment.invertUp > *segment.invertDown))
            throw Error(QStringLiteral("%1 的坡度须大于0：上游管内底 %2 不高于下游管内底 %3")
                            .arg(segmentName(segment), significantText(*segment.invertUp, 12),
                                 significantText(*segment.invertDown, 12)));
    } else {
        throw Error(QStringLiteral("%1 缺少坡度（或上、下游管内底标高）").arg(segmentName(segment)));
    }
    requirePositive(segment, segment.n, QStringLiteral("粗糙系数n"));
    // A diameter may be left out, but one that is given has to be positive.
    if (segment.diameterMm)
        requirePositive(segment, segment.diameterMm, QStringLiteral("管径"));

    // A segment without its own catchment only carries the flow from upstream; a head must drain an area.
    if (!segment.surfaces.isEmpty()) {
        // The surfaces carry their own coefficients, so a separate ψ would be a second answer to
        // the same question.
        if (segment.psi)
            throw Error(
                QStringLiteral("%1 同时给出了径流系数ψ与地面组成，只能给一个").arg(segmentName(segment)));
        for (const SurfaceShare& surface : segment.surfaces) {
            requireCoefficient(segment, surface.psi, QStringLiteral("地面径流系数"));
            if (!(surface.areaHa > 0))
                throw Error(QStringLiteral("%1 的地面面积须大于0：%2")
                                .arg(segmentName(segment), significantText(surface.areaHa, 12)));
        }
    } else if (isHead || (segment.areaHa && *segment.areaHa != 0)) {
        requirePositive(segment, segment.areaHa, QStringLiteral("汇水面积"));
        if (!segment.psi)
            throw Error(QStringLiteral("%1 缺少径流系数ψ").arg(segmentName(segment)));
        requireCoefficient(segment, *segment.psi, QStringLiteral("径流系数ψ"));
    }
    // Only a head must have t1; elsewhere it may be absent, but not zero or negative.
    if (isHead)
        requirePositive(segment, segment.t1Min, QStringLiteral("地面集水时间t1"));
    else if (segment.t1Min)
        requirePositive(segment, segment.t1Min, QStringLiteral("地面集水时间t1"));
}
