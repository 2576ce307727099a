#include "textencoding.h"

#include "error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
bool isAscii(const QByteArray& bytes) {
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

// Qt's UTF-16 decoder lets an unpaired surrogate and an odd last byte through without an error: check the
// code units themselves. "FF FE 00 D8 0D 00" is a high surrogate with no low one after it.
bool isWellFormedUtf16(const QByteArray& bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return false;
    QString units(bytes.size() / 2, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < units.size(); ++i) {
        const uchar first = data[2 * i];
        const uchar second = data[2 * i + 1];
        units[i] = QChar(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return QStringView(units).isValidUtf16();
}

QString decodeWith(QStringDecoder decoder, const QByteArray& bytes, bool& valid) {
    QString text = decoder.decode(bytes);
    valid = !decoder.hasError();
    return text;
}
} // namespace

DecodedText decodeText(const QByteArray& bytes) {
    DecodedText result;
    auto decodeRest = [&](QStringDecoder::Encoding encoding, qsizetype bomSize, TextEncoding kind) {
        result.encoding = kind;
        // The mark is cut off here; a second one right after it is text and must stay in it.
        result.text = decodeWith(QStringDecoder(encoding, QStringDecoder::Flag::Stateless |
                                                              QStringDecoder::Flag::ConvertInitialBom),
                                 bytes.mid(bomSize), result.valid);
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decodeRest(QStringDecoder::Utf8, 3, TextEncoding::Utf8Bom);
    } else if (bytes.startsWith("\xFF\xFE")) {
        decodeRest(QStringDecoder::Utf16LE, 2, TextEncoding::Utf16LE);
        result.valid = result.valid && isWellFormedUtf16(bytes.mid(2), false);
    } else if (bytes.startsWith("\xFE\xFF")) {
        decodeRest(QStringDecoder::Utf16BE, 2, TextEncoding::Utf16BE);
        result.valid = result.valid && isWellFormedUtf16(bytes.mid(2), true);
    } else {
        bool utf8Valid = false;
        const QString utf8 = decodeWith(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless),
                                        bytes, utf8Valid);
        if (utf8Valid && !isAscii(bytes)) {
            result.encoding = TextEncoding::Utf8;
            result.text = utf8;
        } else {
            result.encoding = TextEncoding::Gbk;
            result.text =
                decodeWith(QStringDecoder("GBK", QStringDecoder::Flag::Stateless), bytes, result.valid);
        }
    }
    return result;
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    case TextEncoding::Gbk:
        break;
    }
    QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
    QByteArray bytes = gbk.encode(text);
    if (gbk.hasError())
        throw Error(QStringLiteral("有字符无法按GBK编码保存"));
    return bytes;
}

QStringList splitTextLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
