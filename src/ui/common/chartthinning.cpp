/*
 * Shares a point budget among a chart's series, then reduces a series to the extremes of its
 * columns in one pass, which relies on ascending x so that a column's points lie together.
 */
#include "ui/common/chartthinning.h"

#include <algorithm>
#include <cmath>

qsizetype chartColumns(qsizetype seriesCount) {
    // A column can keep two points, hence the 2: 100 series get 24000 / 200 = 120 columns, 300
    // would get 40 and are raised to 60.
    const qsizetype each = ChartPointBudget / (2 * std::max<qsizetype>(1, seriesCount));
    return std::clamp<qsizetype>(each, 60, 2000);
}

QList<QPointF> thinnedForChart(const QList<QPointF>& points, qsizetype columns, bool logarithmicX) {
    if (columns < 1 || points.size() <= 2 * columns + 2)
        return points;
    // The logarithm needs a positive x; as x ascends, checking the first point is enough.
    if (logarithmicX && !(points.front().x() > 0))
        return points;
    auto along = [logarithmicX](double x) { return logarithmicX ? std::log(x) : x; };
    const double first = along(points.front().x());
    const double span = along(points.back().x()) - first;
    if (!(span > 0))
        return points;
    auto columnOf = [&](const QPointF& point) {
        return qsizetype((along(point.x()) - first) / span * double(columns));
    };
    QList<QPointF> kept;
    kept.reserve(2 * columns + 2);
    kept << points.front();
    qsizetype i = 1;
    const qsizetype last = points.size() - 1;
    while (i < last) {
        const qsizetype column = columnOf(points[i]);
        qsizetype low = i, high = i;
        qsizetype j = i + 1;
        for (; j < last && columnOf(points[j]) == column; ++j) {
            if (points[j].y() < points[low].y())
                low = j;
            if (points[j].y() > points[high].y())
                high = j;
        }
        if (low == high) {
            kept << points[low];
        } else {
            // The lower index goes first, so the kept points stay ascending in x.
            kept << points[std::min(low, high)];
            kept << points[std::max(low, high)];
        }
        i = j;
    }
    kept << points.back();
    return kept;
}
