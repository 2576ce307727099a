/*
 * Empties a chart before it is filled anew, and gives it value axes starting at 0.
 */
#include "ui/common/chartparts.h"

#include <QChart>
#include <QValueAxis>

void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // removeAxis hands ownership back to the caller, so the axis is deleted here.
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle({});
}

QValueAxis* addValueAxis(QChart* chart, const QString& title, Qt::Alignment alignment, double maximum) {
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setRange(0, maximum > 0 ? maximum : 1);
    axis->applyNiceNumbers();
    chart->addAxis(axis, alignment);
    return axis;
}
