#include "calc/sponge/spongetable.h"

#include "core/boundedread.h"
#include "core/error.h"
#include "core/fileerrortext.h"
#include "core/textencoding.h"

#include <QFile>
#include <QStringTokenizer>

QChar spongeSeparatorOf(QStringView line) {
    for (QChar candidate : {QChar(u'\t'), QChar(u','), QChar(u';')}) {
        if (line.contains(candidate))
            return candidate;
    }
    return u'\t';
}

QStringList spongeCellsOf(QStringView line, QChar separator) {
    QStringList cells;
    for (QStringView cell : QStringTokenizer(line, separator)) {
        QString text = cell.trimmed().toString();
        if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
            text =
                text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
        cells << text;
    }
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
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("无法读取%1 %2：%3").arg(what, path, fileErrorText(file, false)));
    const DecodedText decoded = decodeText(*bytes);
    if (!decoded.valid)
        throw Error(QStringLiteral("%1 %2 不是 UTF-8、UTF-16 或 GBK 编码的文本").arg(what, path));
    QString text = decoded.text;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
