#include "core/textencoding.h"

#include "core/error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

#if defined(__has_include)
#if __has_include(<iconv.h>)
#include <iconv.h>
#define PLUVANE_HAVE_ICONV 1
#endif
#endif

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

// GBK goes through the C library's converter where there is one: Qt's goes through ICU, whose GBK tables cost
// a process about 1.5 MB and a millisecond to load. The two agree on every character the C library converts;
// it refuses only what ICU maps to and from the private-use area (the code page's user-defined areas), and
// such a text goes through ICU as before, so every text is read and written exactly as Qt's converter does.
std::optional<QByteArray> convertedByIconv([[maybe_unused]] const char* to, [[maybe_unused]] const char* from,
                                           [[maybe_unused]] QByteArray input,
                                           [[maybe_unused]] qsizetype outputLimit) {
#ifdef PLUVANE_HAVE_ICONV
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray output(outputLimit, Qt::Uninitialized);
    char* in = input.data();
    std::size_t inLeft = std::size_t(input.size());
    char* out = output.data();
    std::size_t outLeft = std::size_t(output.size());
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == std::size_t(-1) || inLeft != 0)
        return std::nullopt;
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
#else
    return std::nullopt;
#endif
}

QString decodeGbk(const QByteArray& bytes, bool& valid) {
    // A GBK character of two bytes is at most three in UTF-8.
    if (const std::optional<QByteArray> utf8 =
            convertedByIconv("UTF-8", "GBK", bytes, bytes.size() * 2 + 4)) {
        valid = true;
        return QString::fromUtf8(*utf8);
    }
    return decodeWith(QStringDecoder("GBK", QStringDecoder::Flag::Stateless), bytes, valid);
}

QByteArray encodeGbk(const QString& text) {
    // An unpaired surrogate would become "?" in UTF-8 and be written; Qt's converter refuses it.
    if (QStringView(text).isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        // Every character GBK has is no longer there than in UTF-8.
        if (const std::optional<QByteArray> gbk = convertedByIconv("GBK", "UTF-8", utf8, utf8.size() + 4))
            return *gbk;
    }
    QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
    QByteArray bytes = gbk.encode(text);
    if (gbk.hasError())
        throw Error(QStringLiteral("有字符无法按GBK编码保存"));
    return bytes;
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
            result.text = decodeGbk(bytes, result.valid);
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
    return encodeGbk(text);
}

QStringList splitTextLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
