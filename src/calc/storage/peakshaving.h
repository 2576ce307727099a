#pragma once

#include "calc/storage/hydrograph.h"

// The tank between an inflow and a constant outflow limit L: the outflow is min(inflow, L) while the tank is
// empty and L while it holds water, so it fills while the inflow exceeds L and empties through the same
// limit.
struct PeakShaving {
    std::vector<HydroPoint> outflow; // L/s, to the end of the inflow or the tank's draining, the later
    std::vector<HydroPoint> stored;  // m³, same times as the outflow
    double volumeM3 = 0;             // V = ∫(Q_in − Q_out)⁺ dt
    double maxStoredM3 = 0;          // the most the tank holds at one time (< V only with several peaks)
    double fullestMin = 0;           // when it holds the most
    double peakInflowLs = 0;
    double peakInflowMin = 0;
    double peakOutflowLs = 0;
    double outflowVolumeM3 = 0; // ∫Q_out dt, equal to the inflow's volume
    double emptyAtMin = 0;      // when the tank is dry again after its fullest; 0 when it never holds water
};

// Exact on the piecewise-linear inflow: each piece is split where it crosses L and where the tank runs dry
// (a root of the quadratic stored volume). The limit must be positive.
PeakShaving shavePeak(const std::vector<HydroPoint>& inflow, double limitLs);
