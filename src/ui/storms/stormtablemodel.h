#pragma once

#include "calc/storms/stormtable.h"

#include <QAbstractTableModel>

// The storm table in a QTableView: each cell's text is written when it is drawn, so that 50 return periods
// of 10,000 blocks are not half a million items made at once.
class StormTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(StormTable table);
    const StormTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    StormTable m_table;
};
