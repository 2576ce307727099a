#include "calc/pipes/pipecsv.h"

#include "core/error.h"
#include "core/textencoding.h"

namespace {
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

QChar separatorOf(const QString& text) {
    const QString first = text.section(u'\n', 0, 0);
    return first.contains(u'\t') ? QChar(u'\t') : QChar(u',');
}

QList<QStringList> splitDelimited(const QString& text, QChar separator) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    const auto endRow = [&] {
        row << cell;
        cell.clear();
        if (!isBlank(row))
            rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            cell += c;
        }
    }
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

QList<PipeRowTexts> networkRows(const QList<QStringList>& cells, bool headerRequired) {
    QList<int> columns;
    qsizetype first = 0;
    if (!cells.isEmpty() && isHeaderRow(cells.first())) {
        for (const QString& name : cells.first()) {
            const int column = columnOfName(name);
            if (column < 0 && !name.trimmed().isEmpty())
                throw Error(
                    QStringLiteral("未知的列名：%1（可用的列：%2）").arg(name, pipeColumnKeys().join(u',')));
            if (column >= 0 && columns.contains(column))
                throw Error(QStringLiteral("列名重复：%1").arg(name));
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
            if (c >= columns.size()) {
                if (line[c].trimmed().isEmpty())
                    continue;
                throw Error(QStringLiteral("第 %1 行的单元格比列名多：%2").arg(r - first + 1).arg(line[c]));
            }
            if (columns[c] >= 0)
                row[columns[c]] = line[c].trimmed();
        }
        rows << row;
    }
    return rows;
}

QList<PipeRowTexts> readNetworkCsv(const QByteArray& bytes) {
    const DecodedText decoded = decodeText(bytes);
    if (!decoded.valid)
        throw Error(QStringLiteral("文件不是 UTF-8 或 GBK 编码的文本"));
    return networkRows(splitDelimited(decoded.text, separatorOf(decoded.text)), true);
}

QByteArray networkCsv(const QList<PipeRowTexts>& rows) {
    return csvBytes(csvText(QList<QStringList>{pipeColumnKeys()} + rows));
}
