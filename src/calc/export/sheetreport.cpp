/*
 * Converts an ExportSheet into a ReportTable in two passes over the rows: the first finds which
 * columns hold numbers, the second writes the cells as text. The columns are set up in between, as
 * their alignment depends on the first pass.
 */
#include "calc/export/sheetreport.h"

ReportTable sheetReportTable(const ExportSheet& sheet, const QString& caption) {
    ReportTable table;
    table.caption = caption;
    QList<bool> numeric(sheet.columns.size(), false);
    for (const QList<SheetCell>& row : sheet.rows) {
        // One number anywhere makes the column numeric, so a text among numbers is right-aligned
        // with them. Cells beyond the last header are ignored.
        for (qsizetype c = 0; c < row.size() && c < numeric.size(); ++c)
            numeric[c] = numeric[c] || std::holds_alternative<double>(row[c]);
    }
    for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
        const int decimals = sheetColumnDecimals(sheet, int(c));
        table.columns << ReportColumn{sheet.columns[c],
                                      {},
                                      numeric[c] ? ReportAlign::Right : ReportAlign::Left,
                                      numeric[c] ? decimals : -1};
    }
    for (const QList<SheetCell>& row : sheet.rows) {
        QStringList cells;
        for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
            // A short row is filled with empty cells, so each output row has as many cells as
            // there are columns.
            const SheetCell cell = c < row.size() ? row[c] : SheetCell();
            if (const double* number = std::get_if<double>(&cell))
                cells << sheetNumberText(*number, sheetColumnDecimals(sheet, int(c)));
            else if (const QString* text = std::get_if<QString>(&cell))
                cells << *text;
            else
                cells << QString();
        }
        table.rows << cells;
    }
    return table;
}
