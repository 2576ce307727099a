#pragma once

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

// A table as read: its points in reading order (P by P, t ascending as written) and their unit.
struct FitTable {
    FitUnit unit = FitUnit::Depth;
    std::vector<FitPoint> points;
};

// q in L/(s·ha) of a table value: depth as the publications do, q = 167·H/t (the catalogue stores the 深圳
// tables so); i converted as the calculation run converts it (mm/min ÷ 0.006, mm/h ÷ 0.36).
double tableValueAsQ(double value, double t, FitUnit unit);

// "H" | "i" | "imh" | "q"; throws Error for another text.
FitUnit fitUnitFromCode(const QString& code);
QString fitUnitCode(FitUnit unit);
// "降雨量H (mm)", "i (mm/min)", …: the column header and the label a user reads.
QString fitUnitText(FitUnit unit);

// Reads a pasted or saved table: a header row, then either P down and t across (header "P", then the
// durations) or three columns P, t, value (long format). Cells are split by tabs, else commas, else
// semicolons; a UTF-8 BOM, blank lines and empty cells are skipped. Throws Error naming the row and column of
// a cell that is not a positive number, a repeated (P, t) and a table without points.
FitTable parseFitTable(const QString& text, FitUnit unit);

// Reads a CSV/TSV file (UTF-8) with parseFitTable. Throws Error naming the file when it cannot be read or is
// a spreadsheet that must be saved as CSV first.
FitTable readFitTableFile(const QString& path, FitUnit unit);

// The distinct return periods and durations of a table, ascending.
std::vector<double> returnPeriodsOf(const FitTable& table);
std::vector<double> durationsOf(const FitTable& table);
