#pragma once

#include "calc/intensitysource.h"

#include <QList>

// Return periods of a table unless the user gives others: 1, 2, 3, 5, 10, 20, 30, 50, 100 a.
QList<double> defaultPeriods();

// The durations of the design tables: 5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180 min.
QList<double> standardDurations();

// Long durations a table adds for a formula made for them: 240, 360, 720, 1440 min (4, 6, 12 and 24 h).
QList<double> longDurations();

// Whether a condition states that its formula holds at duration t: it has a duration part ("T≤1440") and
// every duration part holds at t. P parts are not read. "P=5|T≤1440" allows 240; "P=5", "" and an
// unreadable part state nothing, so they allow no duration beyond the standard ones.
bool conditionAllowsDuration(const QString& condition, double t);

// The standard durations, then each long one that a formula the selection can use allows by its condition:
// any formula of an automatic city (its run may pick any of them), the chosen one otherwise.
QList<double> defaultDurations(const IntensitySource& source);
