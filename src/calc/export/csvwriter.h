#pragma once

#include "calc/export/sheetmodel.h"
#include "core/deviceoutput.h"

#include <QByteArray>

#include <functional>

// One CSV line: cells with a comma, quote or line end quoted, quotes doubled.
QString csvLine(const QStringList& cells);
// One CSV line written as produced, ended by CR LF; or by LF for a terminal, where every CR LF becomes LF,
// inside quoted cells too, as the printed text always had it.
enum class CsvLineEnd { CrLf, Lf };
void writeCsvLine(DeviceOutput& out, const QStringList& cells, CsvLineEnd end);
// A sheet whose rows are produced one by one, for tables too long to hold: the lines of sheetCsv.
struct SheetRows {
    QStringList titleLines;
    QStringList columns;
    QList<int> decimals; // per column; missing or negative: the shortest exact text
    qsizetype count = 0;
    std::function<QList<SheetCell>(qsizetype)> row;
};
// The sheet's rows, read from it while it lives.
SheetRows sheetRowsOf(const ExportSheet& sheet);
// The title lines, the headers and the rows, without a BOM; progress(done, count) follows the rows.
void writeSheetRows(DeviceOutput& out, const SheetRows& sheet, CsvLineEnd end,
                    const OutputProgress& progress = {});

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
