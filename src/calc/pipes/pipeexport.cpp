#include "calc/pipes/pipeexport.h"

#include "calc/decimaltext.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/piperesulttable.h"

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // ids are in the inputs already
} // namespace

QStringList pipeExportTitles() {
    QStringList titles;
    for (int c = 0; c < PipeInputColumnCount; ++c)
        titles << pipeColumnTitle(PipeInputColumn(c));
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        titles << pipeResultTitle(PipeResultColumn(c));
    return titles;
}

QStringList pipeExportRow(const PipeSegmentResult& result, const PipeSegmentInput& input) {
    QStringList row = textsOfSegment(input);
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        row << pipeResultText(result, input, PipeResultColumn(c));
    return row;
}

ExportSheet pipeExportSheet(const PipeSheetView& view) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("雨水管渠计算表");
    sheet.titleLines = pipeViewHeading(view);
    sheet.columns = pipeExportTitles();
    for (int c = 0; c < PipeInputColumnCount; ++c)
        sheet.decimals << -1; // inputs as typed
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        sheet.decimals << pipeResultDecimals(PipeResultColumn(c));
    for (const PipeSegmentResult& result : view.sheet.segments) {
        const PipeSegmentInput& input = view.inputs[result.input];
        QList<SheetCell> row;
        for (const QString& text : textsOfSegment(input)) {
            const std::optional<double> number = parseDecimal(text);
            row << (number ? SheetCell(*number) : text.isEmpty() ? SheetCell() : SheetCell(text));
        }
        for (int c = FirstResult; c < PipeResultColumnCount; ++c) {
            const auto column = PipeResultColumn(c);
            const std::optional<double> number = pipeResultNumber(result, column);
            const QString text = pipeResultText(result, input, column);
            row << (number ? SheetCell(*number) : text.isEmpty() ? SheetCell() : SheetCell(text));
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
