#include "calc/storms/swmmtext.h"

#include "calc/numbertext.h"

namespace {
QString settingsText(const DesignStorm& storm, double P) {
    const StormSettings& s = storm.settings;
    return QStringLiteral("%1，%2，P = %3 年，T = %4 min，r = %5，Δt = %6 min")
        .arg(storm.label, methodName(s.method), shortestText(P), shortestText(s.T), shortestText(s.r),
             shortestText(s.dt));
}
} // namespace

QString swmmSeriesName(double P) {
    return QStringLiteral("TS_P") + shortestText(P);
}

QString swmmGageName(double P) {
    return QStringLiteral("RG_P") + shortestText(P);
}

SwmmRainfall swmmRainfall(const DesignStorm& storm, const QString& programVersion) {
    const BlockGrid& grid = storm.grid;
    SwmmRainfall rainfall;
    rainfall.title = QStringLiteral("Pluvane %1 设计暴雨 %2").arg(programVersion, storm.label);
    rainfall.interval = grid.dt;
    rainfall.seriesNote = storm.conversion.noteText();
    for (int k = 0; k <= grid.count; ++k)
        rainfall.times << grid.edge(k);
    for (const StormSeries& series : storm.series) {
        SwmmRainSeries rain{
            swmmGageName(series.P),
            swmmSeriesName(series.P),
            QStringLiteral("Pluvane %1：%2").arg(programVersion, settingsText(storm, series.P)),
            {}};
        for (int k = 0; k < grid.count; ++k)
            rain.values << series.intensity(k, grid.dt);
        rainfall.series << rain;
    }
    return rainfall;
}

QString swmmText(const DesignStorm& storm, const QString& programVersion) {
    return swmmRainfallText(swmmRainfall(storm, programVersion));
}
