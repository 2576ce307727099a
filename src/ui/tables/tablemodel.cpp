/*
 * Answers a view from one stored layout: setLayout swaps it whole, and sizes, headers and cell
 * roles are read from it on demand.
 */
#include "ui/tables/tablemodel.h"

#include <QBrush>
#include <QColor>

void IntensityTableModel::setLayout(TableLayout layout) {
    // The swap lies between the reset calls because the row and column counts change with it; an
    // attached view drops its selection.
    beginResetModel();
    m_layout = std::move(layout);
    endResetModel();
}

int IntensityTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_layout.rows.size());
}

int IntensityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_layout.columns.size());
}

QString IntensityTableModel::cellText(int row, int column) const {
    const LayoutCell& cell = m_layout.rows[row][column];
    if (const double* number = std::get_if<double>(&cell)) {
        // A column without an entry in decimals passes -1.
        return sheetNumberText(*number, m_layout.decimals.value(column, -1));
    }
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

QVariant IntensityTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool valueColumn = column > 0;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::EditRole:
        // The stored number itself, not its text; a text or empty cell gives an invalid variant.
        if (const double* number = std::get_if<double>(&m_layout.rows[row][column]))
            return *number;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // Notes and marks have no entry for the t column, so table column 3 reads entry 2; a
        // missing entry gives an empty string.
        return valueColumn ? m_layout.cellNotes.value(row).value(column - 1) : QString();
    case Qt::BackgroundRole:
        if (valueColumn && m_layout.marked.value(row).value(column - 1))
            return QBrush(
                QColor(255, 236, 179)); // amber: computed, but outside the stated condition or range
        // Tested after the mark, so a marked cell is amber even when it is empty.
        if (valueColumn && std::holds_alternative<std::monostate>(m_layout.rows[row][column]))
            return QBrush(QColor(238, 238, 238));
        return {};
    default:
        return {};
    }
}

QVariant IntensityTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_layout.columns.value(section);
    return section + 1;
}
