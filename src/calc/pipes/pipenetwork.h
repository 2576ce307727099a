#pragma once

#include "calc/pipes/pipeinputs.h"

#include <QList>

// The segments as a tree draining to its outlet(s), by index into the input list.
struct PipeNetwork {
    QList<int> order;           // every segment after all the segments that flow into it
    QList<int> downstream;      // per segment, -1 at an outlet
    QList<QList<int>> upstream; // per segment, in input order
    QList<int> outlets;
};

// Links the segments by `to`. Throws Error naming the fault: an empty or repeated id, a `to` that names no
// segment, a cycle, or more than one outlet when one is required.
PipeNetwork buildPipeNetwork(const QList<PipeSegmentInput>& segments, bool singleOutlet);

// Throws Error naming the segment and the number that is missing or out of its range: lengths, slopes,
// areas, ψ, n and diameters; t1 at a head.
void checkSegmentNumbers(const PipeSegmentInput& segment, bool isHead);
