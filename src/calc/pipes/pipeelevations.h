#pragma once

#include "calc/pipes/pipeworksheet.h"

#include <QList>

// h/D of a circular pipe carrying `flowRatio` of its full-flow Q at the same slope and n: the uniform depth
// of the part-full circle under the same Manning formula (5.2.2, R = A/χ). Beyond the part-full maximum
// (about 1.076 Qf) the pipe runs full: 1.
double flowDepthRatio(double flowRatio);

struct IncomingPipe {
    const PipeSegmentResult* result = nullptr;
    QString id;
};

// The segment's profile from its diameter, slope and depth of flow: the inverts given, or carried down from
// the pipes coming in by the user's matching (5.3.1), never above an incoming invert (practice), lowered by
// a drop where the user's minimum cover asks for it; then the cover and the depth at both ends.
void placeElevations(PipeSegmentResult& result, const PipeSegmentInput& segment,
                     const QList<IncomingPipe>& upstream, const PipeDesign& design);

// A segment running uphill, cover below and depth beyond the user's limits (5.3.7), and each junction.
QList<PipeWarning> elevationWarnings(const PipeSegmentResult& result, const PipeSegmentInput& segment,
                                     const QList<IncomingPipe>& upstream, const PipeDesign& design);
