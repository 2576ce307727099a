#pragma once

#include <QString>
#include <vector>

// A point of a hydrograph: time from the storm start (min) and a value (flow L/s, or stored volume m³).
struct HydroPoint {
    double t = 0;
    double value = 0;
};

// One design storm as the storage calculation takes it: block depths over Δt, made by the caller (the storms
// engine) for one return period, with the depth curve's H(T).
struct StorageRain {
    double P = 0;
    std::vector<double> depths; // mm per block of Δt
    double totalDepth = 0;      // H(T), mm
};

// The catchment drained to the tank: F, ψ and the concentration time tc.
struct StorageCatchment {
    double areaHa = 0;
    double psi = 0;
    double tcMin = 0;
};

// 1 mm of rain over 1 ha is 10 m³; per minute that is 1000/6 L/s.
inline constexpr double LitresPerSecondPerMmMinHa = 1000.0 / 6.0;

// The inflow by the time–area method with a linear time–area curve: Q(t) = ψ·F × the mean intensity over
// [t − tc, t]. Piecewise linear between the block edges k·Δt and k·Δt + tc, from 0 to T + tc; flows in L/s.
std::vector<HydroPoint> timeAreaInflow(const StorageRain& rain, double dt, const StorageCatchment& catchment);

// ∫Q dt of a piecewise-linear hydrograph in L/s over minutes, in m³ (exact: trapezoids).
double hydrographVolumeM3(const std::vector<HydroPoint>& points);
