#pragma once

#include <QtGlobal>

// What the sponge-city check accepts, in one place so the manual can quote it. Far above any real station or
// site: 100 000 daily rows are some 270 years; a value beyond these is a typing error, refused with its
// range.
namespace SpongeLimits {
inline constexpr qint64 MaxDailyFileBytes = 16 * 1024 * 1024; // a CSV/TSV or .xlsx/.ods daily series
inline constexpr int MaxDailyRows = 100000;
inline constexpr double MaxDailyDepthMm = 2000; // one day at one gauge; anything larger is a typing error
inline constexpr qint64 MaxSiteFileBytes = 1024 * 1024; // a surfaces or facilities table
inline constexpr int MaxSurfaces = 1000;
inline constexpr int MaxFacilities = 1000;
inline constexpr double MaxAreaHa = 100000;        // one surface or the area one facility serves
inline constexpr double MaxFacilityVolumeM3 = 1e8; // one facility's effective volume
inline constexpr int NamedGaps = 5;                // a refusal names the first gaps, then counts them
// A series needs at least this many years (GB 50014-2021 附录 A 第A.0.1条); a shorter one is only warned.
inline constexpr int AdvisedYears = 30;
// Days of this depth or less are dropped (GB 50014-2021 附录 A 第A.0.1条: 小于或等于 2mm).
inline constexpr double DroppedDepthMm = 2;
} // namespace SpongeLimits
