#pragma once

#include "ui/fit/fitshown.h"

#include <QChartView>
#include <QList>
#include <QPointer>
#include <QTimer>

// The table's points and the formula's curves, q (L/(s·ha)) over t (minutes), one colour per return period.
class FitChart : public QChartView {
    Q_OBJECT

public:
    explicit FitChart(QWidget* parent = nullptr);
    void showFit(const FitShown& shown);
    // True while series of the last fit wait for their turn of the event loop.
    bool isDrawing() const { return m_turn.isActive(); }

private:
    // Qt Charts takes about 0.35 ms a series added: 99 P are 198 series, added a slice a turn of the event
    // loop; a newer fit's chart replaces this one, and the series still waiting go with it.
    void addSome();

    QTimer m_turn;
    QPointer<QChart> m_building;
    QList<QAbstractSeries*> m_waiting;
    QList<QAbstractAxis*> m_axes;
};
