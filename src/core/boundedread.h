#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// At most `limit` bytes of an open device, read in pieces: a pipe, /dev/zero or a file growing while read has
// no size to check first, and readAll of such a device grows until the system refuses memory. Nothing when
// the device holds more than `limit` bytes.
std::optional<QByteArray> readBounded(QIODevice& device, qint64 limit);

// "16 MB" for a limit in bytes that is a whole number of MiB, as the messages name it.
QString byteLimitText(qint64 limit);

// At most `shown` characters of a text a user gave, and only its first line, then "…": a message quotes the
// field, not a whole file that an unclosed quote turned into one cell.
QString shortQuote(const QString& text, qsizetype shown = 60);
