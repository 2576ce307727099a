#pragma once

#include <QList>
#include <QStringList>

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
