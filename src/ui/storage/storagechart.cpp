/*
 * Draws one return period's storage calculation as three lines over a common time axis, with flows
 * and stored volume on separate scales. The chart is cleared and rebuilt on each call, so nothing
 * of the previous period remains.
 */
#include "ui/storage/storagechart.h"

#include "calc/numbertext.h"
#include "ui/common/chartparts.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace {

QLineSeries* line(QChart* chart, const QString& name, const std::vector<HydroPoint>& points,
                  const QPen& pen) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    series->setPen(pen);
    QList<QPointF> list;
    list.reserve(qsizetype(points.size()));
    for (const HydroPoint& point : points)
        list << QPointF(point.t, point.value);
    // Hands over all the points in one call, so the series reports one change instead of one per
    // point.
    series->replace(list);
    chart->addSeries(series);
    return series;
}
} // namespace

void showStorageChart(QChart* chart, const StorageSeries& series, double outflowLimitLs) {
    clearChart(chart);
    const PeakShaving& s = series.shaving;
    // Inflow and outflow may end at different times; ends of 120 and 150 give an axis to 150. Both
    // must hold at least one point, since back() needs one.
    const double end = std::max(series.inflow.back().t, s.outflow.back().t);
    QValueAxis* time = addValueAxis(chart, QStringLiteral("时间（分钟）"), Qt::AlignBottom, end);
    // Leaves 5 % of headroom: a peak of 200 with a limit of 50 gives 210.
    QValueAxis* flow = addValueAxis(chart, QStringLiteral("流量 L/s"), Qt::AlignLeft,
                                    std::max(s.peakInflowLs, outflowLimitLs) * 1.05);
    QValueAxis* volume = addValueAxis(chart, QStringLiteral("存水 m³"), Qt::AlignRight, s.maxStoredM3 * 1.05);
    // Wider than the outflow drawn over it: where the two are equal (the tank empty) the inflow still shows.
    QLineSeries* in = line(chart, QStringLiteral("进流"), series.inflow, QPen(QColor(0x1f, 0x77, 0xb4), 4));
    QLineSeries* out = line(chart, QStringLiteral("出流"), s.outflow, QPen(QColor(0xd6, 0x27, 0x28), 2));
    QPen storedPen(QColor(0x2c, 0xa0, 0x2c), 2, Qt::DashLine);
    QLineSeries* stored = line(chart, QStringLiteral("存水"), s.stored, storedPen);
    // line() has already added the series to the chart, which attachAxis requires.
    for (QLineSeries* flowSeries : {in, out}) {
        flowSeries->attachAxis(time);
        flowSeries->attachAxis(flow);
    }
    stored->attachAxis(time);
    stored->attachAxis(volume);
    chart->setTitle(
        QStringLiteral("P = %1 年：V = %2 m³").arg(shortestText(series.P), decimalsText(s.volumeM3, 3)));
}
