#pragma once

#include "calc/storms/blockgrid.h"

// Chicago (Keifer–Chu) storm with peak at r·T. The depth within x minutes before the peak is r·H(x/r) and
// within y minutes after it (1−r)·H(y/(1−r)), so a window of D minutes with r·D before the peak and (1−r)·D
// after it holds r·H(D) + (1−r)·H(D) = H(D). Its derivative, H'(x/r), is the textbook before-peak intensity
// (a[(1−n)x/r + b]/(x/r + b)^(1+n) for a/(t+b)^n), so block depths are exact differences of H at the block
// edges for any formula form: nothing is sampled and nothing is integrated numerically.

// Cumulative depth (mm) from the storm start to time t (0 ≤ t ≤ T); a t within 1e-9·T of r·T is the peak.
double chicagoCumulative(const DepthFunction& H, double r, double T, double t);

// Depth (mm) of every block of the grid.
std::vector<double> chicagoBlocks(const DepthFunction& H, double r, const BlockGrid& grid);

// The same cumulative depth in closed form for i = A/(t+b)^n (mm/min): the integral of the textbook
// Keifer–Chu intensities, written out, e.g. before the peak r·A·[T/(T+b)^n − u/(u+b)^n] with u = (tp − t)/r.
double chicagoCumulativeClosedForm(double A, double b, double n, double r, double T, double t);
