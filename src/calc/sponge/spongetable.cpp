/*
 * Turns a table file into text and a line of it into cells, leaving their meaning to the caller.
 * The text is read under a byte limit, decoded, and refused if it holds NULs. A caller picks the
 * separator from one line and passes it in for the lines it splits; no state is kept between
 * calls.
 */
#include "calc/sponge/spongetable.h"

#include "core/boundedread.h"
#include "core/error.h"
#include "core/fileerrortext.h"
#include "core/textencoding.h"

#include <QFile>
#include <QStringTokenizer>

QChar spongeSeparatorOf(QStringView line) {
    // A header with both a tab and a comma splits at the tab, so a comma inside a column name
    // stays text.
    for (QChar candidate : {QChar(u'\t'), QChar(u','), QChar(u';')}) {
        if (line.contains(candidate))
            return candidate;
    }
    return u'\t';
}

QStringList spongeCellsOf(QStringView line, QChar separator) {
    QStringList cells;
    const qsizetype size = line.size();
    qsizetype at = 0;
    // Running while at equals size yields the empty cell after a final separator; size + 1 ends
    // the loop.
    while (at <= size) {
        qsizetype start = at;
        // The separator is tested first because a tab is itself a space: skipping it would swallow
        // an empty cell.
        while (start < size && line[start] != separator && line[start].isSpace())
            ++start;
        QString text;
        if (start < size && line[start] == u'"') {
            // A quoted cell holds the separator as text: "12,5" or "雨量, mm" stay one cell.
            qsizetype i = start + 1;
            while (i < size) {
                if (line[i] == u'"') {
                    if (i + 1 < size && line[i + 1] == u'"') {
                        text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += line[i++];
            }
            // Text between the closing quote and the separator joins the cell, so "12,5" mm reads
            // as 12,5 mm.
            const qsizetype end = line.indexOf(separator, i);
            text = text.append(line.mid(i, end < 0 ? size - i : end - i)).trimmed();
            at = end < 0 ? size + 1 : end + 1;
        } else {
            const qsizetype end = line.indexOf(separator, at);
            text = line.mid(at, end < 0 ? size - at : end - at).trimmed().toString();
            at = end < 0 ? size + 1 : end + 1;
        }
        cells << text;
    }
    // Only the end is cut: a,,b,, gives a, an empty cell and b, so inner columns keep their index.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

QString readSpongeText(const QString& path, qint64 limit, const QString& what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取%1 %2：%3").arg(what, path, fileErrorText(file, false)));
    std::optional<QByteArray> bytes = readBounded(file, limit);
    if (!bytes)
        throw Error(QStringLiteral("%1超过 %2 的上限：%3").arg(what, byteLimitText(limit), path));
    // A read that failed midway may still have returned bytes, so the error is checked before they
    // are decoded.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("无法读取%1 %2：%3").arg(what, path, fileErrorText(file, false)));
    const DecodedText decoded = decodeText(*bytes);
    if (!decoded.valid)
        throw Error(QStringLiteral("%1 %2 不是 UTF-8、UTF-16 或 GBK 编码的文本").arg(what, path));
    QString text = decoded.text;
    // UTF-16 without its byte-order mark reads as UTF-8 with a NUL after every ASCII letter.
    if (text.contains(QChar(0)))
        throw Error(QStringLiteral("%1 %2 含有空字符（NUL）：可能是不带字节顺序标记的 UTF-16 文本，"
                                   "请另存为 UTF-8，或带字节顺序标记的 UTF-16")
                        .arg(what, path));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
