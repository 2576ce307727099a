#pragma once

#include "designstorm.h"

// A storm as one table for spreadsheets: title lines (formula, method, T, Δt, r, version), then one row per
// block with its times and, per return period, depth (mm), intensity (mm/h) and cumulative depth (mm).
struct StormTable {
    QStringList titleLines;
    QStringList columns;
    QList<int> decimals; // per column, as shown
    QList<QList<double>> rows;
};

StormTable stormTable(const DesignStorm& storm, const QString& rNote, const QString& programVersion);

// The table as plain CSV text (LF, no BOM), as the command line prints it.
QString stormCsvText(const StormTable& table);
