#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a text file was read, so it is written back the same way.
enum class TextEncoding {
    Gbk,     // no byte-order mark, the Chinese Windows code page (936)
    Utf8,    // no byte-order mark, but valid UTF-8 with non-ASCII text (edited on Linux)
    Utf8Bom, // UTF-8 with a byte-order mark
    Utf16LE, // UTF-16 little-endian with a byte-order mark
    Utf16BE, // UTF-16 big-endian with a byte-order mark
};

// Decodes bytes by their byte-order mark, else as UTF-8 when valid and non-ASCII, else as GBK.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Gbk;
    bool valid = true; // false: the bytes are not valid in the chosen encoding
};
DecodedText decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Lines end at CR, LF or CR LF; a final line break does not start another line.
QStringList splitTextLines(const QString& text);
