/*
 * Lays a design storm out as a table of title lines, column headings and one row per block, and
 * passes that table on as a sheet or as CSV text. The rows are either all held in the table or
 * produced one at a time for a long storm. Both ways use stormRow, which adds each block to
 * running sums owned by the caller, so blocks must be taken from 0 upwards, each once. The CSV
 * text is made from the sheet, so both show the same columns and rows.
 */
#include "calc/storms/stormtable.h"

#include "calc/numbertext.h"

#include <memory>

namespace {
// `cumulative` needs one entry per series and is updated in place. The row must match the
// headings: three leading values, then three per series, so two return periods give 9 values.
// Block k = 0 is numbered 1 and runs from edge(0) to edge(1).
QList<double> stormRow(const DesignStorm& storm, int k, QList<double>& cumulative) {
    const BlockGrid& grid = storm.grid;
    QList<double> row{double(k + 1), grid.edge(k), grid.edge(k + 1)};
    for (qsizetype i = 0; i < storm.series.size(); ++i) {
        const StormSeries& series = storm.series[i];
        cumulative[i] += series.depths[std::size_t(k)];
        row << series.depths[std::size_t(k)] << series.intensity(k, grid.dt) << cumulative[i];
    }
    return row;
}
} // namespace

StormTable stormTableHeading(const DesignStorm& storm, const QString& rNote, const QString& programVersion) {
    const StormSettings& s = storm.settings;
    StormTable table;
    table.titleLines << QStringLiteral("设计暴雨雨型：%1").arg(storm.label)
                     << QStringLiteral("%1，T = %2 分钟，Δt = %3 分钟，r = %4（%5）")
                            .arg(methodName(s.method), shortestText(s.T), shortestText(s.dt),
                                 shortestText(s.r), rNote)
                     << QStringLiteral("Pluvane %1；%2").arg(programVersion, storm.conversion.noteText());
    table.columns << QStringLiteral("时段") << QStringLiteral("开始（分钟）")
                  << QStringLiteral("结束（分钟）");
    // Kept in step with `columns`: one entry per column, three here and three more per return
    // period.
    table.decimals << 0 << -1 << -1;
    for (const StormSeries& series : storm.series) {
        const QString P = shortestText(series.P);
        table.columns << QStringLiteral("P=%1年 雨量（mm）").arg(P)
                      << QStringLiteral("P=%1年 雨强（mm/h）").arg(P)
                      << QStringLiteral("P=%1年 累计（mm）").arg(P);
        table.decimals << 3 << 3 << 3;
    }
    return table;
}

StormTable stormTable(const DesignStorm& storm, const QString& rNote, const QString& programVersion) {
    StormTable table = stormTableHeading(storm, rNote, programVersion);
    QList<double> cumulative(storm.series.size(), 0.0);
    for (int k = 0; k < storm.grid.count; ++k)
        table.rows << stormRow(storm, k, cumulative);
    return table;
}

SheetRows stormSheetRows(const DesignStorm& storm, const StormTable& heading) {
    auto cumulative = std::make_shared<QList<double>>(storm.series.size(), 0.0);
    // The lambda refers to `storm`, which must outlive the result. Its copies share one list of
    // sums, so the rows can be walked through only once.
    return {heading.titleLines, heading.columns, heading.decimals, storm.grid.count,
            [&storm, cumulative](qsizetype k) {
                QList<SheetCell> cells;
                for (double value : stormRow(storm, int(k), *cumulative))
                    cells << SheetCell(value);
                return cells;
            }};
}

ExportSheet stormSheet(const StormTable& table) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("设计暴雨");
    sheet.titleLines = table.titleLines;
    sheet.columns = table.columns;
    sheet.decimals = table.decimals;
    for (const QList<double>& values : table.rows) {
        QList<SheetCell> cells;
        for (double value : values)
            cells << SheetCell(value);
        sheet.rows << cells;
    }
    return sheet;
}

// The BOM is cut from the bytes before decoding, where it takes three places and not one
// character.
QString stormCsvText(const StormTable& table) {
    // The same bytes as the exported file, without its BOM and with the terminal's line ends.
    return QString::fromUtf8(sheetCsv(stormSheet(table)).mid(3))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
