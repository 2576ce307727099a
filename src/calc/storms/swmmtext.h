#pragma once

#include "calc/export/swmmtimeseries.h"
#include "calc/storms/designstorm.h"

// SWMM 5 input text of a storm, ready to paste into an .inp file: a [RAINGAGES] section with one gage per
// return period (INTENSITY format, interval Δt as H:MM, TIMESERIES source) and a [TIMESERIES] section in mm/h
// with times from 0:00 and a zero at T where the rain ends. Comment lines name the formula, method, P, T, r,
// Δt and the program version. Throws Error when Δt is not a whole number of seconds (SWMM's finest time).
QString swmmText(const DesignStorm& storm, const QString& programVersion);

// The storm as the SWMM writer takes it.
SwmmRainfall swmmRainfall(const DesignStorm& storm, const QString& programVersion);

// Series and gage names, e.g. "TS_P2", "RG_P2".
QString swmmSeriesName(double P);
QString swmmGageName(double P);
