#pragma once

#include "calc/pipes/pipechecks.h"

// Whether any segment, or the design, gives a ψ before redevelopment.
bool hasPsiBefore(const QList<PipeSegmentInput>& inputs, const PipeCheckDesign& design);

// Peak flow before and after at the same P and t (4.1.6), at the pipe P and, when the 内涝 check runs, at the
// 内涝 P with the same raise of each own composite ψ on both sides and the 内涝 run's q, so that run goes
// first. Throws Error naming a segment without a ψ before.
void runRedevelopmentCheck(PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                           const PipeWorksheet& sheet, const PipeDesign& design);
