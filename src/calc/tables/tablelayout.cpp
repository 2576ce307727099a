/*
 * Turns computed tables into headers, rows, marks and notes, ready to be shown or handed on as
 * sheets and CSV. comparisonLayouts drives the work: it lays out each table, gives these layouts
 * distinct short names, then appends the differences to the first table. Both builders start from
 * emptyLayout and must themselves add one decimals entry per period. tableLayout also sorts its
 * cells by why they are empty or doubtful, and tableNotes words the result.
 */
#include "calc/tables/tablelayout.h"

#include "calc/numbertext.h"
#include "calc/tables/shortnames.h"
#include "calc/tables/tablenotes.h"

#include <QMap>

namespace {
const QString DurationColumn = QStringLiteral("历时t(min)");
constexpr int DifferenceDecimals = 2;

// The empty cells' notes, then the warned ones', then those outside the stated condition.
void addNotes(TableLayout& layout, const IntensityTable& table, const QList<NotedCell>& cells) {
    const TableNotes notes = tableNotes(table, cells);
    layout.notes << notes.full;
    layout.shownNotes << notes.shown;
    // Keeps an earlier true: of the three calls for one table, the last may have nothing to
    // shorten.
    layout.notesShortened = layout.notesShortened || notes.shortened;
}

TableLayout emptyLayout(const IntensityTable& table) {
    TableLayout layout;
    layout.columns << DurationColumn;
    // The t column's own entry, so that the decimals appended later line up with the columns.
    layout.decimals << -1;
    for (double P : table.periods)
        layout.columns << periodHeader(P);
    return layout;
}
} // namespace

QString periodHeader(double P) {
    return QStringLiteral("P=%1年").arg(shortestText(P));
}

TableLayout tableLayout(const IntensityTable& table, TableUnit unit, CalculationProgress* progress) {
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

    QList<NotedCell> empty;
    QList<NotedCell> warned;
    QList<NotedCell> outside;
    // Built once for the table: tableNotes groups by equal text, so these cells share one note.
    const QString outsideNote = QStringLiteral("超出公式的适用条件 %1").arg(table.condition);
    for (qsizetype row = 0; row < table.durations.size(); ++row) {
        // The row begins with t, so value column c sits at c + 1 here, while marks and cellNotes
        // are indexed by c itself.
        QList<LayoutCell> cells{table.durations[row]};
        QList<bool> marks;
        QStringList cellNotes;
        for (qsizetype column = 0; column < table.periods.size(); ++column) {
            const TableCell& cell = table.cell(row, column);
            // A cell without a value still takes its place, or the later periods would slide under
            // the wrong headers.
            if (const std::optional<double> value = table.value(row, column, unit))
                cells << *value;
            else
                cells << std::monostate();
            marks << (cell.q && cell.marked());
            QStringList why;
            // An empty cell gives one reason and is not marked. A computed cell may give several:
            // two warnings and a breached condition add three entries, joined by "；" in its own
            // note.
            if (!cell.q) {
                why << cell.reason;
                empty << NotedCell{cell.reason, row, column};
            } else {
                // The report's own warning first, in its words; then the stated condition it was run outside.
                for (const QString& warning : cell.rangeWarnings) {
                    why << warning;
                    warned << NotedCell{warning, row, column};
                }
                if (cell.outsideCondition) {
                    why << outsideNote;
                    outside << NotedCell{outsideNote, row, column};
                }
            }
            cellNotes << why.join(QStringLiteral("；"));
        }
        layout.rows << cells;
        layout.marked << marks;
        layout.cellNotes << cellNotes;
        // Once per finished row, to match the total that comparisonLayouts announces.
        advanceStep(progress);
    }
    addNotes(layout, table, empty);
    addNotes(layout, table, warned);
    addNotes(layout, table, outside);
    return layout;
}

// Needs at least one table and an index within the list. The row and column indices of the chosen
// table are used on the first one too, so both must have the same durations and periods.
TableLayout differenceLayout(const TableComparison& comparison, qsizetype index,
                             CalculationProgress* progress) {
    const IntensityTable& reference = comparison.tables.front();
    const IntensityTable& table = comparison.tables[index];
    TableLayout layout = emptyLayout(table);
    // Counted from 1: index 1, the second table, becomes "相对差 2".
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
            // Marked when either value behind the quotient is, since a doubtful reference makes
            // the difference as doubtful as a doubtful table does.
            marks << (table.cell(row, column).marked() || reference.cell(row, column).marked());
        }
        layout.rows << cells;
        layout.marked << marks;
        advanceStep(progress);
    }
    return layout;
}

QList<TableLayout> comparisonLayouts(const TableComparison& comparison, TableUnit unit,
                                     CalculationProgress* progress) {
    QList<TableLayout> layouts;
    QStringList labels;
    // front() needs a table, hence the check. Three tables of 11 durations give (2 × 3 − 1) × 11 =
    // 55 steps: 33 rows of values and 22 of differences.
    if (!comparison.tables.isEmpty())
        expectSteps(progress,
                    (2 * comparison.tables.size() - 1) * comparison.tables.front().durations.size());
    for (const IntensityTable& table : comparison.tables) {
        layouts << tableLayout(table, unit, progress);
        labels << table.label;
    }
    // Sheet tabs hold 31 characters: labels alike but for a district or an entry must keep what differs.
    const QStringList names = distinctShortNames(labels, SheetNameLimit, NameWidth::Characters);
    // Runs before the differences are appended, while layouts and labels still match one to one;
    // the differences keep their numbered names.
    for (qsizetype i = 0; i < names.size(); ++i)
        layouts[i].name = names[i];
    // Starts at 1 because the first table is the reference.
    for (qsizetype i = 1; i < comparison.tables.size(); ++i)
        layouts << differenceLayout(comparison, i, progress);
    return layouts;
}

ExportSheet exportSheet(const TableLayout& layout) {
    // Filled by position, so the order must follow ExportSheet's members. Marks and cell notes are
    // not passed on; the notes below carry the reasons.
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
