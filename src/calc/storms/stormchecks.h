#pragma once

#include "calc/storms/blockgrid.h"

#include <QList>
#include <QString>

enum class StormMethod { Chicago, AlternatingBlocks };

// One self-check of a storm, as the window and the command line show it.
struct StormCheck {
    QString text;
    bool passed = false;
};

// Relative tolerance of the checks: sums of up to 10,000 differences of H stay far inside it.
inline constexpr double StormCheckTolerance = 1e-9;

// The checks every storm passes:
// - total depth equals H(T);
// - the largest block lies in the Δt window of greatest depth, r·Δt before r·T to (1−r)·Δt after it: the
//   block holding r·T, or its neighbour when r·T is close to a block edge;
// - the largest window of k blocks, W(k), for D = kΔt: with alternating blocks W(k) = H(D) for every k. In a
//   Chicago storm the D-window of greatest depth starts r·D before the peak, at r·(N − k)·Δt, so W(k) = H(D)
//   exactly when r·(N − k) is a whole number; otherwise its edges fall inside blocks and
//   H(D − Δt) ≤ W(k) ≤ H(D) (every (D − Δt)-window lies inside some k-block window);
// - no negative block.
QList<StormCheck> checkStorm(const std::vector<double>& depths, const DepthFunction& H, double r,
                             const BlockGrid& grid, StormMethod method);
