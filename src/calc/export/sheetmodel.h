#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// One cell of an exported table: empty, a number, or a text (a reason, a mark, a name).
using SheetCell = std::variant<std::monostate, double, QString>;

// The most characters a sheet tab holds in Excel.
inline constexpr int SheetNameLimit = 31;

// A table as a spreadsheet receives it: lines that say what it is (formula, source, unit) above the column
// headers, then the rows. Numbers stay numbers in XLSX; in CSV they are written with the column's decimals.
struct ExportSheet {
    QString name;           // the workbook's sheet name; made valid and unique when written
    QStringList titleLines; // one line per row above the headers
    QStringList columns;    // header texts
    QList<int> decimals;    // per column; missing or negative: the shortest text that reads back exactly
    QList<QList<SheetCell>> rows;
};

// The decimals of a column; missing or negative: the shortest text that reads back exactly.
inline int sheetColumnDecimals(const ExportSheet& sheet, int column) {
    return column < sheet.decimals.size() ? sheet.decimals[column] : -1;
}

// A number as written in CSV and shown in tables: fixed decimals, or the shortest exact text when negative.
QString sheetNumberText(double value, int decimals);
