/*
 * Lays out the worksheet as one table, which the CSV and XLSX writers both take from
 * pipeExportSheet. The column order is fixed: the inputs before PsiBefore, the results after the
 * ids, PsiBefore itself, then the checks if the view has them. Titles, decimals and cells are
 * built in separate loops that must keep this same order, or values land under the wrong heading.
 */
#include "calc/pipes/pipeexport.h"

#include "calc/decimaltext.h"
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/piperesulttable.h"

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // ids are in the inputs already
// The worksheet's own inputs; the ψ before redevelopment goes after the results, with the checks.
constexpr int SheetInputs = int(PipeInputColumn::PsiBefore);

// Text that parses becomes a number cell, empty text an empty cell, and the rest stays text.
SheetCell cellOf(const QString& text) {
    const std::optional<double> number = parseDecimal(text);
    return number ? SheetCell(*number) : text.isEmpty() ? SheetCell() : SheetCell(text);
}
} // namespace

QStringList pipeExportTitles() {
    QStringList titles;
    for (int c = 0; c < SheetInputs; ++c)
        titles << pipeColumnTitle(PipeInputColumn(c));
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        titles << pipeResultTitle(PipeResultColumn(c));
    titles << pipeColumnTitle(PipeInputColumn::PsiBefore);
    return titles;
}

QStringList pipeExportRow(const PipeSegmentResult& result, const PipeSegmentInput& input) {
    const QStringList texts = textsOfSegment(input);
    QStringList row = texts.first(SheetInputs);
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        row << pipeResultText(result, input, PipeResultColumn(c));
    // SheetInputs is the index of PsiBefore as well as the count of the inputs before it; the
    // columns after it are not exported.
    row << texts[SheetInputs];
    return row;
}

ExportSheet pipeExportSheet(const PipeSheetView& view) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("雨水管渠计算表");
    sheet.titleLines = pipeViewHeading(view);
    sheet.columns = pipeExportTitles();
    for (int c = 0; c < SheetInputs; ++c)
        sheet.decimals << -1; // inputs as typed
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        sheet.decimals << pipeResultDecimals(PipeResultColumn(c));
    sheet.decimals << -1;
    if (view.checks) {
        // Check columns come last and only with checks present, the same condition as for the
        // cells below.
        const QStringList titles = pipeCheckTitles(*view.checks);
        sheet.columns << titles;
        for (qsizetype c = 0; c < titles.size(); ++c)
            sheet.decimals << 3; // as the check tables show them
    }
    for (qsizetype r = 0; r < view.sheet.segments.size(); ++r) {
        const PipeSegmentResult& result = view.sheet.segments[r];
        // A result names its input by index, so the segments need not stand in the order of the
        // inputs.
        const PipeSegmentInput& input = view.inputs[result.input];
        const QStringList texts = textsOfSegment(input);
        QList<SheetCell> row;
        for (int c = 0; c < SheetInputs; ++c)
            row << cellOf(texts[c]);
        for (int c = FirstResult; c < PipeResultColumnCount; ++c) {
            const auto column = PipeResultColumn(c);
            // The number itself goes into the cell rather than its rounded text; columns without a
            // number fall back on the text.
            const std::optional<double> number = pipeResultNumber(result, column);
            const QString text = pipeResultText(result, input, column);
            row << (number ? SheetCell(*number) : text.isEmpty() ? SheetCell() : SheetCell(text));
        }
        row << cellOf(texts[SheetInputs]);
        if (view.checks) {
            // Checks are looked up by the segment's position in the sheet, not by its input index.
            for (const QString& text : pipeCheckRow(*view.checks, int(r)))
                row << cellOf(text);
        }
        sheet.rows << row;
    }
    return sheet;
}

void writePipeSheetCsv(const QString& path, const PipeSheetView& view) {
    writeSheetCsv(path, pipeExportSheet(view));
}

void writePipeSheetXlsx(const QString& path, const PipeSheetView& view) {
    writeSheetsXlsx(path, {pipeExportSheet(view)});
}
