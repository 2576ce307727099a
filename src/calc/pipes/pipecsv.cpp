/*
 * Turns the text of a pipe network table into worksheet rows and writes such rows back.
 * readNetworkFile supplies the bytes; readNetworkCsv decodes them, picks the separator, splits the
 * text into cells and has networkRows sort those cells into the fixed column order. Whatever order
 * a header uses, the rows that come out have one text per PipeInputColumn, so they can be indexed
 * by column. Input that cannot be read ends in an Error; nothing is returned in part.
 */
#include "calc/pipes/pipecsv.h"

#include "calc/pipes/pipelimits.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/fileerrortext.h"
#include "core/textencoding.h"

#include <QFile>

namespace {
// Keys match in any letter case, titles only exactly. Blank and unknown names both give -1;
// networkRows tells them apart.
int columnOfName(const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < PipeInputColumnCount; ++i) {
        const auto column = PipeInputColumn(i);
        if (wanted.compare(pipeColumnKey(column), Qt::CaseInsensitive) == 0 ||
            wanted == pipeColumnTitle(column))
            return i;
    }
    return -1;
}

// Lines that are all empty cells (a spreadsheet's trailing rows) carry nothing.
bool isBlank(const QStringList& cells) {
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}
} // namespace

// Only the first line decides, so tabs further down do not change the separator.
QChar separatorOf(const QString& text) {
    const QString first = text.section(u'\n', 0, 0);
    return first.contains(u'\t') ? QChar(u'\t') : QChar(u',');
}

// Walks the text once with a single character of lookahead. The cell a,"b,""c""" gives two cells,
// a and b,"c": the separator inside quotes is kept and each doubled quote becomes one.
QList<QStringList> splitDelimited(const QString& text, QChar separator) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    int line = 1;      // of the text, for a quote left open
    int quoteLine = 0; // where the open quote began
    // Counted as they are made: a cell costs some fifty bytes however short, so a file of commas alone
    // would take thirty times its size.
    qsizetype cells = 0;
    const auto addCell = [&] {
        if (++cells > PipeLimits::MaxNetworkCells)
            throw Error(QStringLiteral("管网表格最多 %1 格").arg(PipeLimits::MaxNetworkCells));
        row << cell;
        cell.clear();
    };
    // Blank rows are dropped here, yet their cells still count towards the cell limit.
    const auto endRow = [&] {
        addCell();
        if (!isBlank(row))
            rows << row;
        row.clear();
        if (rows.size() > PipeLimits::MaxSegments + 1) // and a header
            throw Error(QStringLiteral("管段最多 %1 个").arg(PipeLimits::MaxSegments));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or its first half would end
            // the quoted part.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // A line break inside quotes belongs to the cell, but still counts so that the
                // line named for a later open quote is right.
                if (c == u'\n')
                    ++line;
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            // A quote opens only at the start of a cell; in 5"x it is an ordinary character.
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            addCell();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line end. Without the skip the LF would count the line twice.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRow();
        } else {
            cell += c;
        }
    }
    // Left open, the quote would make the rest of the file one cell, named in full by the first message.
    if (quoted)
        throw Error(QStringLiteral("第 %1 行的引号没有闭合：%2").arg(quoteLine).arg(shortQuote(cell)));
    // Takes in a last line that has no line break; after a final line break both are empty and no
    // row is added.
    if (!cell.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

bool isHeaderRow(const QStringList& cells) {
    for (const QString& cell : cells) {
        if (columnOfName(cell) == int(PipeInputColumn::Id))
            return true;
    }
    return false;
}

// Maps each cell position to a column index, -1 for a blank header name. The header "to,,id" gives
// 1, -1, 0, so the line "B,x,A" puts B under To and A under Id and ignores x. Columns the header
// lacks stay empty texts.
QList<PipeRowTexts> networkRows(const QList<QStringList>& cells, bool headerRequired) {
    QList<int> columns;
    qsizetype first = 0;
    if (!cells.isEmpty() && isHeaderRow(cells.first())) {
        for (const QString& name : cells.first()) {
            const int column = columnOfName(name);
            if (column < 0 && !name.trimmed().isEmpty())
                throw Error(QStringLiteral("未知的列名：%1（可用的列：%2）")
                                .arg(shortQuote(name), pipeColumnKeys().join(u',')));
            // Blank names may repeat, since they take no column.
            if (column >= 0 && columns.contains(column))
                throw Error(QStringLiteral("列名重复：%1").arg(shortQuote(name)));
            columns << column;
        }
        first = 1;
    } else if (headerRequired) {
        throw Error(
            QStringLiteral("第一行应为列名，其中须有 id（可用的列：%1）").arg(pipeColumnKeys().join(u',')));
    } else {
        for (int i = 0; i < PipeInputColumnCount; ++i)
            columns << i;
    }

    QList<PipeRowTexts> rows;
    for (qsizetype r = first; r < cells.size(); ++r) {
        const QStringList& line = cells[r];
        PipeRowTexts row(PipeInputColumnCount);
        for (qsizetype c = 0; c < line.size(); ++c) {
            // Trailing separators give blank cells past the last column, which are let through;
            // the check also keeps columns[c] within its list.
            if (c >= columns.size()) {
                if (line[c].trimmed().isEmpty())
                    continue;
                // Counts data rows from 1, leaving out the header and the blank lines already
                // dropped.
                throw Error(QStringLiteral("第 %1 行的单元格比列名多：%2")
                                .arg(r - first + 1)
                                .arg(shortQuote(line[c])));
            }
            if (columns[c] >= 0)
                row[columns[c]] = line[c].trimmed();
        }
        rows << row;
    }
    return rows;
}

QByteArray readNetworkFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件 %1：%2").arg(path, fileErrorText(file, false)));
    std::optional<QByteArray> bytes = readBounded(file, PipeLimits::MaxNetworkFileBytes);
    if (!bytes)
        throw Error(QStringLiteral("文件 %1 超过 %2 的上限")
                        .arg(path, byteLimitText(PipeLimits::MaxNetworkFileBytes)));
    // Checked after reading, so that bytes cut short by a read error are not taken for the whole
    // file.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("无法读取文件 %1：%2").arg(path, fileErrorText(file, false)));
    return *std::move(bytes);
}

QList<PipeRowTexts> readNetworkCsv(const QByteArray& bytes) {
    const DecodedText decoded = decodeText(bytes);
    if (!decoded.valid)
        throw Error(QStringLiteral("文件不是 UTF-8 或 GBK 编码的文本"));
    return networkRows(splitDelimited(decoded.text, separatorOf(decoded.text)), true);
}

// The key header goes in as the first row, which is what readNetworkCsv requires to read the rows
// back.
QByteArray networkCsv(const QList<PipeRowTexts>& rows) {
    return csvBytes(csvText(QList<QStringList>{pipeColumnKeys()} + rows));
}
