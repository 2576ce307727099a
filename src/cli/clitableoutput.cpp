/*
 * Writes a calculated comparison as text, CSV or JSON. Text and CSV share one route: forEachLayout
 * builds one layout after another and hands each to a callback, which either pads it into columns
 * or passes it on as sheet rows. JSON bypasses the layouts and reads the tables themselves, so its
 * numbers do not pass through the column decimals, and empty cells become null with their reasons
 * listed apart. In each form the tables come first and the differences to the first table follow.
 */
#include "cli/clitable.h"

#include "calc/export/csvwriter.h"
#include "calc/export/jsonstream.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// What text and CSV show in a cell: the number with the column's decimals, nothing when empty.
QString cellText(const LayoutCell& cell, int decimals) {
    if (const double* number = std::get_if<double>(&cell))
        return sheetNumberText(*number, decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

QStringList rowTexts(const TableLayout& layout, qsizetype row) {
    QStringList texts;
    // A column without an entry in decimals is passed on as -1 instead of being read past the end
    // of the list.
    for (qsizetype column = 0; column < layout.rows[row].size(); ++column)
        texts << cellText(layout.rows[row][column], layout.decimals.value(column, -1));
    return texts;
}

// Columns on a terminal: a Chinese character takes two cells.
qsizetype displayWidth(const QString& text) {
    qsizetype width = 0;
    // For "注：ab" this gives 2 + 2 + 1 + 1 = 6. The dash shown for an empty cell, U+2014, lies
    // below the limit and counts as one.
    for (const QChar ch : text)
        width += ch.unicode() >= 0x2E80 ? 2 : 1; // CJK and full-width forms
    return width;
}

// A text of 6 cells in a column of 8 gets two blanks in front. One wider than the column gets none
// and is not cut; qMax keeps the count from going negative.
QString padLeft(const QString& text, qsizetype width) {
    return QString(qMax<qsizetype>(0, width - displayWidth(text)), u' ') + text;
}

// Empty cells show "—", cells the run warns about (outside the formula's condition or range) a trailing "*".
QStringList shownTexts(const TableLayout& layout, qsizetype row) {
    QStringList texts = rowTexts(layout, row);
    // Column 0 is left as it is and has no mark, hence the shift by one: the mark for text column
    // 3 is marked[row][2]. Emptiness is tested first, so an empty cell gets the dash and no star
    // even when it is marked.
    for (qsizetype column = 1; column < texts.size(); ++column) {
        if (texts[column].isEmpty())
            texts[column] = QStringLiteral("—");
        else if (layout.marked[row][column - 1])
            texts[column] += u'*';
    }
    return texts;
}

// Needs a width for each text of the line. Headings and rows must come with the same widths, or
// the columns do not line up.
void writeLine(DeviceOutput& out, const QStringList& line, const QList<qsizetype>& widths) {
    QStringList padded;
    for (qsizetype column = 0; column < line.size(); ++column)
        padded << padLeft(line[column], widths[column]);
    out.write(QStringView(padded.join(QStringLiteral("  "))));
    out.write('\n');
}

// Twice through the rows: once for the widths, once to write them.
void writeLayoutText(DeviceOutput& out, const TableLayout& layout) {
    QList<qsizetype> widths(layout.columns.size(), 0);
    const auto measure = [&widths](const QStringList& line) {
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[column] = qMax(widths[column], displayWidth(line[column]));
    };
    // The headings count towards the widths too. The rows are measured as shown, with dashes and
    // stars, because "12.5*" needs one cell more than "12.5".
    measure(layout.columns);
    for (qsizetype row = 0; row < layout.rows.size(); ++row)
        measure(shownTexts(layout, row));
    // The title lines are not measured, so a long title does not widen the first column.
    out.write(QStringView(layout.titleLines.join(u'\n')));
    out.write('\n');
    writeLine(out, layout.columns, widths);
    // The texts are made a second time rather than kept from the measuring pass, so a long table
    // is not held in memory as strings.
    for (qsizetype row = 0; row < layout.rows.size(); ++row)
        writeLine(out, shownTexts(layout, row), widths);
    for (const QString& note : layout.notes)
        out.write(QStringView(QStringLiteral("注：") + note + u'\n'));
}

QJsonArray numbers(const QList<double>& values) {
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// One table's values row by row and its notes cell by cell, so a table of a million cells is never a
// document in memory.
void writeTable(JsonStreamWriter& json, const IntensityTable& table, TableUnit unit) {
    // Visits the cells in the order of the values array, durations outside and periods inside, so
    // the three note lists below follow that order.
    const auto eachCell = [&table](const std::function<void(qsizetype, qsizetype, const TableCell&)>& visit) {
        for (qsizetype row = 0; row < table.durations.size(); ++row) {
            for (qsizetype column = 0; column < table.periods.size(); ++column)
                visit(row, column, table.cell(row, column));
        }
    };
    // A note names its cell by the P and t values, not by indexes, so it can be read without
    // counting through the periods and durations lists.
    const auto where = [&table](qsizetype row, qsizetype column) {
        return QJsonObject{{"P", table.periods[column]}, {"t", table.durations[row]}};
    };
    const QJsonObject members{
        {"label", table.label}, {"source", table.source}, {"condition", table.condition}};
    // The short members are passed ready made, the long arrays as callbacks that write them piece
    // by piece.
    json.object(members, {{QStringLiteral("values"),
                           [&](JsonStreamWriter& w) {
                               w.beginArray();
                               for (qsizetype row = 0; row < table.durations.size(); ++row) {
                                   w.beginArray();
                                   for (qsizetype column = 0; column < table.periods.size(); ++column) {
                                       // One inner array per duration with one entry per period:
                                       // values[2][0] belongs to the third duration and the first
                                       // period. A missing value must be written as null, since
                                       // skipping it would move the later entries to the wrong
                                       // period.
                                       const std::optional<double> value = table.value(row, column, unit);
                                       if (value)
                                           w.number(*value);
                                       else
                                           w.null();
                                   }
                                   w.endArray();
                               }
                               w.endArray();
                           }},
                          {QStringLiteral("empty"),
                           [&](JsonStreamWriter& w) {
                               w.beginArray();
                               eachCell([&](qsizetype row, qsizetype column, const TableCell& cell) {
                                   // A cell without q is listed here with its reason and left out
                                   // of the two lists below, which speak only of cells that have a
                                   // result.
                                   if (!cell.q) {
                                       QJsonObject note = where(row, column);
                                       note.insert("reason", cell.reason);
                                       w.value(note);
                                   }
                               });
                               w.endArray();
                           }},
                          {QStringLiteral("outsideCondition"),
                           [&](JsonStreamWriter& w) {
                               w.beginArray();
                               eachCell([&](qsizetype row, qsizetype column, const TableCell& cell) {
                                   if (cell.q && cell.outsideCondition)
                                       w.value(where(row, column));
                               });
                               w.endArray();
                           }},
                          {QStringLiteral("rangeWarning"), [&](JsonStreamWriter& w) {
                               w.beginArray();
                               eachCell([&](qsizetype row, qsizetype column, const TableCell& cell) {
                                   if (!cell.q)
                                       return;
                                   // Each warning is an entry of its own, so a cell with two
                                   // warnings appears twice with the same P and t.
                                   for (const QString& warning : cell.rangeWarnings) {
                                       QJsonObject note = where(row, column);
                                       note.insert("warning", warning);
                                       w.value(note);
                                   }
                               });
                               w.endArray();
                           }}});
}
// The index counts in comparison.tables and starts at 1 for the callers here, table 0 being the
// base. Rows and columns are counted on the first table, which relies on all tables sharing its
// periods and durations.
void writeDifference(JsonStreamWriter& json, const TableComparison& comparison, qsizetype index) {
    const IntensityTable& first = comparison.tables.front();
    json.object({{"label", comparison.tables[index].label}},
                {{QStringLiteral("percent"), [&](JsonStreamWriter& w) {
                      w.beginArray();
                      for (qsizetype row = 0; row < first.durations.size(); ++row) {
                          w.beginArray();
                          for (qsizetype column = 0; column < first.periods.size(); ++column) {
                              const std::optional<double> difference =
                                  comparison.relativeDifference(index, row, column);
                              // As in the values, null holds the place of a cell that has no
                              // difference.
                              if (difference)
                                  w.number(*difference);
                              else
                                  w.null();
                          }
                          w.endArray();
                      }
                      w.endArray();
                  }}});
}
// Each table's layout, then each difference to the first, one at a time: a comparison of six tables of
// 100,000 cells is not laid out whole before the first is written.
void forEachLayout(const TableComparison& comparison, TableUnit unit,
                   const std::function<void(qsizetype, const TableLayout&)>& write) {
    const qsizetype tables = qsizetype(comparison.tables.size());
    // The layout is a temporary that lives only during the call, so a callback must not keep a
    // reference to it.
    for (qsizetype i = 0; i < tables; ++i)
        write(i, tableLayout(comparison.tables[i], unit));
    // The numbering runs on from the tables: with three of them the callback gets 0, 1 and 2, then
    // 3 + 1 - 1 = 3 and 3 + 2 - 1 = 4 for the differences. With a single table this loop does
    // nothing.
    for (qsizetype i = 1; i < tables; ++i)
        write(tables + i - 1, differenceLayout(comparison, i));
}
} // namespace

void writeTableText(DeviceOutput& out, const TableComparison& comparison, TableUnit unit) {
    forEachLayout(comparison, unit, [&out](qsizetype i, const TableLayout& layout) {
        // A blank line parts two blocks; testing the running number keeps it from standing before
        // the first.
        if (i > 0)
            out.write('\n');
        writeLayoutText(out, layout);
    });
}

void writeTableCsv(DeviceOutput& out, const TableComparison& comparison, TableUnit unit) {
    // Without the BOM: a spreadsheet wants it in a file, a script reading stdout does not. The notes follow
    // the rows, one a row, as in the exported sheet.
    forEachLayout(comparison, unit, [&out](qsizetype i, const TableLayout& layout) {
        if (i > 0)
            out.write('\n');
        const qsizetype rows = layout.rows.size();
        // Rows past the table's own are notes. With 10 rows and 2 notes the sheet has 12 rows, and
        // r = 11 gives notes[1], as a row of a single cell.
        const auto row = [&layout, rows](qsizetype r) {
            return r < rows ? layout.rows[r]
                            : QList<SheetCell>{QStringLiteral("注：") + layout.notes[r - rows]};
        };
        writeSheetRows(out,
                       {layout.titleLines, layout.columns, layout.decimals, rows + layout.notes.size(), row},
                       CsvLineEnd::Lf);
    });
}

// Needs at least one table, as front() of an empty list is undefined. Conversion, periods and
// durations are stated once, from the first table, so the others have to share them.
void writeTableJson(QIODevice& device, const TableComparison& comparison, TableUnit unit) {
    const IntensityTable& first = comparison.tables.front();
    const QJsonObject members{{"unit", unitKey(unit)},
                              {"unitTitle", unitTitle(unit)},
                              {"conversion", first.conversion.key()},
                              {"periods", numbers(first.periods)},
                              {"durations", numbers(first.durations)}};
    JsonStreamWriter json(device);
    json.object(members, {{QStringLiteral("tables"),
                           [&](JsonStreamWriter& w) {
                               w.beginArray();
                               for (const IntensityTable& table : comparison.tables)
                                   writeTable(w, table, unit);
                               w.endArray();
                           }},
                          {QStringLiteral("relativeDifferences"), [&](JsonStreamWriter& w) {
                               w.beginArray();
                               // Starts at 1 because the first table is the base. For a single
                               // table the member is still there, as an empty array.
                               for (qsizetype index = 1; index < comparison.tables.size(); ++index)
                                   writeDifference(w, comparison, index);
                               w.endArray();
                           }}});
    json.finish();
}
