#pragma once

#include "calc/export/swmmtimeseries.h"
#include "calc/storms/designstorm.h"

// SWMM 5 input text of a storm, ready to paste into an .inp file: a [RAINGAGES] section with one gage per
// return period (INTENSITY format, interval Δt as H:MM, TIMESERIES source) and a [TIMESERIES] section in mm/h
// with times from 0:00 and a zero at T where the rain ends. Comment lines name the formula, method, P, T, r,
// Δt and the program version. The names carry `prefix` (empty: swmmDefaultPrefix), so that storms of other
// formulas or patterns go into the same model without a duplicate ID. Throws Error when Δt is not a whole
// number of seconds (SWMM's finest time) or the prefix is not a SWMM-safe name.
QString swmmText(const DesignStorm& storm, const QString& programVersion, const QString& prefix = {});

// The storm as the SWMM writer takes it; the prefix as for swmmText.
SwmmRainfall swmmRainfall(const DesignStorm& storm, const QString& programVersion,
                          const QString& prefix = {});

// The names' default prefix: the pattern ("CHI" Chicago, "BLK" alternating blocks), "_" and four hex digits
// hashed from the formula label, T, Δt and r, e.g. "CHI_3F2A". Two formulas, or the same one at another T
// or r, get other names; the same storm exported again gets the same ones.
QString swmmDefaultPrefix(const DesignStorm& storm);

// Why a prefix the user gives cannot be used, or empty.
QString swmmPrefixFault(const QString& prefix);

// Series and gage names: ("CHI_3F2A", 2) -> "TS_CHI_3F2A_P2", "RG_CHI_3F2A_P2".
QString swmmSeriesName(const QString& prefix, double P);
QString swmmGageName(const QString& prefix, double P);
