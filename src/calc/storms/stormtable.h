#pragma once

#include "calc/export/csvwriter.h"
#include "calc/export/sheetexport.h"
#include "calc/storms/designstorm.h"

// A storm as one table for spreadsheets: title lines (formula, method, T, Δt, r, version), then one row per
// block with its times and, per return period, depth (mm), intensity (mm/h) and cumulative depth (mm).
struct StormTable {
    QStringList titleLines;
    QStringList columns;
    QList<int> decimals; // per column, as shown
    QList<QList<double>> rows;
};

StormTable stormTable(const DesignStorm& storm, const QString& rNote, const QString& programVersion);

// The table's rows produced one by one for a long storm, under the heading of `heading` (a stormTable
// without rows); asked for in order, as the cumulative depths are running sums.
SheetRows stormSheetRows(const DesignStorm& storm, const StormTable& heading);
StormTable stormTableHeading(const DesignStorm& storm, const QString& rNote, const QString& programVersion);

// The table as the shared sheet export writes it to CSV and XLSX.
ExportSheet stormSheet(const StormTable& table);

// The sheet's CSV as the command line prints it: LF line ends, no BOM.
QString stormCsvText(const StormTable& table);
