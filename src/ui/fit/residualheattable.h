#pragma once

#include "calc/fit/fitfigures.h"

#include <QTableWidget>

// The residuals as the table was given, P down and t across: each cell the relative deviation in %, coloured
// from white (0) to red (formula above the table) or blue (below), full colour at ±maximum; its tool tip
// holds the table's and the formula's q and the deviation in mm/min.
class ResidualHeatTable : public QTableWidget {
    Q_OBJECT

public:
    explicit ResidualHeatTable(QWidget* parent = nullptr);
    void showResiduals(const std::vector<FitResidual>& residuals);
};
