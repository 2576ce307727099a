#include "stormtable.h"

#include <QLocale>

namespace {
QString shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}
} // namespace

StormTable stormTable(const DesignStorm& storm, const QString& rNote, const QString& programVersion) {
    const StormSettings& s = storm.settings;
    StormTable table;
    table.titleLines << QStringLiteral("设计暴雨雨型：%1").arg(storm.label)
                     << QStringLiteral("%1，T = %2 分钟，Δt = %3 分钟，r = %4（%5）")
                            .arg(methodName(s.method), shortest(s.T), shortest(s.dt), shortest(s.r), rNote)
                     << QStringLiteral("Pluvane %1").arg(programVersion);
    table.columns << QStringLiteral("时段") << QStringLiteral("开始（分钟）")
                  << QStringLiteral("结束（分钟）");
    table.decimals << 0 << -1 << -1;
    for (const StormSeries& series : storm.series) {
        const QString P = shortest(series.P);
        table.columns << QStringLiteral("P=%1年 雨量（mm）").arg(P)
                      << QStringLiteral("P=%1年 雨强（mm/h）").arg(P)
                      << QStringLiteral("P=%1年 累计（mm）").arg(P);
        table.decimals << 3 << 3 << 3;
    }
    const BlockGrid& grid = storm.grid;
    QList<double> cumulative(storm.series.size(), 0.0);
    for (int k = 0; k < grid.count; ++k) {
        QList<double> row{double(k + 1), grid.edge(k), grid.edge(k + 1)};
        for (qsizetype i = 0; i < storm.series.size(); ++i) {
            const StormSeries& series = storm.series[i];
            cumulative[i] += series.depths[std::size_t(k)];
            row << series.depths[std::size_t(k)] << series.intensity(k, grid.dt) << cumulative[i];
        }
        table.rows << row;
    }
    return table;
}

QString stormCsvText(const StormTable& table) {
    QString text;
    for (const QString& line : table.titleLines)
        text += csvField(line) + u'\n';
    QStringList headers;
    for (const QString& column : table.columns)
        headers << csvField(column);
    text += headers.join(u',') + u'\n';
    for (const QList<double>& row : table.rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const int decimals = table.decimals.value(i, -1);
            cells << (decimals < 0 ? shortest(row[i]) : QString::number(row[i], 'f', decimals));
        }
        text += cells.join(u',') + u'\n';
    }
    return text;
}
