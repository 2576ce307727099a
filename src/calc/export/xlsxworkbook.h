#pragma once

#include "calc/export/sheetmodel.h"

// Writes the sheets as one XLSX workbook, numbers as numbers with the column's decimals shown, through a
// temporary file in the same folder and a rename. Throws Error naming the file and the reason.
void writeSheetsXlsx(const QString& path, const QList<ExportSheet>& sheets);
