// GBK is read and written through the C library's converter where it converts, else through Qt's: either way
// every text comes out exactly as Qt's converter makes it, down to the validity of the bytes.
#include "core/error.h"
#include "core/textencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {
// "北" in GBK: bytes starting so are not UTF-8, so they are read as GBK whatever follows.
const QByteArray GbkLead("\xB1\xB1");

struct Expected {
    QString text;
    bool valid = true;
};

Expected qtDecoded(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    Expected expected;
    expected.text = decoder.decode(bytes);
    expected.valid = !decoder.hasError();
    return expected;
}

// Qt's GBK bytes, or an empty optional where it has no bytes for a character.
std::optional<QByteArray> qtEncoded(const QString& text) {
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> encoded(const QString& text) {
    try {
        return encodeText(text, TextEncoding::Gbk);
    } catch (const Error&) {
        return std::nullopt;
    }
}
} // namespace

class TestTextEncoding : public QObject {
    Q_OBJECT

private slots:
    // Every single byte and every pair of bytes, the user-defined areas, stray bytes and cut pairs included.
    void everyGbkPairReadsAsQtReadsIt() {
        QList<QByteArray> inputs;
        for (int byte = 0; byte < 0x100; ++byte)
            inputs << GbkLead + char(byte);
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x30; trail <= 0xFF; ++trail)
                inputs << GbkLead + char(lead) + char(trail);
        }
        for (const QByteArray& bytes : inputs) {
            const DecodedText decoded = decodeText(bytes);
            QCOMPARE(decoded.encoding, TextEncoding::Gbk);
            const Expected expected = qtDecoded(bytes);
            if (decoded.text != expected.text || decoded.valid != expected.valid)
                QFAIL(qPrintable(QStringLiteral("%1: %2 (%3), Qt's %4 (%5)")
                                     .arg(QString::fromLatin1(bytes.toHex(' ')), decoded.text)
                                     .arg(decoded.valid)
                                     .arg(expected.text)
                                     .arg(expected.valid)));
        }
    }

    // Every character of the basic plane, and texts mixing what the C library converts with what it refuses.
    void everyCharacterIsWrittenAsQtWritesIt() {
        QList<QString> texts;
        for (char32_t code = 1; code < 0x10000; ++code) {
            if (code < 0xD800 || code > 0xDFFF)
                texts << QString(QChar(char16_t(code)));
        }
        texts << QStringLiteral("北京|2011*(1+0.811*lgP)") + QChar(0xE000) + QStringLiteral("（注）")
              << QStringLiteral("北京") + QChar(0xD800) << QString(QChar(0xDC00)) << QStringLiteral("😀")
              << QString();
        for (const QString& text : texts) {
            const std::optional<QByteArray> expected = qtEncoded(text);
            const std::optional<QByteArray> actual = encoded(text);
            if (expected != actual)
                QFAIL(qPrintable(QStringLiteral("U+%1: %2, Qt's %3")
                                     .arg(text.isEmpty() ? 0 : text.at(0).unicode(), 4, 16, QChar(u'0'))
                                     .arg(QString::fromLatin1(actual ? actual->toHex(' ') : "refused"),
                                          QString::fromLatin1(expected ? expected->toHex(' ') : "refused"))));
        }
    }

    void mixedTextRoundTrips() {
        const QString line = QStringLiteral("50001|广东|深圳（西部）|4369|1800|0.8||7|0.7") + QChar(0xE4C6);
        const QByteArray bytes = encodeText(line, TextEncoding::Gbk);
        const DecodedText decoded = decodeText(bytes);
        QCOMPARE(decoded.encoding, TextEncoding::Gbk);
        QVERIFY(decoded.valid);
        QCOMPARE(decoded.text, line);
    }
};

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
