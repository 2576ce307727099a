#pragma once

#include <QList>
#include <QPointF>

// Qt Charts lays out and paints every point of every series, on the window's thread: 100 series of 2,880
// points take about 0.2 s a paint. A chart therefore gets at most about ChartPointBudget points in all, each
// series thinned to a number of columns along x; in each column the lowest and the highest point are kept,
// so a peak (a storm's largest intensity, a curve's largest value) is drawn exactly where it is.
constexpr qsizetype ChartPointBudget = 24000;

// The columns each of `seriesCount` series gets, at least 60 and at most 2,000.
qsizetype chartColumns(qsizetype seriesCount);

// `points` (ascending in x) with, in each of `columns` equal spans of x, only its lowest and highest point,
// in their order, and the first and last point of all; unchanged when it has no more than 2 × columns.
// On a logarithmic x axis the columns are equal in log x, as the axis draws them.
QList<QPointF> thinnedForChart(const QList<QPointF>& points, qsizetype columns, bool logarithmicX = false);
