/*
 * Builds a rain pattern by cutting the depth function into block increments, sorting them and
 * placing them outward from the peak block. The grid must have at least one block.
 */
#include "calc/storms/alternatingblocks.h"

#include <algorithm>
#include <functional>

std::vector<double> alternatingBlocks(const DepthFunction& H, double r, const BlockGrid& grid) {
    const std::size_t count = std::size_t(grid.count);
    std::vector<double> increments(count);
    double previous = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double next = H(grid.edge(int(k) + 1));
        increments[k] = next - previous;
        previous = next;
    }
    std::stable_sort(increments.begin(), increments.end(), std::greater<>());

    std::vector<double> depths(count);
    const int peak = peakBlockIndex(grid, r);
    const int roomBefore = peak;
    const int roomAfter = grid.count - 1 - peak;
    int before = 0;
    int after = 0;
    depths[std::size_t(peak)] = increments[0];
    for (int j = 1; j < grid.count; ++j) {
        // With r = 0.4 the blocks after the peak go before, after, before, after, after. The small
        // addition keeps rounding in r × j from turning a tie into one more block before.
        const bool wantBefore = before + 1e-9 < r * j;
        if (before < roomBefore && (after == roomAfter || wantBefore)) {
            ++before;
            depths[std::size_t(peak - before)] = increments[std::size_t(j)];
        } else {
            ++after;
            depths[std::size_t(peak + after)] = increments[std::size_t(j)];
        }
    }
    return depths;
}
