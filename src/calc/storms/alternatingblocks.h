#pragma once

#include "calc/storms/blockgrid.h"

// Alternating blocks: the increments H(kΔt) − H((k−1)Δt) of the intensity table, largest first, the largest
// at the peak block and each next one beside the blocks already placed: before the peak while fewer than r of
// the placed blocks lie before it, else after it (for r = 0.5 strictly alternating, starting before the
// peak). The first k blocks placed are then contiguous and hold H(kΔt).
std::vector<double> alternatingBlocks(const DepthFunction& H, double r, const BlockGrid& grid);
