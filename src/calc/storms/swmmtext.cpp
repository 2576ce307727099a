/*
 * Turns a design storm into SWMM rain gages and time series, one pair per return period. Both
 * names of a pair are built from the same prefix, either the caller's or one hashed from the
 * storm's settings. The prefix is checked before the rainfall is filled in, and a fault ends the
 * export with an Error. swmmText only passes the finished rainfall to the shared writer.
 */
#include "calc/storms/swmmtext.h"

#include "calc/numbertext.h"
#include "core/error.h"

namespace {
QString settingsText(const DesignStorm& storm, double P) {
    const StormSettings& s = storm.settings;
    return QStringLiteral("%1，%2，P = %3 年，T = %4 min，r = %5，Δt = %6 min")
        .arg(storm.label, methodName(s.method), shortestText(P), shortestText(s.T), shortestText(s.r),
             shortestText(s.dt));
}
} // namespace

QString swmmDefaultPrefix(const DesignStorm& storm) {
    const StormSettings& s = storm.settings;
    // The separators keep neighbouring values apart: T = 1 with Δt = 12 and T = 11 with Δt = 2
    // would otherwise both read 112. P is left out, as the series and gage names add it
    // themselves.
    const QByteArray key = QStringLiteral("%1|%2|%3|%4")
                               .arg(storm.label, shortestText(s.T), shortestText(s.dt), shortestText(s.r))
                               .toUtf8();
    // FNV-1a, folded to 16 bits: the same on every machine and every run, unlike qHash.
    quint32 hash = 2166136261u;
    for (const char byte : key) {
        // Without the cast, bytes above 0x7F in the UTF-8 label would be sign-extended where char
        // is signed, and the hash would differ between platforms.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // Both halves count: 0x12345678 gives 0x1234 ^ 0x5678 = 0x444C. Small results are padded with
    // zeros to four digits.
    const quint32 folded = (hash >> 16) ^ (hash & 0xFFFFu);
    const QString pattern = s.method == StormMethod::Chicago ? QStringLiteral("CHI") : QStringLiteral("BLK");
    return pattern + u'_' + QStringLiteral("%1").arg(folded, 4, 16, QLatin1Char('0')).toUpper();
}

QString swmmPrefixFault(const QString& prefix) {
    return swmmNameFault(prefix, QStringLiteral("SWMM 名称前缀"));
}

QString swmmSeriesName(const QString& prefix, double P) {
    return QStringLiteral("TS_") + prefix + QStringLiteral("_P") + shortestText(P);
}

QString swmmGageName(const QString& prefix, double P) {
    return QStringLiteral("RG_") + prefix + QStringLiteral("_P") + shortestText(P);
}

SwmmRainfall swmmRainfall(const DesignStorm& storm, const QString& programVersion, const QString& prefix) {
    const QString names = prefix.isEmpty() ? swmmDefaultPrefix(storm) : prefix;
    const QString fault = swmmPrefixFault(names);
    if (!fault.isEmpty())
        throw Error(fault);
    const BlockGrid& grid = storm.grid;
    SwmmRainfall rainfall;
    rainfall.title = QStringLiteral("Pluvane %1 设计暴雨 %2").arg(programVersion, storm.label);
    rainfall.interval = grid.dt;
    rainfall.seriesNote = storm.conversion.noteText();
    // One more time than there are values: 24 blocks give 25 edges, the last being the end of the
    // rain.
    for (int k = 0; k <= grid.count; ++k)
        rainfall.times << grid.edge(k);
    for (const StormSeries& series : storm.series) {
        SwmmRainSeries rain{
            swmmGageName(names, series.P),
            swmmSeriesName(names, series.P),
            QStringLiteral("Pluvane %1：%2").arg(programVersion, settingsText(storm, series.P)),
            {}};
        for (int k = 0; k < grid.count; ++k)
            rain.values << series.intensity(k, grid.dt);
        rainfall.series << rain;
    }
    return rainfall;
}

QString swmmText(const DesignStorm& storm, const QString& programVersion, const QString& prefix) {
    return swmmRainfallText(swmmRainfall(storm, programVersion, prefix));
}
