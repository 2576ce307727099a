/*
 * Turns a view's selected cells, in whatever order they come, into spreadsheet text by finding
 * their bounding rectangle and then walking it row by row.
 */
#include "ui/tables/tablecopy.h"

#include <QAbstractItemModel>
#include <QSet>
#include <algorithm>

QString selectionTsv(const QAbstractItemModel& model, const QModelIndexList& selected) {
    if (selected.isEmpty())
        return {};
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    // Looked up for each cell of the rectangle: cells (0,1) and (2,2) span three rows by two
    // columns, so four of the six come out empty.
    QSet<QPair<int, int>> chosen;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        chosen.insert({index.row(), index.column()});
    }
    QStringList lines;
    // Equal counts mean the whole table is chosen, provided no index comes twice in the list.
    if (selected.size() == model.rowCount() * model.columnCount()) {
        QStringList headers;
        for (int column = left; column <= right; ++column)
            headers << model.headerData(column, Qt::Horizontal).toString();
        lines << headers.join(u'\t');
    }
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column)
            cells << (chosen.contains({row, column}) ? model.index(row, column).data().toString()
                                                     : QString());
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
