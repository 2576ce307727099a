/*
 * Words the reasons attached to cells as notes, one per distinct reason text. tableNotes groups
 * the cells and writes each note in full; when a reason has too many cells for the screen, summary
 * folds them into columns that share the same runs of rows. Rows and columns are handled as
 * positions in the table's lists, so a run means neighbours as shown, not consecutive numbers.
 */
#include "calc/tables/tablenotes.h"

#include "calc/numbertext.h"
#include "calc/tables/tablelayout.h"

#include <QMap>
#include <map>

namespace {
// At most this many groups of columns, and runs of rows in a group, are told; the rest is counted.
constexpr int MaxGroups = 4;
constexpr int MaxRuns = 3;

// Uses the wording of the column headers for P, so that a reader can match a note to its column:
// "P=2年 t=5分钟".
QString cellName(const IntensityTable& table, qsizetype row, qsizetype column) {
    return periodHeader(table.periods[column]) + u' ' +
           QStringLiteral("t=%1分钟").arg(shortestText(table.durations[row]));
}

using Runs = QList<QPair<qsizetype, qsizetype>>; // first and last index of consecutive indices

// Needs ascending indices without repeats: 0, 1, 2, 5 gives (0,2) and (5,5), whereas a repeated
// index would start a run of its own.
Runs runsOf(const QList<qsizetype>& sorted) {
    Runs runs;
    for (qsizetype index : sorted) {
        if (!runs.isEmpty() && runs.back().second + 1 == index)
            runs.back().second = index;
        else
            runs.append({index, index});
    }
    return runs;
}

// The first runs, in `unit`, then how many more: "t=1、t=3、t=5分钟及另 27 段".
QString countedRuns(const Runs& runs, const QString& unit,
                    const std::function<QString(const QPair<qsizetype, qsizetype>&)>& text) {
    QStringList parts;
    for (qsizetype i = 0; i < runs.size() && i < MaxRuns; ++i)
        parts << text(runs[i]);
    // The unit is written once, after the last run told, so the texts from the callback must leave
    // it out.
    QString counted = parts.join(QStringLiteral("、")) + unit;
    if (runs.size() > MaxRuns)
        counted += QStringLiteral("及另 %1 段").arg(runs.size() - MaxRuns);
    return counted;
}

// The count takes in the runs left untold as well: (0,2) and (5,5) make 3 + 1 = 4 rows.
QString rowsText(const IntensityTable& table, const Runs& rows) {
    qsizetype count = 0;
    for (const auto& run : rows)
        count += run.second - run.first + 1;
    const QString runs =
        countedRuns(rows, QStringLiteral("分钟"), [&](const QPair<qsizetype, qsizetype>& run) {
            const QString first = shortestText(table.durations[run.first]);
            return run.first == run.second
                       ? QStringLiteral("t=%1").arg(first)
                       : QStringLiteral("t=%1～%2").arg(first, shortestText(table.durations[run.second]));
        });
    return QStringLiteral("%1（%2 行）").arg(runs).arg(count);
}

// The columns must be ascending for runsOf; summary collects them from an ordered map, which sees
// to that.
QString columnsText(const IntensityTable& table, const QList<qsizetype>& columns) {
    const QString runs =
        countedRuns(runsOf(columns), QStringLiteral("年"), [&](const QPair<qsizetype, qsizetype>& run) {
            const QString first = shortestText(table.periods[run.first]);
            return run.first == run.second
                       ? QStringLiteral("P=%1").arg(first)
                       : QStringLiteral("P=%1～%2").arg(first, shortestText(table.periods[run.second]));
        });
    return QStringLiteral("%1（%2 列）").arg(runs).arg(columns.size());
}

// "共 14400 格：P=1～100年（100 列）的 t=200～1440分钟（144 行）": the columns with the same rows together,
// in table order; each run of rows is one of consecutive rows of the table as it is shown.
QString summary(const IntensityTable& table, const QString& reason, const QList<NotedCell>& cells) {
    // Ordered by column, so groups come in the order of their first column.
    std::map<qsizetype, QList<qsizetype>> rowsOfColumn;
    for (const NotedCell& cell : cells)
        rowsOfColumn[cell.column] << cell.row;
    QList<Runs> groupRows;
    QList<QList<qsizetype>> groupColumns;
    for (auto& [column, rows] : rowsOfColumn) {
        // Sorted before runsOf, which relies on it; columns with the same rows then also give
        // equal runs to compare.
        std::sort(rows.begin(), rows.end());
        const Runs runs = runsOf(rows);
        // Only identical runs share a group. If columns 0 and 2 are noted in rows 3 to 5 and
        // column 1 in rows 3 and 4, then 0 and 2 form one group and 1 another.
        const qsizetype group = groupRows.indexOf(runs);
        if (group >= 0) {
            groupColumns[group] << column;
        } else {
            groupRows << runs;
            groupColumns << QList<qsizetype>{column};
        }
    }
    QStringList groups;
    for (qsizetype i = 0; i < groupRows.size() && i < MaxGroups; ++i)
        groups << QStringLiteral("%1的 %2").arg(columnsText(table, groupColumns[i]),
                                                rowsText(table, groupRows[i]));
    if (groupRows.size() > MaxGroups)
        groups << QStringLiteral("另有 %1 组列").arg(groupRows.size() - MaxGroups);
    return QStringLiteral("%1：共 %2 格，%3（逐格见「详细…」）")
        .arg(reason)
        .arg(cells.size())
        .arg(groups.join(QStringLiteral("；")));
}
} // namespace

TableNotes tableNotes(const IntensityTable& table, const QList<NotedCell>& cells) {
    // The map sorts by reason text, so the order of first appearance is kept apart.
    QStringList order;
    QMap<QString, QList<NotedCell>> byReason;
    for (const NotedCell& cell : cells) {
        auto found = byReason.find(cell.reason);
        if (found == byReason.end()) {
            order << cell.reason;
            found = byReason.insert(cell.reason, {});
        }
        found->append(cell);
    }
    TableNotes notes;
    for (const QString& reason : order) {
        const QList<NotedCell>& noted = byReason[reason];
        QStringList names;
        names.reserve(noted.size());
        for (const NotedCell& cell : noted)
            names << cellName(table, cell.row, cell.column);
        notes.full << reason + QStringLiteral("：") + names.join(QStringLiteral("、"));
        // 24 cells are still named one by one; a 25th turns the shown note into a summary, while
        // the full one keeps every name.
        if (noted.size() <= MaxNamedNoteCells) {
            notes.shown << notes.full.back();
        } else {
            notes.shown << summary(table, reason, noted);
            notes.shortened = true;
        }
    }
    return notes;
}
