#pragma once

#include "calc/fit/fitfigures.h"

#include <QTableView>

class ResidualHeatModel;

// The residuals as the table was given, P down and t across: each cell the relative deviation in %, coloured
// from white (0) to red (formula above the table) or blue (below), full colour at ±maximum; its tool tip
// holds the table's and the formula's q and the deviation in mm/min. Cells are written as they are drawn,
// so 100,000 points make no 100,000 items.
class ResidualHeatTable : public QTableView {
    Q_OBJECT

public:
    explicit ResidualHeatTable(QWidget* parent = nullptr);
    void showResiduals(const std::vector<FitResidual>& residuals);

    int rowCount() const;
    int columnCount() const;
    // What the cell or header shows, and a cell's tool tip.
    QString text(int row, int column, int role = Qt::DisplayRole) const;
    QString headerText(int section, Qt::Orientation orientation) const;

private:
    ResidualHeatModel* m_model;
};
