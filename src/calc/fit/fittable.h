#pragma once

#include "calc/fit/sheetreader.h"
#include "calc/intensityconversion.h"

#include <QString>
#include <vector>

// What the values of a table are: rainfall depth H (mm), i (mm/min), i (mm/h) or q (L/(s·ha)).
enum class FitUnit { Depth, MillimetrePerMinute, MillimetrePerHour, LitrePerSecondHectare };

// One cell of an official P × t table.
struct FitPoint {
    double P = 0;     // return period, years
    double t = 0;     // duration, minutes
    double value = 0; // in the table's unit
};

// A cell of the table text as a message names it: line and column from 1.
struct FitTableCell {
    int row = 0;
    int column = 0;
};

// A table as read: its points in reading order (P by P, t ascending as written), their unit, and the cells of
// a P × t table left empty (an official table may lack the long durations of some P), which are no points.
struct FitTable {
    FitUnit unit = FitUnit::Depth;
    std::vector<FitPoint> points;
    std::vector<FitTableCell> emptyCells;
    // How its depths and intensities become q; the reader leaves the default, the window or command sets
    // its own choice.
    IntensityConversion conversion = IntensityConversion();
};

// q in L/(s·ha) of a table value: a depth as i = H/t, then i by the conversion, as the calculation run
// converts (q = 167·H/t by default, as the publications and the catalogue's 深圳 tables do).
double tableValueAsQ(double value, double t, FitUnit unit, const IntensityConversion& conversion);

// "H" | "i" | "imh" | "q"; throws Error for another text.
FitUnit fitUnitFromCode(const QString& code);
QString fitUnitCode(FitUnit unit);
// "降雨量H (mm)", "i (mm/min)", …: the column header and the label a user reads.
QString fitUnitText(FitUnit unit);

// Reads a pasted or saved table: a header row, then either P down and t across (header "P", then the
// durations, ascending; return periods ascending down the first column) or three columns P, t, value (long
// format). Cells are split by tabs, else commas, else semicolons; a UTF-8 BOM and blank lines are skipped; an
// empty cell of a P × t table, or one missing at a short row's end, is no point but is kept in emptyCells.
// Throws Error naming the row and column of a cell that is not a positive number, of a duration or return
// period out of order, of a repeated (P, t), and for a table without points.
FitTable parseFitTable(const QString& text, FitUnit unit);

// The text of a table file as parseFitTable reads it: a CSV/TSV file as text decoded as the network reader
// decodes it (UTF-8 or UTF-16 by byte-order mark, UTF-8, else GBK), the first sheet of an
// .xlsx or .ods file read by `sheets` (see spreadsheetcells.h). Throws Error naming the file when it cannot
// be read or is an old .xls that must be saved as CSV first.
QString readFitTableText(const QString& path, SheetReader& sheets);

// The bytes of a table file, at most FitLimits::MaxTableFileBytes (fitlimits.h), read in pieces so a pipe
// or /dev/zero ends at the limit. Throws Error naming the file and the reason or the limit.
QByteArray readTableFileBytes(const QString& path);

// readFitTableText, then parseFitTable; a fault in the table is named with the file.
FitTable readFitTableFile(const QString& path, FitUnit unit, SheetReader& sheets);

// "第3行第4列、第5行第2列为空，不计" naming the empty cells (the first few of many); empty when there are
// none.
QString emptyCellsText(const FitTable& table);

// The distinct return periods and durations of a table, ascending.
std::vector<double> returnPeriodsOf(const FitTable& table);
std::vector<double> durationsOf(const FitTable& table);
