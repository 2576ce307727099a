/*
 * Draws a design storm on a chart and writes its checks as text. showStormChart() first scans the
 * whole storm for the largest intensity and depth, because the periods share the same three axes,
 * then adds a stepped area and a cumulative line per period and adjusts their legend entries.
 * stormCheckText() reads only the storm and needs no chart.
 */
#include "ui/storms/stormviews.h"

#include "calc/numbertext.h"
#include "ui/common/chartparts.h"
#include "ui/common/chartthinning.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

namespace {
// One colour per return period, bars and cumulative curve alike; ten, so that the nine usual periods differ.
const QList<QColor> SeriesColours{
    QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf)};

// Up to four periods have two legend entries each, eight at most; a fifth would make ten, and five
// joint entries are shown instead.
constexpr qsizetype PairedLegendPeriods = 4;

} // namespace

void showStormChart(QChart* chart, const DesignStorm& storm) {
    clearChart(chart);
    const BlockGrid& grid = storm.grid;
    double largestIntensity = 0;
    double largestDepth = 0;
    for (const StormSeries& series : storm.series) {
        largestDepth = std::max(largestDepth, series.totalDepth);
        for (int k = 0; k < grid.count; ++k)
            largestIntensity = std::max(largestIntensity, series.intensity(k, grid.dt));
    }
    QValueAxis* time = addValueAxis(chart, QStringLiteral("时间（分钟）"), Qt::AlignBottom, grid.T);
    time->setRange(0, grid.T);
    QValueAxis* intensity = addValueAxis(chart, QStringLiteral("雨强 mm/h"), Qt::AlignLeft, largestIntensity);
    QValueAxis* depth = addValueAxis(chart, QStringLiteral("累计 mm"), Qt::AlignRight, largestDepth);

    // Bars and cumulative curve of each period, every peak kept where the chart has fewer pixels than points.
    const qsizetype columns = chartColumns(2 * storm.series.size());
    for (qsizetype s = 0; s < storm.series.size(); ++s) {
        const StormSeries& series = storm.series[s];
        // The list wraps round: an eleventh period gets the first colour again.
        const QColor colour = SeriesColours[s % SeriesColours.size()];
        QList<QPointF> topPoints;
        QList<QPointF> cumulativePoints;
        topPoints.reserve(2 * qsizetype(grid.count));
        cumulativePoints.reserve(qsizetype(grid.count) + 1);
        double sum = 0;
        cumulativePoints << QPointF(0, 0);
        for (int k = 0; k < grid.count; ++k) {
            const double i = series.intensity(k, grid.dt);
            // Both edges of block k get the same height, and the next block starts at the same
            // time with its own, which draws the vertical step. Three blocks give six points here
            // and four in the cumulative curve.
            topPoints << QPointF(grid.edge(k), i) << QPointF(grid.edge(k + 1), i);
            // Depths of 1, 3 and 2 mm give a curve through 0, 1, 4 and 6, each sum standing at the
            // end of its block.
            sum += series.depths[std::size_t(k)];
            cumulativePoints << QPointF(grid.edge(k + 1), sum);
        }
        auto* top = new QLineSeries(chart);
        auto* cumulative = new QLineSeries(chart);
        top->replace(thinnedForChart(topPoints, columns));
        cumulative->replace(thinnedForChart(cumulativePoints, columns));
        // With no lower line given, the area is filled down to the time axis. top itself is not
        // added to the chart, so it is not drawn a second time.
        auto* bars = new QAreaSeries(top);
        bars->setName(QStringLiteral("P=%1年 雨强").arg(shortestText(series.P)));
        QColor fill = colour;
        fill.setAlpha(110);
        bars->setColor(fill);
        bars->setBorderColor(colour);
        cumulative->setName(QStringLiteral("P=%1年 累计").arg(shortestText(series.P)));
        cumulative->setPen(QPen(colour, 2));
        chart->addSeries(bars);
        chart->addSeries(cumulative);
        // An axis can be attached only to a series already in the chart, and the legend markers
        // used below also exist only after addSeries().
        bars->attachAxis(time);
        bars->attachAxis(intensity);
        cumulative->attachAxis(time);
        cumulative->attachAxis(depth);
        // Two entries a period stand beside a chart as tall as a small screen leaves it for a few
        // periods only; then one names both, the bars and the line sharing its colour.
        if (storm.series.size() > PairedLegendPeriods) {
            for (QLegendMarker* marker : chart->legend()->markers(bars))
                marker->setLabel(QStringLiteral("P=%1年 雨强·累计").arg(shortestText(series.P)));
            for (QLegendMarker* marker : chart->legend()->markers(cumulative))
                marker->setVisible(false);
        }
    }
}

// Each period gives a headline, then one indented line per check and per note, and a warning only
// if outsideCondition has entries. A storm without series gives an empty text.
QString stormCheckText(const DesignStorm& storm) {
    QStringList lines;
    for (const StormSeries& series : storm.series) {
        lines << QStringLiteral("P = %1 年，H(T) = %2 mm：%3")
                     .arg(shortestText(series.P))
                     .arg(series.totalDepth, 0, 'f', 3)
                     .arg(series.passed() ? QStringLiteral("全部自检通过") : QStringLiteral("有自检未通过"));
        for (const StormCheck& check : series.checks)
            lines << QStringLiteral("    %1 %2")
                         .arg(check.passed ? QStringLiteral("通过") : QStringLiteral("未通过"), check.text);
        for (const QString& note : series.notes)
            lines << QStringLiteral("    说明：") + note;
        if (!series.outsideCondition.isEmpty())
            lines << QStringLiteral("    注意：所选公式在 %1 超出其适用条件")
                         .arg(series.outsideCondition.join(u'、'));
    }
    return lines.join(u'\n');
}
