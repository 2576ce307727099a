#pragma once

#include "calc/fit/sheetreader.h"

#include <QString>

// True for the files read as spreadsheets: .xlsx and .ods (not the old binary .xls).
bool isSpreadsheetFile(const QString& path);

// The first sheet of an .xlsx or .ods file as the text parseFitTable reads: rows from row 1 and cells from
// column A, joined by tabs and line breaks, so a line and column number is the sheet's. Numbers in their
// shortest form without an exponent (12.3 stays "12.3", 100 stays "100"), texts as they are (a line break
// inside a cell becomes a space), formula cells by the value stored with them, error values by their name
// ("#DIV/0!"). The cells are read by `sheets`. Throws Error naming the file, or what `sheets` needs (its
// module missing).
QString spreadsheetText(const QString& path, SheetReader& sheets);
