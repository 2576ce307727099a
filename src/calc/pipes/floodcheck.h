#pragma once

#include "calc/pipes/pipechecks.h"

#include <functional>

// The accumulated, area-weighted ψ of every sheet position from each segment's own ψ, the way the worksheet
// accumulates it, so that equal own values give equal sums to the last bit.
QList<double> accumulatedPsi(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                             const std::function<double(const PipeSegmentResult&)>& ownPsi);

// A coefficient raised by the percentage, 1 where it would exceed 1 (4.1.8-3).
double raisedPsi(double psi, double percent);
// The own ψ with every surface raised before weighting, as 4.1.8-3 raises the Table 4.1.8-1 values.
double raisedOwnPsi(const PipeSegmentInput& input, const PipeSegmentResult& result, double percent);

// q at (P, t) of every sized segment, at its own t; throws Error naming a segment without q.
QList<double> intensitiesAt(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                            const IntensitySource& intensity, double P);

// The 内涝 re-run: fills the flood members of checks.segments and its notes and warnings.
void runFloodCheck(PipeChecks& checks, const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                   const PipeDesign& design, const IntensitySource& intensity);
