#pragma once

#include "calc/export/sheetexport.h"
#include "calc/tables/tablecomparison.h"

#include <QStringList>

// One shown cell: empty, a number, or a text.
using LayoutCell = SheetCell;

// A table as it is printed, written to CSV or a sheet: what it is, the headers, rows of the t column and
// the values in the unit, and notes saying why cells are empty or marked.
struct TableLayout {
    QString name;           // short, for a sheet tab: the label, or "相对差 …"
    QStringList titleLines; // label, source, stated condition, unit
    QStringList columns;    // "历时t(min)", then "P=2年", …
    QList<int> decimals;    // per column
    QList<QList<LayoutCell>> rows;
    QList<QList<bool>>
        marked; // per row and value column: computed, but outside the formula's condition or range
    QList<QStringList> cellNotes; // per row and value column: why it is empty or marked, else empty
    QStringList notes;            // every cell named, as files hold them
    QStringList shownNotes;       // the same, long ones summarised, as the window shows them
    bool notesShortened = false;
};

// "P=2年": P as the shortest text that reads back as it.
QString periodHeader(double P);

// The table in a unit.
TableLayout tableLayout(const IntensityTable& table, TableUnit unit, CalculationProgress* progress = nullptr);

// The relative difference of table `index` to the first one, in %.
TableLayout differenceLayout(const TableComparison& comparison, qsizetype index,
                             CalculationProgress* progress = nullptr);

// Every layout of a table or comparison: each table, then each difference to the first. Counts one step
// of `progress` per row of each and stops when it is cancelled.
QList<TableLayout> comparisonLayouts(const TableComparison& comparison, TableUnit unit,
                                     CalculationProgress* progress = nullptr);

// The layout as a spreadsheet receives it; the notes follow the rows, one text per row.
ExportSheet exportSheet(const TableLayout& layout);

// Every layout as one CSV: UTF-8 with a BOM, CR LF, a blank line between tables; what the window exports
// and, without the BOM and CRs, what pluvane-calc table prints.
QByteArray layoutsCsv(const QList<TableLayout>& layouts);
