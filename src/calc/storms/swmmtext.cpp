#include "calc/storms/swmmtext.h"

#include "core/error.h"

#include <QLocale>
#include <cmath>

namespace {
QString shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

long long wholeSeconds(double minutes) {
    const double seconds = minutes * 60;
    const double rounded = std::round(seconds);
    if (std::abs(seconds - rounded) > 1e-6)
        throw Error(
            QStringLiteral("SWMM 的时间以秒为最小单位，时间步长Δt应为整秒：%1 分钟").arg(shortest(minutes)));
    return (long long)rounded;
}

QString settingsText(const DesignStorm& storm, double P) {
    const StormSettings& s = storm.settings;
    return QStringLiteral("%1，%2，P = %3 年，T = %4 min，r = %5，Δt = %6 min")
        .arg(storm.label, methodName(s.method), shortest(P), shortest(s.T), shortest(s.r), shortest(s.dt));
}
} // namespace

QString swmmClockText(double minutes) {
    const long long seconds = wholeSeconds(minutes);
    const long long hours = seconds / 3600;
    const long long minute = seconds / 60 % 60;
    const long long second = seconds % 60;
    QString text = QStringLiteral("%1:%2").arg(hours).arg(minute, 2, 10, QLatin1Char('0'));
    if (second != 0)
        text += QStringLiteral(":%1").arg(second, 2, 10, QLatin1Char('0'));
    return text;
}

QString swmmSeriesName(double P) {
    return QStringLiteral("TS_P") + shortest(P);
}

QString swmmGageName(double P) {
    return QStringLiteral("RG_P") + shortest(P);
}

QString swmmText(const DesignStorm& storm, const QString& programVersion) {
    const BlockGrid& grid = storm.grid;
    // Checked first, so a bad step fails before any text is made.
    const QString interval = swmmClockText(grid.dt);
    for (int k = 0; k <= grid.count; ++k)
        wholeSeconds(grid.edge(k));

    QString text = QStringLiteral(";; Pluvane %1 设计暴雨 %2\n").arg(programVersion, storm.label);
    text += QStringLiteral("[RAINGAGES]\n;;Name           Format    Interval SCF      Source\n");
    for (const StormSeries& series : storm.series)
        text += QStringLiteral("%1 INTENSITY %2 1.0 TIMESERIES %3\n")
                    .arg(swmmGageName(series.P).leftJustified(16), interval.leftJustified(8),
                         swmmSeriesName(series.P));
    text += QStringLiteral("\n[TIMESERIES]\n;;Name           Date       Time       Value (mm/h)\n");
    text += QStringLiteral(";; %1\n").arg(storm.conversion.noteText());
    for (const StormSeries& series : storm.series) {
        text += QStringLiteral(";; Pluvane %1：%2\n").arg(programVersion, settingsText(storm, series.P));
        const QString name = swmmSeriesName(series.P).leftJustified(16);
        for (int k = 0; k < grid.count; ++k)
            text += QStringLiteral("%1 %2 %3\n")
                        .arg(name, swmmClockText(grid.edge(k)).leftJustified(10))
                        .arg(series.intensity(k, grid.dt), 0, 'f', 6);
        text += QStringLiteral("%1 %2 0\n").arg(name, swmmClockText(grid.T).leftJustified(10));
    }
    return text;
}
