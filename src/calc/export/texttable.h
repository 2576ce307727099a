#pragma once

#include "core/deviceoutput.h"

#include <QList>
#include <QStringList>

#include <functional>

// A report as plain text for a terminal or a text file: lines above, a table padded to the widths of its
// texts (a CJK character counts two), lines below.
struct TextTable {
    QStringList heading;
    QList<QStringList> rows; // the first one holds the column titles
    int leftColumns = 0;     // the body's first columns (ids) align left; the others, numbers, right
    QStringList closing;
};

// The heading, a blank line, the table with two spaces between columns, a blank line, the closing lines.
QString textTableText(const TextTable& table);

// The same table written as it is produced, for tables too long to hold as text: row(0) is the titles,
// row(1…count-1) the body, each asked for twice (once for the widths, once to write). Writes the heading,
// the table and the blank line after it; the closing lines, each ended by LF, are the caller's.
// progress(done, count) follows the writing.
struct TextTableRows {
    QStringList heading;
    qsizetype count = 0;
    std::function<QStringList(qsizetype)> row;
    int leftColumns = 0;
};
void writeTextTable(DeviceOutput& out, const TextTableRows& table, const OutputProgress& progress = {});
