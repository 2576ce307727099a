#include "core/boundedread.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

std::optional<QByteArray> readBounded(QIODevice& device, qint64 limit) {
    // A file that states its size is refused before any of it is read.
    if (!device.isSequential() && device.size() > limit)
        return std::nullopt;
    QByteArray bytes;
    constexpr qint64 piece = 1 << 16;
    for (;;) {
        const qint64 wanted = std::min(piece, limit + 1 - bytes.size());
        const QByteArray read = device.read(wanted);
        if (read.isEmpty()) // the end, or a read error the caller's device reports
            break;
        bytes += read;
        if (bytes.size() > limit)
            return std::nullopt;
    }
    return bytes;
}

QString byteLimitText(qint64 limit) {
    return QStringLiteral("%1 MB").arg(limit / (1024 * 1024));
}

QString shortQuote(const QString& text, qsizetype shown) {
    const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (text.size() <= shown && lineEnd < 0)
        return text;
    qsizetype cut = lineEnd < 0 ? shown : std::min(shown, lineEnd);
    if (text[cut - 1].isHighSurrogate()) // a character is not split in two
        --cut;
    return text.left(cut) + QStringLiteral("…");
}
