#pragma once

#include "calc/export/reportdocument.h"
#include "calc/export/sheetmodel.h"

// A sheet as a 计算书 prints it: numbers right-aligned with their column's decimals, written as the CSV
// writes them (the same digits the command line prints), texts left-aligned.
ReportTable sheetReportTable(const ExportSheet& sheet, const QString& caption);
