#pragma once

#include "calc/export/sheetmodel.h"

#include <QByteArray>

// One CSV line: cells with a comma, quote or line end quoted, quotes doubled.
QString csvLine(const QStringList& cells);
// Rows of cells as CSV lines, each ended by CR LF.
QString csvText(const QList<QStringList>& rows);
// CSV text as spreadsheets read the Chinese right: UTF-8 after a byte-order mark.
QByteArray csvBytes(const QString& text);

// The sheet as CSV: UTF-8 with a BOM, CR LF, the title lines, the headers, the rows.
QByteArray sheetCsv(const ExportSheet& sheet);
// Several sheets in one CSV, a blank line between them, one BOM at the start.
QByteArray sheetsCsv(const QList<ExportSheet>& sheets);

// Writes the CSV through a temporary file and a rename. Throws Error naming the file and the reason.
void writeSheetCsv(const QString& path, const ExportSheet& sheet);
