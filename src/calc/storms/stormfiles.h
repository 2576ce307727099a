#pragma once

#include "stormtable.h"

// The storm table written as a spreadsheet file, atomically (temporary file in the same folder, then a
// rename), so a crash or a full disk never leaves half a file. Throws Error naming the file and the reason.
// CSV: UTF-8 with a BOM, CR LF. XLSX: numbers stay numbers, shown with the column's decimals.
void writeStormCsv(const QString& path, const StormTable& table);
void writeStormXlsx(const QString& path, const StormTable& table);
