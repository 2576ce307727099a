#include "calc/pipes/pipeexport.h"
#include "core/fileerrortext.h"

#include "calc/decimaltext.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"
#include "core/error.h"

#include <QSaveFile>

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // ids are in the inputs already

// An empty cell would let Qt's Markdown reader shift the row left; a dash keeps the columns.
QString markdownCell(QString text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    return text.replace(u'|', QStringLiteral("\\|")).replace(u'\n', u' ');
}

QString markdownTable(const QStringList& titles, const QList<QStringList>& rows) {
    QString text =
        u'|' + QStringList(titles).replaceInStrings(u"|", u"\\|").join(u'|') + QStringLiteral("|\n|");
    text += QStringList(titles.size(), QStringLiteral("---")).join(u'|') + QStringLiteral("|\n");
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << markdownCell(cell);
        text += u'|' + cells.join(u'|') + QStringLiteral("|\n");
    }
    return text;
}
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

QString pipeSheetMarkdown(const PipeSheetView& view) {
    QString text = QStringLiteral("# 雨水管渠水力计算书\n\n## 计算依据\n\n");
    for (const QString& line : pipeViewHeading(view))
        text += QStringLiteral("- ") + markdownCell(line) + u'\n';
    text += QStringLiteral("\n## 输入\n\n");
    QStringList inputTitles;
    for (int c = 0; c < PipeInputColumnCount; ++c)
        inputTitles << pipeColumnTitle(PipeInputColumn(c));
    QList<QStringList> inputRows;
    for (const PipeSegmentInput& input : view.inputs)
        inputRows << textsOfSegment(input);
    text += markdownTable(inputTitles, inputRows);
    text += QStringLiteral("\n## 计算结果\n\n");
    QStringList resultTitles = pipeResultTitles();
    resultTitles.removeLast();
    QList<QStringList> resultRows;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        QStringList row = pipeResultRow(result, view.inputs[result.input]);
        row.removeLast();
        resultRows << row;
    }
    text += markdownTable(resultTitles, resultRows);
    text += QStringLiteral("\n## 警告\n\n");
    bool any = false;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        for (const PipeWarning& warning : result.warnings) {
            text += QStringLiteral("- 管段 %1：%2\n")
                        .arg(markdownCell(view.inputs[result.input].id), warning.fullText());
            any = true;
        }
    }
    if (!any)
        text += QStringLiteral("没有警告。\n");
    return text;
}
