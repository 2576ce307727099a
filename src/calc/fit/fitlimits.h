#pragma once

#include <QtGlobal>

// What a table to fit may hold, in one place so the manual can quote it. An official table has some ten
// return periods by twenty durations; these lie far above, and refuse a wrong file (a log, /dev/zero, a
// whole database export) before it fills memory. P and t of a cell are in the ranges of inputlimits.h.
namespace FitLimits {
inline constexpr qint64 MaxTableFileBytes = 16 * 1024 * 1024; // a CSV/TSV text or an .xlsx/.ods file
inline constexpr int MaxTableCells = 100000;                  // value cells, empty ones included
inline constexpr int MaxTableColumns = 1000;                  // of one row
} // namespace FitLimits
