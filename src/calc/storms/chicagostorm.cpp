#include "calc/storms/chicagostorm.h"

#include <algorithm>
#include <cmath>

namespace {
// total = H(T), asked once per storm rather than at every block edge.
double cumulativeOf(const DepthFunction& H, double total, double r, double T, double t) {
    const double tp = r * T;
    // A block edge on the peak carries the noise of r·T (0.55·100 = 55.00000000000001): it is the peak, and
    // the formula is never asked for the 1e-14 minutes left between them.
    if (std::abs(t - tp) <= 1e-9 * T)
        return r * total;
    // Distances written as T − t/r and T − (T − t)/(1 − r): both give exactly T at the storm's ends.
    if (t < tp)
        return r * total - r * H(std::max(0.0, T - t / r));
    return r * total + (1 - r) * H(std::max(0.0, T - (T - t) / (1 - r)));
}
} // namespace

double chicagoCumulative(const DepthFunction& H, double r, double T, double t) {
    return cumulativeOf(H, H(T), r, T, t);
}

std::vector<double> chicagoBlocks(const DepthFunction& H, double r, const BlockGrid& grid) {
    std::vector<double> depths(std::size_t(grid.count));
    const double total = H(grid.T);
    double previous = cumulativeOf(H, total, r, grid.T, 0);
    for (int k = 0; k < grid.count; ++k) {
        const double next = cumulativeOf(H, total, r, grid.T, grid.edge(k + 1));
        depths[std::size_t(k)] = next - previous;
        previous = next;
    }
    return depths;
}

double chicagoCumulativeClosedForm(double A, double b, double n, double r, double T, double t) {
    const double tp = r * T;
    // ∫ A[(1−n)u + b]/(u + b)^(1+n) du = A·u/(u + b)^n: the before- and after-peak intensities, integrated.
    const auto primitive = [&](double u) { return A * u / std::pow(u + b, n); };
    if (t <= tp)
        return r * (primitive(T) - primitive((tp - t) / r));
    return r * primitive(T) + (1 - r) * primitive((t - tp) / (1 - r));
}
