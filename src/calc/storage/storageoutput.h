#pragma once

#include "calc/export/reportdocument.h"
#include "calc/export/sheetexport.h"
#include "calc/storage/storagecalc.h"

#include <QByteArray>

// The one set of texts every output of a storage result shows, so the window, the command line and the
// 计算书 give the same digits.

// The summary of one return period as label/value rows: peak in and out, V, fullest, empty, emptying.
QList<QPair<QString, QString>> storageSummaryRows(const StorageSeries& series);

// The method, every return period's summary, self-checks and findings, then the old-edition estimates.
QString storageText(const StorageResult& result);

// A summary sheet, then one sheet per return period: time, inflow, outflow and stored volume at every
// point of the outflow (which holds every point of the inflow, the crossings of the limit and the moment the
// tank runs dry).
QList<ExportSheet> storageSheets(const StorageResult& result, const QString& programVersion);

// Every number unrounded, the texts as above.
QByteArray storageJson(const StorageResult& result, const QString& program);

// The 计算书 without figures; the window adds its chart.
ReportDocument storageReport(const StorageResult& result, const ReportTitleBlock& titleBlock);

// The inflow at time t, linear between its points (0 outside them).
double inflowAt(const std::vector<HydroPoint>& inflow, double t);
