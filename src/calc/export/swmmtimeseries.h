#pragma once

#include "core/deviceoutput.h"

#include <QList>
#include <QString>
#include <QStringList>

// One rain gage of a SWMM input and the time series it reads: intensities in mm/h, one per interval.
struct SwmmRainSeries {
    QString gage;   // "RG_P2"
    QString series; // "TS_P2"
    QString note;   // the comment line above its values
    QList<double> values;
};

// Rain for SWMM 5: gages of INTENSITY format that share one interval, and their series on common times.
struct SwmmRainfall {
    QString title;       // the comment line at the top
    double interval = 0; // minutes
    QList<double> times; // minutes from 0:00: where each value starts, then where the rain ends (value 0)
    QList<SwmmRainSeries> series;
    QString seriesNote; // a comment line above the series, when there is one ("i 与 q 的换算：…")
};

// SWMM 5 input text, ready to paste into an .inp file: a [RAINGAGES] section with one gage per series
// (INTENSITY format, the interval as H:MM, TIMESERIES source) and a [TIMESERIES] section, each series
// closed by a zero where the rain ends. Throws Error when a time is not a whole number of seconds (SWMM's
// finest time), before any text is made.
QString swmmRainfallText(const SwmmRainfall& rainfall);
// The same text written as it is produced, line by line (checked before the first line).
void writeSwmmRainfallText(DeviceOutput& out, const SwmmRainfall& rainfall);
// The text as a UTF-8 file, through a temporary file and a rename. Throws Error naming the file and the
// reason.
void writeSwmmRainfall(const QString& path, const SwmmRainfall& rainfall);

// Why a text cannot be (part of) a SWMM object name, or empty when it can: SWMM splits its lines at white
// space and reads ";" as a comment and "[" as a section, and its files are safest in ASCII, so a name is
// 1 to 24 ASCII letters, digits, "_", "-" or ".". `what` names the text in the message.
QString swmmNameFault(const QString& name, const QString& what);

// "0:05", "1:30", "24:00"; "0:00:30" when the time has seconds. Throws Error for a fraction of a second.
QString swmmClockText(double minutes);
