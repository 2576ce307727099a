#pragma once

#include "calc/export/sheetexport.h"
#include "calc/pipes/pipeoutput.h"

#include <QString>

// The worksheet as a designer files it: the heading, then per segment its inputs and results side by side,
// warnings with their clauses. Each writer replaces the file whole or leaves the old one (temporary file and
// rename); each throws Error naming the file when it cannot be written.

// The sheet as the shared export takes it: numbers stay numbers, with the table's decimals.
ExportSheet pipeExportSheet(const PipeSheetView& view);
// CSV for spreadsheets: UTF-8 with byte-order mark, CR LF.
void writePipeSheetCsv(const QString& path, const PipeSheetView& view);
// XLSX: numbers stay numbers, shown with the table's decimals.
void writePipeSheetXlsx(const QString& path, const PipeSheetView& view);

// The header and rows the exports share: input columns, then the result columns after the ids.
QStringList pipeExportTitles();
QStringList pipeExportRow(const PipeSegmentResult& result, const PipeSegmentInput& input);
