#include "calc/pipes/pipeexport.h"

#include "calc/decimaltext.h"
#include "calc/export/markdowntext.h"
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/piperesulttable.h"

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // ids are in the inputs already
// The worksheet's own inputs; the ψ before redevelopment goes after the results, with the checks.
constexpr int SheetInputs = int(PipeInputColumn::PsiBefore);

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
        const QStringList titles = pipeCheckTitles(*view.checks);
        sheet.columns << titles;
        for (qsizetype c = 0; c < titles.size(); ++c)
            sheet.decimals << 3; // as the check tables show them
    }
    for (qsizetype r = 0; r < view.sheet.segments.size(); ++r) {
        const PipeSegmentResult& result = view.sheet.segments[r];
        const PipeSegmentInput& input = view.inputs[result.input];
        const QStringList texts = textsOfSegment(input);
        QList<SheetCell> row;
        for (int c = 0; c < SheetInputs; ++c)
            row << cellOf(texts[c]);
        for (int c = FirstResult; c < PipeResultColumnCount; ++c) {
            const auto column = PipeResultColumn(c);
            const std::optional<double> number = pipeResultNumber(result, column);
            const QString text = pipeResultText(result, input, column);
            row << (number ? SheetCell(*number) : text.isEmpty() ? SheetCell() : SheetCell(text));
        }
        row << cellOf(texts[SheetInputs]);
        if (view.checks) {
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

QString pipeSheetMarkdown(const PipeSheetView& view) {
    MarkdownSection basis{QStringLiteral("计算依据"), {}, {}, {}, {}};
    for (const QString& line : pipeViewHeading(view))
        basis.items << markdownCell(line);
    MarkdownSection inputs{QStringLiteral("输入"), {}, {}, {}, {}};
    for (int c = 0; c < PipeInputColumnCount; ++c)
        inputs.columns << pipeColumnTitle(PipeInputColumn(c));
    for (const PipeSegmentInput& input : view.inputs)
        inputs.rows << textsOfSegment(input);
    // Too wide for one page as one table: the hydraulics, then the profile of each segment.
    const auto section = [&view](const QString& title, const QList<PipeResultColumn>& columns) {
        MarkdownSection table{title, {}, {}, {}, {}};
        for (PipeResultColumn column : columns)
            table.columns << pipeResultTitle(column);
        for (const PipeSegmentResult& result : view.sheet.segments) {
            QStringList row;
            for (PipeResultColumn column : columns)
                row << pipeResultText(result, view.inputs[result.input], column);
            table.rows << row;
        }
        return table;
    };
    QList<PipeResultColumn> hydraulics;
    for (int c = 0; c <= int(PipeResultColumn::Fullness); ++c)
        hydraulics << PipeResultColumn(c);
    hydraulics << PipeResultColumn::FormulaFlow;
    QList<PipeResultColumn> profile{PipeResultColumn::Id, PipeResultColumn::To, PipeResultColumn::Diameter,
                                    PipeResultColumn::Slope};
    for (int c = int(PipeResultColumn::GroundUp); c <= int(PipeResultColumn::DepthDown); ++c)
        profile << PipeResultColumn(c);
    profile.insert(profile.indexOf(PipeResultColumn::DepthUp), PipeResultColumn::CoverUp);
    profile.insert(profile.indexOf(PipeResultColumn::DepthUp), PipeResultColumn::CoverDown);
    const MarkdownSection results = section(QStringLiteral("计算结果"), hydraulics);
    const MarkdownSection elevations = section(QStringLiteral("标高、覆土与埋深"), profile);
    MarkdownSection warnings{QStringLiteral("警告"), {}, {}, {}, QStringLiteral("没有警告。")};
    for (const PipeSegmentResult& result : view.sheet.segments) {
        for (const PipeWarning& warning : result.warnings)
            warnings.items << QStringLiteral("管段 %1：%2")
                                  .arg(markdownCell(view.inputs[result.input].id), warning.fullText());
    }
    QList<MarkdownSection> sections{basis, inputs, results, elevations, warnings};
    if (view.checks) {
        const PipeChecks& checks = *view.checks;
        MarkdownSection notes{QStringLiteral("重现期指引、内涝与改建校核"), {}, {}, {}, {}};
        for (const QString& line : checks.notes)
            notes.items << markdownCell(line);
        sections << notes;
        const QStringList titles = pipeCheckTitles(checks);
        if (!titles.isEmpty()) {
            MarkdownSection table{
                QStringLiteral("校核结果"), {}, QStringList{QStringLiteral("管段")} + titles, {}, {}};
            for (qsizetype i = 0; i < view.sheet.segments.size(); ++i)
                table.rows << QStringList{view.inputs[view.sheet.segments[i].input].id} +
                                  pipeCheckRow(checks, int(i));
            sections << table;
        }
        MarkdownSection checkWarnings{
            QStringLiteral("校核警告"), {}, {}, {}, QStringLiteral("没有校核警告。")};
        for (const QString& warning : checks.warnings)
            checkWarnings.items << markdownCell(warning);
        sections << checkWarnings;
    }
    return markdownText({QStringLiteral("雨水管渠水力计算书"), sections});
}
