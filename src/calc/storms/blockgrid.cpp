/*
 * Finds the block holding the storm's peak: r = 0.4, T = 60, dt = 5 gives 4.8, so block 4.
 */
#include "calc/storms/blockgrid.h"

#include <algorithm>
#include <cmath>

int peakBlockIndex(const BlockGrid& grid, double r) {
    const double position = r * grid.T / grid.dt;
    const double nearest = std::round(position);
    int k = int(std::floor(position));
    // On a block edge, r above 0.5 takes the earlier block: 0.75 gives 9, so 8.
    if (std::abs(position - nearest) <= 1e-9 * std::max(1.0, position)) {
        k = int(nearest);
        if (r > 0.5)
            --k;
    }
    return std::clamp(k, 0, grid.count - 1);
}
