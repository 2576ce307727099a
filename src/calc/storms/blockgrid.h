#pragma once

#include <functional>
#include <vector>

// A depth-duration curve H(D) in mm, D in minutes.
using DepthFunction = std::function<double(double)>;

// The time grid of a storm: N = T/Δt blocks of Δt minutes from the storm start.
struct BlockGrid {
    double T = 0;  // storm length, min
    double dt = 0; // time step, min
    int count = 0; // N

    double edge(int k) const { return k == count ? T : k * dt; }
};

// The block that holds the peak r·T. On a block edge the peak belongs to the side with the larger share of
// every window (after it for r < 0.5, before it for r > 0.5), which is also the larger of the two blocks.
int peakBlockIndex(const BlockGrid& grid, double r);
