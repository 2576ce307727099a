/*
 * Serves the numbers of one StormTable as a flat, read-only grid. setTable() swaps the whole table
 * inside a model reset, so views drop their old indexes and ask for sizes, headings and values
 * again.
 */
#include "ui/storms/stormtablemodel.h"

#include "calc/numbertext.h"

void StormTableModel::setTable(StormTable table) {
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

int StormTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int StormTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant StormTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const double value = m_table.rows[index.row()].value(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // A column with no entry in decimals falls back to -1, and a negative count means the
        // shortest text rather than fixed places.
        const int decimals = m_table.decimals.value(index.column(), -1);
        return decimals < 0 ? shortestText(value) : decimalsText(value, decimals);
    }
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StormTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table.columns.value(section);
    return section + 1;
}
