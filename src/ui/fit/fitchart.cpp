#include "ui/fit/fitchart.h"

#include <QElapsedTimer>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <map>

namespace {
constexpr int CurveSamples = 60;
// At most this many of the table's points are drawn as markers (each is an item of its own): beyond it
// each P shows points evenly spread over its durations, the first and last among them, and the title says so.
constexpr qsizetype MaxMarkers = 2000;
constexpr qsizetype MinMarkersPerPeriod = 20;

// Every `step`-th point, and the last.
QList<QPointF> spread(const QList<QPointF>& points, qsizetype count) {
    if (points.size() <= count)
        return points;
    QList<QPointF> drawn;
    for (qsizetype i = 0; i < count; ++i)
        drawn << points[i * (points.size() - 1) / (count - 1)];
    return drawn;
}

QList<QColor> seriesColours() {
    return {QColor(0x1f77b4), QColor(0xff7f0e), QColor(0x2ca02c), QColor(0xd62728), QColor(0x9467bd),
            QColor(0x8c564b), QColor(0xe377c2), QColor(0x7f7f7f), QColor(0xbcbd22), QColor(0x17becf)};
}
} // namespace

constexpr int SliceMs = 25;

FitChart::FitChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &FitChart::addSome);
}

void FitChart::addSome() {
    if (!m_building)
        return;
    QElapsedTimer clock;
    clock.start();
    while (!m_waiting.isEmpty() && clock.elapsed() < SliceMs) {
        QAbstractSeries* series = m_waiting.takeFirst();
        m_building->addSeries(series);
        for (QAbstractAxis* axis : m_axes)
            series->attachAxis(axis);
        // One legend entry per return period: the curve shares its points' colour.
        if (qobject_cast<QLineSeries*>(series))
            for (QLegendMarker* marker : m_building->legend()->markers(series))
                marker->setVisible(false);
    }
    if (!m_waiting.isEmpty())
        m_turn.start();
}

void FitChart::showFit(const FitShown& shown) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setShowToolTips(true); // the full name where an entry is cut
    auto* axisX = new QValueAxis;
    axisX->setTitleText(QStringLiteral("历时 t（分钟）"));
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QStringLiteral("q（L/(s·ha)）"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    double tMin = 0, tMax = 1, qMax = 1;
    if (!shown.residuals.empty()) {
        const auto [low, high] =
            std::minmax_element(shown.residuals.begin(), shown.residuals.end(),
                                [](const auto& a, const auto& b) { return a.point.t < b.point.t; });
        tMin = low->point.t;
        tMax = high->point.t;
    }
    // The table's points of each P, gathered once rather than once a curve.
    std::map<double, QList<QPointF>> pointsOf;
    for (const FitResidual& r : shown.residuals) {
        pointsOf[r.point.P].append({r.point.t, r.tableQ});
        qMax = std::max(qMax, r.tableQ);
    }
    const qsizetype perPeriod =
        pointsOf.empty() ? 0 : std::max(MinMarkersPerPeriod, MaxMarkers / qsizetype(pointsOf.size()));
    bool thinned = false;
    for (auto& [P, points] : pointsOf) {
        thinned = thinned || points.size() > perPeriod;
        std::sort(points.begin(), points.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        points = spread(points, perPeriod);
    }
    if (thinned)
        chart->setTitle(QStringLiteral("表中 %1 个点：图中每个重现期均匀取至多 %2 个点；残差表与误差按全部点")
                            .arg(shown.residuals.size())
                            .arg(perPeriod));
    const QList<QColor> colours = seriesColours();
    int index = 0;
    QList<QAbstractSeries*> waiting;
    for (const FitCurve& curve : shown.curves) {
        const QColor colour = colours[index++ % colours.size()];
        // The chart's children until added: deleted with it if a newer fit comes first.
        auto* points = new QScatterSeries(chart);
        points->setName(QStringLiteral("P=%1").arg(curve.P));
        points->setColor(colour);
        points->setMarkerSize(7);
        if (const auto found = pointsOf.find(curve.P); found != pointsOf.end())
            points->replace(found->second);
        auto* line = new QLineSeries(chart);
        line->setName(QStringLiteral("P=%1 公式").arg(curve.P));
        line->setColor(colour);
        for (int i = 0; i <= CurveSamples; ++i) {
            const double t = tMin + (tMax - tMin) * i / CurveSamples;
            const IntensityValue value = curve.source->at(curve.P, t);
            if (value.q) {
                line->append(t, *value.q);
                qMax = std::max(qMax, *value.q);
            }
        }
        waiting << points << line;
    }
    axisX->setRange(0, tMax);
    axisY->setRange(0, qMax * 1.05);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
    m_building = chart;
    m_waiting = waiting;
    m_axes = {axisX, axisY};
    m_turn.stop();
    addSome();
}
