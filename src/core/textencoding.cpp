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
        result.text = decodeWith(QStringDecoder(encoding, QStringDecoder::Flag::Stateless),
                                 bytes.mid(bomSize), result.valid);
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decodeRest(QStringDecoder::Utf8, 3, TextEncoding::Utf8Bom);
    } else if (bytes.startsWith("\xFF\xFE")) {
        decodeRest(QStringDecoder::Utf16LE, 2, TextEncoding::Utf16LE);
    } else if (bytes.startsWith("\xFE\xFF")) {
        decodeRest(QStringDecoder::Utf16BE, 2, TextEncoding::Utf16BE);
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
