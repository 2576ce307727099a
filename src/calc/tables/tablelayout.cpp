#include "calc/tables/tablelayout.h"

#include "calc/numbertext.h"
#include "calc/tables/shortnames.h"

#include <QMap>

namespace {
const QString DurationColumn = QStringLiteral("历时t(min)");
constexpr int DifferenceDecimals = 2;

QString cellName(const IntensityTable& table, qsizetype row, qsizetype column) {
    return periodHeader(table.periods[column]) + u' ' +
           QStringLiteral("t=%1分钟").arg(shortestText(table.durations[row]));
}

// One note per reason, naming its cells in table order: "没有对应的公式：P=1年 t=240分钟、…".
QStringList groupedNotes(const QList<QPair<QString, QString>>& reasonsAndCells) {
    QStringList order;
    QMap<QString, QStringList> cells;
    for (const auto& [reason, cell] : reasonsAndCells) {
        if (!cells.contains(reason))
            order << reason;
        cells[reason] << cell;
    }
    QStringList notes;
    for (const QString& reason : order)
        notes << reason + QStringLiteral("：") + cells[reason].join(QStringLiteral("、"));
    return notes;
}

TableLayout emptyLayout(const IntensityTable& table) {
    TableLayout layout;
    layout.columns << DurationColumn;
    layout.decimals << -1;
    for (double P : table.periods)
        layout.columns << periodHeader(P);
    return layout;
}
} // namespace

QString periodHeader(double P) {
    return QStringLiteral("P=%1年").arg(shortestText(P));
}

TableLayout tableLayout(const IntensityTable& table, TableUnit unit) {
    TableLayout layout = emptyLayout(table);
    layout.name = table.label;
    layout.titleLines << table.label;
    if (!table.source.isEmpty())
        layout.titleLines << QStringLiteral("公式出处：") + table.source;
    if (!table.condition.isEmpty())
        layout.titleLines << QStringLiteral("适用条件：") + table.condition;
    layout.titleLines << QStringLiteral("单位：") + unitTitle(unit) << table.conversion.noteText();
    for (qsizetype i = 0; i < table.periods.size(); ++i)
        layout.decimals << unitDecimals(unit);

    QList<QPair<QString, QString>> empty;
    QList<QPair<QString, QString>> warned;
    QList<QPair<QString, QString>> outside;
    const QString outsideNote = QStringLiteral("超出公式的适用条件 %1").arg(table.condition);
    for (qsizetype row = 0; row < table.durations.size(); ++row) {
        QList<LayoutCell> cells{table.durations[row]};
        QList<bool> marks;
        QStringList cellNotes;
        for (qsizetype column = 0; column < table.periods.size(); ++column) {
            const TableCell& cell = table.cell(row, column);
            const QString name = cellName(table, row, column);
            if (const std::optional<double> value = table.value(row, column, unit))
                cells << *value;
            else
                cells << std::monostate();
            marks << (cell.q && cell.marked());
            QStringList why;
            if (!cell.q) {
                why << cell.reason;
                empty << qMakePair(cell.reason, name);
            } else {
                // The report's own warning first, in its words; then the stated condition it was run outside.
                for (const QString& warning : cell.rangeWarnings) {
                    why << warning;
                    warned << qMakePair(warning, name);
                }
                if (cell.outsideCondition) {
                    why << outsideNote;
                    outside << qMakePair(outsideNote, name);
                }
            }
            cellNotes << why.join(QStringLiteral("；"));
        }
        layout.rows << cells;
        layout.marked << marks;
        layout.cellNotes << cellNotes;
    }
    layout.notes = groupedNotes(empty) + groupedNotes(warned) + groupedNotes(outside);
    return layout;
}

TableLayout differenceLayout(const TableComparison& comparison, qsizetype index) {
    const IntensityTable& reference = comparison.tables.front();
    const IntensityTable& table = comparison.tables[index];
    TableLayout layout = emptyLayout(table);
    layout.name = QStringLiteral("相对差 %1").arg(index + 1);
    layout.titleLines << QStringLiteral("相对差 (%)：%1 对 %2").arg(table.label, reference.label)
                      << QStringLiteral("相对差 = (本公式 − 第一个) / 第一个 × 100%，各单位相同")
                      << table.conversion.noteText();
    for (qsizetype i = 0; i < table.periods.size(); ++i)
        layout.decimals << DifferenceDecimals;
    for (qsizetype row = 0; row < table.durations.size(); ++row) {
        QList<LayoutCell> cells{table.durations[row]};
        QList<bool> marks;
        for (qsizetype column = 0; column < table.periods.size(); ++column) {
            const std::optional<double> difference = comparison.relativeDifference(index, row, column);
            cells << (difference ? LayoutCell(*difference) : LayoutCell(std::monostate()));
            marks << (table.cell(row, column).marked() || reference.cell(row, column).marked());
        }
        layout.rows << cells;
        layout.marked << marks;
    }
    return layout;
}

QList<TableLayout> comparisonLayouts(const TableComparison& comparison, TableUnit unit) {
    QList<TableLayout> layouts;
    QStringList labels;
    for (const IntensityTable& table : comparison.tables) {
        layouts << tableLayout(table, unit);
        labels << table.label;
    }
    // Sheet tabs hold 31 characters: labels alike but for a district or an entry must keep what differs.
    const QStringList names = distinctShortNames(labels, SheetNameLimit, NameWidth::Characters);
    for (qsizetype i = 0; i < names.size(); ++i)
        layouts[i].name = names[i];
    for (qsizetype i = 1; i < comparison.tables.size(); ++i)
        layouts << differenceLayout(comparison, i);
    return layouts;
}

ExportSheet exportSheet(const TableLayout& layout) {
    ExportSheet sheet{layout.name, layout.titleLines, layout.columns, layout.decimals, layout.rows};
    for (const QString& note : layout.notes)
        sheet.rows << QList<SheetCell>{QStringLiteral("注：") + note};
    return sheet;
}

QByteArray layoutsCsv(const QList<TableLayout>& layouts) {
    QList<ExportSheet> sheets;
    for (const TableLayout& layout : layouts)
        sheets << exportSheet(layout);
    return sheetsCsv(sheets);
}
