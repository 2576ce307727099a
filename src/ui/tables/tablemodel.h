#pragma once

#include "calc/tables/tablelayout.h"

#include <QAbstractTableModel>

// One layout shown in a QTableView: the t column, then one column per P. Empty cells show nothing and say
// why in their tooltip; cells outside the formula's stated condition are tinted and say so.
class IntensityTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setLayout(TableLayout layout);
    const TableLayout& layout() const { return m_layout; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The cell as shown: the number with the column's decimals, or empty.
    QString cellText(int row, int column) const;

private:
    TableLayout m_layout;
};
