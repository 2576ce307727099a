#include "calc/storage/hydrograph.h"

#include <algorithm>
#include <cmath>

namespace {
// Cumulative depth C(t) in mm: linear within each block, 0 before the storm, H after it.
class Cumulative {
public:
    Cumulative(const std::vector<double>& depths, double dt) : m_depths(depths), m_dt(dt) {
        m_prefix.assign(depths.size() + 1, 0.0);
        for (std::size_t k = 0; k < depths.size(); ++k)
            m_prefix[k + 1] = m_prefix[k] + depths[k];
    }
    double at(double t) const {
        if (t <= 0)
            return 0;
        const std::size_t count = m_depths.size();
        const double blocks = t / m_dt;
        if (blocks >= double(count))
            return m_prefix[count];
        const auto k = std::size_t(std::floor(blocks));
        return m_prefix[k] + m_depths[k] * (t - double(k) * m_dt) / m_dt;
    }

private:
    const std::vector<double>& m_depths;
    double m_dt;
    std::vector<double> m_prefix;
};
} // namespace

std::vector<HydroPoint> timeAreaInflow(const StorageRain& rain, double dt,
                                       const StorageCatchment& catchment) {
    const std::size_t count = rain.depths.size();
    const double T = double(count) * dt;
    const double tc = catchment.tcMin;
    // Knots where either end of the window [t − tc, t] crosses a block edge.
    std::vector<double> knots;
    knots.reserve(2 * count + 2);
    for (std::size_t k = 0; k <= count; ++k) {
        knots.push_back(double(k) * dt);
        knots.push_back(double(k) * dt + tc);
    }
    std::sort(knots.begin(), knots.end());
    const double close = 1e-9 * (T + tc);
    std::vector<double> unique;
    unique.reserve(knots.size());
    for (double t : knots) {
        if (unique.empty() || t - unique.back() > close)
            unique.push_back(t);
    }
    const Cumulative C(rain.depths, dt);
    const double scale = catchment.psi * catchment.areaHa * LitresPerSecondPerMmMinHa / tc;
    std::vector<HydroPoint> points;
    points.reserve(unique.size());
    for (double t : unique)
        points.push_back({t, std::max(0.0, scale * (C.at(t) - C.at(t - tc)))});
    // The window has left the storm at T + tc: the last point is exactly zero.
    points.back().value = 0;
    points.front().value = 0;
    return points;
}

double hydrographVolumeM3(const std::vector<HydroPoint>& points) {
    double sum = 0; // L/s · min
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += (points[i].value + points[i - 1].value) / 2 * (points[i].t - points[i - 1].t);
    return sum * 60 / 1000;
}
