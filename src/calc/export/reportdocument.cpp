/*
 * Builds the report as a list of blocks that a writer later prints in order, and checks its size.
 * reportDocumentOf starts a document, the add methods append one block each, and a block fills
 * only the fields its kind uses, leaving the rest at their defaults. requireReportSize counts the
 * table cells through reportCellCount and is called before the costly typesetting starts.
 */
#include "calc/export/reportdocument.h"

#include "core/error.h"

QList<QPair<QString, QString>> ReportTitleBlock::fields() const {
    return {{QStringLiteral("工程名称"), project}, {QStringLiteral("子项"), part},
            {QStringLiteral("计算内容"), subject}, {QStringLiteral("设计"), designer},
            {QStringLiteral("校核"), checker},     {QStringLiteral("审核"), reviewer},
            {QStringLiteral("日期"), date}};
}

QString ReportColumn::header() const {
    // One arg call fills both places, so a "%2" inside a title is not mistaken for the unit's.
    return unit.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, unit);
}

ReportDocument reportDocumentOf(const QString& title, const ReportTitleBlock& titleBlock,
                                const QString& defaultSubject) {
    ReportDocument document;
    document.title = title;
    document.titleBlock = titleBlock;
    // A subject of blanks alone counts as empty. Only the document's copy is changed, not the
    // caller's title block.
    if (!defaultSubject.isEmpty() && document.titleBlock.subject.trimmed().isEmpty())
        document.titleBlock.subject = defaultSubject;
    return document;
}

void ReportDocument::addHeading(const QString& text, int level) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Heading;
    block.level = level;
    block.text = text;
    blocks << block;
}

void ReportDocument::addParagraph(const QString& text) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Paragraph;
    block.text = text;
    blocks << block;
}

void ReportDocument::addFormula(const QString& text) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Formula;
    block.text = text;
    blocks << block;
}

void ReportDocument::addTable(const ReportTable& table) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Table;
    block.table = table;
    blocks << block;
}

// An empty list still adds a block, so that noWarnings gets printed.
void ReportDocument::addWarnings(const QList<ReportWarning>& warnings, const QString& noWarnings) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Warnings;
    block.warnings = warnings;
    block.noWarnings = noWarnings;
    blocks << block;
}

void ReportDocument::addFigure(const ReportFigure& figure) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Figure;
    block.figure = figure;
    blocks << block;
}

QPair<int, int> pngSize(const QByteArray& png) {
    // The signature, then IHDR's length and name, then width and height big-endian.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of name, 4 of width, 4
    // of height.
    if (png.size() < 24 || !png.startsWith(signature) || png.mid(12, 4) != "IHDR")
        return {0, 0};
    // The uchar casts matter where char is signed: a byte of 0x80 or more would turn negative and
    // spoil the sum. Bytes 00 00 03 20 give 800.
    const auto big = [&png](int at) {
        return int((uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) |
                   uchar(png[at + 3]));
    };
    return {big(16), big(20)};
}

QString alignmentName(ReportAlign align) {
    switch (align) {
    case ReportAlign::Center:
        return QStringLiteral("center");
    case ReportAlign::Right:
        return QStringLiteral("right");
    case ReportAlign::Left:
        break;
    }
    return QStringLiteral("left");
}

qsizetype reportCellCount(const ReportDocument& document) {
    qsizetype cells = 0;
    for (const ReportBlock& block : document.blocks) {
        // The header row counts too: 10 rows of 3 columns make 33 cells.
        if (block.kind == ReportBlock::Kind::Table)
            cells += (block.table.rows.size() + 1) * block.table.columns.size();
    }
    return cells;
}

void requireReportSize(const ReportDocument& document) {
    const qsizetype cells = reportCellCount(document);
    // Exactly MaxReportCells still passes.
    if (cells > MaxReportCells)
        throw Error(QStringLiteral("计算书的表格最多 %1 格，这次有 %2 格：请减少重现期或历时、加大时间步长，"
                                   "全部数值可导出为 CSV 或 XLSX")
                        .arg(MaxReportCells)
                        .arg(cells));
}
