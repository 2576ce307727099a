#pragma once

#include "ui/fit/fitshown.h"

#include <QChartView>

// The table's points and the formula's curves, q (L/(s·ha)) over t (minutes), one colour per return period.
class FitChart : public QChartView {
    Q_OBJECT

public:
    explicit FitChart(QWidget* parent = nullptr);
    void showFit(const FitShown& shown);
};
