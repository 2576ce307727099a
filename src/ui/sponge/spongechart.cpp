/*
 * Draws one run as a line of control rate against depth, plus a marked point for each of the two
 * optional results. The order matters: series and axes are first added to the chart and only then
 * attached to each other, since Qt Charts refuses to attach an axis the chart does not hold.
 */
#include "ui/sponge/spongechart.h"

#include "ui/common/chartparts.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace {
void addPoint(QChart* chart, const QString& name, double depth, double rate, QValueAxis* x, QValueAxis* y) {
    auto* point = new QScatterSeries(chart);
    point->setName(name);
    point->setMarkerSize(9);
    point->append(depth, rate);
    chart->addSeries(point);
    point->attachAxis(x);
    point->attachAxis(y);
}
} // namespace

void showSpongeChart(QChart* chart, const SpongeRun& run) {
    clearChart(chart);
    // A run without a curve gets no axes either; past this test back() below is valid.
    if (!run.series || run.curve.points.empty())
        return;
    auto* curve = new QLineSeries(chart);
    curve->setName(QStringLiteral("年径流总量控制率"));
    // From the smallest day kept: below it the window computes nothing, so it draws nothing.
    for (const ControlPoint& point : run.curve.points)
        curve->append(point.depthMm, point.ratePercent);
    chart->addSeries(curve);
    auto* x = new QValueAxis(chart);
    x->setTitleText(QStringLiteral("日雨量 (mm)"));
    // The last point is taken as the deepest, so the points must come in rising depth.
    // applyNiceNumbers() may then widen the range past it.
    x->setRange(0, run.curve.points.back().depthMm);
    x->applyNiceNumbers(); // 0, 20, 40 … rather than 29.975, 59.95
    x->setLabelFormat(QStringLiteral("%g"));
    auto* y = new QValueAxis(chart);
    y->setTitleText(QStringLiteral("控制率 (%)"));
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    curve->attachAxis(x);
    curve->attachAxis(y);
    if (run.design)
        addPoint(chart, QStringLiteral("设计降雨量 %1 mm").arg(depthText(run.design->depthMm)),
                 run.design->depthMm, run.design->ratePercent, x, y);
    if (run.rate)
        addPoint(
            chart,
            QStringLiteral("%1 mm：%2%").arg(depthText(run.rate->depthMm), rateText(run.rate->ratePercent)),
            run.rate->depthMm, run.rate->ratePercent, x, y);
}
