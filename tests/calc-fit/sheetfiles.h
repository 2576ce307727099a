#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One cell of a spreadsheet a test writes: a number, a text, a boolean, or a formula with the value stored
// with it (a number, or a text such as "#DIV/0!").
struct SheetCell {
    enum Kind { Empty, Number, Text, Boolean, Formula, TextFormula };
    Kind kind = Empty;
    double number = 0;
    QString text;   // the text, or the formula ("=A1*2")
    QString result; // a text formula's stored value
};
using SheetRows = QList<QList<SheetCell>>;

SheetCell numberCell(double value);
SheetCell textCell(const QString& text);
SheetCell formulaCell(const QString& formula, double stored);

// Rows of tab-separated text as cells: a field that reads as a number is a number, an empty one empty, the
// rest text, as a spreadsheet program takes a pasted table.
SheetRows sheetOf(const QString& tabText);

// The rows as the first sheet of a new .xlsx (libxlsxwriter) or .ods (libzip) file; false if it cannot be
// written.
bool writeXlsx(const QString& path, const SheetRows& rows);
bool writeOds(const QString& path, const SheetRows& rows);
// A ZIP archive of the named entries, in order.
bool writeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries);
// By the file's suffix.
bool writeSheet(const QString& path, const SheetRows& rows);
