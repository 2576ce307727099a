#pragma once

#include <QtGlobal>

// What the pipe worksheet accepts, in one place so the manual can quote it. Far above any real worksheet
// (a city's network has some thousands of segments); a value beyond these is a typing error, refused with
// its range, where the design advice of pipewarnings.h (t1 of 5~15 min, n by material) only warns.
namespace PipeLimits {
inline constexpr qint64 MaxNetworkFileBytes = 64 * 1024 * 1024; // a network CSV or a project file
inline constexpr int MaxSegments = 50000;
inline constexpr qsizetype MaxNetworkCells = 1000000; // of a CSV or a paste: twenty a segment
inline constexpr double MaxLengthM = 100000;
inline constexpr double MaxSlope = 1;       // 45°
inline constexpr double MaxAreaHa = 100000; // 1000 km²; above 200 ha a model is advised (4.1.7)
inline constexpr double MaxRoughness = 1;
inline constexpr double MaxDiameterMm = 20000;
inline constexpr double MaxT1Min = 10080;      // a week; 5~15 min is advised (4.1.11)
inline constexpr double MaxElevationM = 10000; // |ground| and |invert|
inline constexpr double MaxCoordinate =
    1e9; // |x| and |y| of a manhole on the plan, projected metres or any unit
inline constexpr double MaxFlowK = 100;
inline constexpr double MaxLegacyM = 100;
inline constexpr int MaxSeriesSizes = 1000;
inline constexpr int NamedCycleSegments = 10; // a cycle is named by its first segments, then counted
} // namespace PipeLimits

// What the SWMM export accepts of its own settings (pipeswmm.h): SWMM's own ranges where it has them, else
// far beyond any real model.
namespace SwmmLimits {
inline constexpr double MaxRoutingStepS = 3600;
inline constexpr double MinRoutingStepS = 0.1;
inline constexpr double MaxAfterRainMin = 10080; // a week after the rain
inline constexpr double MaxFlowLengthM = 10000;
inline constexpr double MaxSlopePercent = 100;
inline constexpr double MaxRoughness = 1;
inline constexpr double MaxStorageMm = 1000;
inline constexpr double MaxRateMmH = 10000;
inline constexpr double MaxDecayPerH = 100;
inline constexpr double MaxDryDays = 365;
inline constexpr double MaxSuctionMm = 10000;
inline constexpr int MaxNameLength = 24; // as swmmNameFault allows
} // namespace SwmmLimits
