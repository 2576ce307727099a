#pragma once

// What the storage calculation accepts, beside the pipe worksheet's limits. Far above any real tank; a value
// beyond these is a typing error, refused with its range.
namespace StorageLimits {
inline constexpr double MaxAreaHa = 100000;    // as the pipe worksheet (1000 km²)
inline constexpr double MaxTcMin = 10080;      // a week
inline constexpr double MaxFlowLs = 1e7;       // 10,000 m³/s: outflow limit, emptying flow, capacity
inline constexpr double MaxTargetHours = 8760; // a year
inline constexpr double MaxFreeboardM = 100;
inline constexpr double MaxDepthMm = 1000;           // old-edition D
inline constexpr double MaxSafetyFactor = 10;        // old-edition β
inline constexpr double MaxInterceptionRatio = 1000; // n, n₀
inline constexpr double MaxFillHours = 1000;         // old-edition tᵢ
inline constexpr double MaxDryFlowM3s = 10000;       // Q_dr
inline constexpr double MaxFormulaB = 1000;          // b of the intensity formula
inline constexpr double MaxFormulaN = 5;             // n of the intensity formula
inline constexpr double MaxUpstreamM3min = 1e6;      // Qᵢ of the 脱过系数 formula
inline constexpr double MaxDurationMin = 10080;      // t of the 脱过系数 formula
inline constexpr int MaxStoragePoints = 60000; // hydrograph points of one P: a day at 1 min holds ~2,900
} // namespace StorageLimits
