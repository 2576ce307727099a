/*
 * Picks a path through the computed sheet and lays its segments end to end as a longitudinal
 * profile. sheetPositionOf turns an id into a position, pipePathThrough extends that position to a
 * head and an outlet, and pipeProfileOf turns the positions into spans with running distances and
 * manhole names. The inputs must be the list the sheet was computed from, since each result points
 * into it by index.
 */
#include "calc/pipes/pipeprofile.h"

#include <QHash>
#include <algorithm>

namespace {
// The manholes' numbers written into ids "a-b": each id's second number the next one's first.
std::optional<QStringList> chainedNodes(const QStringList& ids) {
    // "1-2", "2-3" gives 1, 2, 3. "1-2", "3-4" does not chain and "1-2-3" has too many parts, so
    // both give nullopt and the caller names the manholes another way.
    QStringList nodes;
    for (const QString& id : ids) {
        const QStringList ends = id.split(u'-');
        if (ends.size() != 2 || ends[0].trimmed().isEmpty() || ends[1].trimmed().isEmpty())
            return std::nullopt;
        if (nodes.isEmpty())
            nodes << ends[0].trimmed();
        else if (nodes.last() != ends[0].trimmed())
            return std::nullopt;
        nodes << ends[1].trimmed();
    }
    return nodes;
}
} // namespace

int sheetPositionOf(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs, const QString& id) {
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        if (inputs[sheet.segments[i].input].id == id)
            return int(i);
    }
    return -1;
}

QList<int> pipePathThrough(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs,
                           const PipeDesign& design, int position) {
    if (position < 0 || position >= sheet.segments.size())
        return {};
    // Built once so that both walks find a neighbour by id without scanning the sheet at every
    // step.
    QHash<QString, int> positions;
    positions.reserve(sheet.segments.size());
    for (qsizetype i = 0; i < sheet.segments.size(); ++i)
        positions.insert(inputs[sheet.segments[i].input].id, int(i));
    // The duration as the next segment sees it, as the sheet took it: t1 + m·Σt2, m = 1 unless the legacy
    // factor is chosen.
    const auto timeLeaving = [&](int at) {
        // With t 12, t2 3 and m 2 the time leaving is 18; without a legacy factor it is 15.
        const PipeSegmentResult& result = sheet.segments[at];
        return result.tMin + design.legacyM.value_or(1.0) * result.t2Min;
    };
    QList<int> path{position};
    for (int at = position; !sheet.segments[at].upstreamIds.isEmpty();) {
        int governing = -1;
        for (const QString& id : sheet.segments[at].upstreamIds) {
            const int up = positions.value(id, -1);
            // The strict comparison keeps the earlier inflow on a tie: of 14, 16 and 16 the second
            // is taken. An id the sheet does not have is passed over.
            if (up >= 0 && (governing < 0 || timeLeaving(up) > timeLeaving(governing)))
                governing = up;
        }
        if (governing < 0)
            break;
        path.prepend(governing);
        at = governing;
    }
    // Downstream: the network has no cycles, but a sheet's size bounds the walk all the same.
    for (int at = position; path.size() <= sheet.segments.size();) {
        // An outlet's empty `to` matches no id, which ends the walk.
        const int down = positions.value(inputs[sheet.segments[at].input].to, -1);
        if (down < 0)
            break;
        path.append(down);
        at = down;
    }
    return path;
}

std::optional<double> PipeProfileSpan::crownUp() const {
    // The diameter is in millimetres and the levels in metres: an invert of 3.2 with 600 mm gives
    // a crown of 3.8.
    return invertUp ? std::optional<double>(*invertUp + diameterMm / 1000.0) : std::nullopt;
}

std::optional<double> PipeProfileSpan::crownDown() const {
    return invertDown ? std::optional<double>(*invertDown + diameterMm / 1000.0) : std::nullopt;
}

bool PipeProfile::complete() const {
    // all_of is true for an empty range, so a profile without spans has to be ruled out first.
    return !spans.isEmpty() && std::all_of(spans.cbegin(), spans.cend(),
                                           [](const PipeProfileSpan& s) { return s.hasElevations(); });
}

QStringList PipeProfile::ids() const {
    QStringList ids;
    for (const PipeProfileSpan& span : spans)
        ids << span.id;
    return ids;
}

PipeProfile pipeProfileOf(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs,
                          const QList<int>& path) {
    PipeProfile profile;
    double distance = 0;
    for (int position : path) {
        const PipeSegmentResult& result = sheet.segments[position];
        const PipeSegmentInput& input = inputs[result.input];
        PipeProfileSpan span;
        span.position = position;
        span.id = input.id;
        span.startM = distance;
        // Lengths of 40 and 35 give spans 0 to 40 and 40 to 75. A missing length counts as 0, so
        // the next span starts at the same point.
        span.endM = distance + input.lengthM.value_or(0);
        span.diameterMm = result.diameterMm;
        span.slope = result.slope;
        span.groundUp = result.groundUp;
        span.groundDown = result.groundDown;
        span.invertUp = result.invertUp;
        span.invertDown = result.invertDown;
        distance = span.endM;
        profile.spans << span;
    }
    if (const std::optional<QStringList> chained = chainedNodes(profile.ids()))
        profile.nodes = *chained;
    else if (!profile.spans.isEmpty())
        profile.nodes = profile.ids() << QStringLiteral("出口");
    return profile;
}
