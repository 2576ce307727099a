#pragma once

#include "calc/tables/tablelayout.h"

class QChartView;

// The window's exports. Each writes through a temporary file and a rename, and throws Error naming the file
// and the reason.

// Every layout in one CSV (UTF-8 with BOM).
void writeTablesCsv(const QString& path, const QList<TableLayout>& layouts);
// One sheet per layout.
void writeTablesXlsx(const QString& path, const QList<TableLayout>& layouts);
// The chart as it is shown, as PNG or SVG.
void writeChartPng(const QString& path, QChartView& view);
void writeChartSvg(const QString& path, QChartView& view);
