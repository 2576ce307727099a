#include "ui/fit/fitchart.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace {
constexpr int CurveSamples = 60;

QList<QColor> seriesColours() {
    return {QColor(0x1f77b4), QColor(0xff7f0e), QColor(0x2ca02c), QColor(0xd62728), QColor(0x9467bd),
            QColor(0x8c564b), QColor(0xe377c2), QColor(0x7f7f7f), QColor(0xbcbd22), QColor(0x17becf)};
}
} // namespace

FitChart::FitChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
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
    const QList<QColor> colours = seriesColours();
    int index = 0;
    for (const FitCurve& curve : shown.curves) {
        const QColor colour = colours[index++ % colours.size()];
        auto* points = new QScatterSeries;
        points->setName(QStringLiteral("P=%1").arg(curve.P));
        points->setColor(colour);
        points->setMarkerSize(7);
        for (const FitResidual& r : shown.residuals) {
            if (r.point.P == curve.P) {
                points->append(r.point.t, r.tableQ);
                qMax = std::max(qMax, r.tableQ);
            }
        }
        auto* line = new QLineSeries;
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
        for (QAbstractSeries* series :
             {static_cast<QAbstractSeries*>(points), static_cast<QAbstractSeries*>(line)}) {
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        }
        // One legend entry per return period: the curve shares its points' colour.
        for (QLegendMarker* marker : chart->legend()->markers(line))
            marker->setVisible(false);
    }
    axisX->setRange(0, tMax);
    axisY->setRange(0, qMax * 1.05);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}
