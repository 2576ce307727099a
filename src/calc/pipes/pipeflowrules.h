#pragma once

#include "calc/pipes/pipeworksheet.h"

#include <optional>

// A segment's own Q = K·ψ·q·F below the largest Q coming in (a short steep segment after a long flat one:
// its longer t lowers q more than its own area adds): warned of, and with the user's switch on the upstream
// Q is carried, as published worked answers do. Practice, not a clause. Sets flowLs and formulaFlowLs.
std::optional<PipeWarning> applyUpstreamFlow(PipeSegmentResult& result,
                                             std::optional<double> largestUpstreamLs,
                                             const PipeDesign& design);

// Sizing found no size of the series whose full flow carries Q (5.2.4: rain pipes run full) and took the
// largest: its own warning, naming that size.
PipeWarning seriesExhaustedWarning(const PipeSegmentResult& result);

// The heading line that says how the flow rule and the elevations were set, all the user's choices.
QString flowRulesHeading(const PipeDesign& design);
QString elevationsHeading(const PipeDesign& design);
