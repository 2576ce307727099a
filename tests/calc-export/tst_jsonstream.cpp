/*
 * Compares what JsonStreamWriter writes with QJsonDocument's indented text for the same object.
 * The helpers streamed and byQt produce the two sides, and the data tests feed them strings and
 * numbers at the edges of the format. One test drives the writer member by member instead of
 * handing it a whole value, and the last one writes to a device without space, where an Error must
 * come out.
 */
#include "calc/export/jsonstream.h"
#include "core/error.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

// The streamed JSON is the document QJsonDocument would have written, byte for byte: the command line's
// output did not change when it stopped building the document first.
class TestJsonStream : public QObject {
    Q_OBJECT

private slots:
    void stringsAsQtEscapesThem_data();
    void stringsAsQtEscapesThem();
    void numbersAsQtWritesThem_data();
    void numbersAsQtWritesThem();
    void nestedDocumentIsQtsDocument();
    void membersWrittenOneByOneEqualTheValue();
    void fullDeviceIsAnError();
};

namespace {
// The buffer is read only after finish, so the result does not depend on what the writer may still
// hold back.
QByteArray streamed(const QJsonObject& root) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JsonStreamWriter writer(buffer);
    writer.value(root);
    writer.finish();
    return buffer.data();
}

QByteArray byQt(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
} // namespace

// Rows with an expected text pin the escaped form itself; the others rest on the comparison with
// Qt alone.
void TestJsonStream::stringsAsQtEscapesThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected"); // empty: only as Qt writes it

    QTest::newRow("quote and backslash")
        << QStringLiteral("say \"x\" \\ y") << QByteArray(R"("say \"x\" \\ y")");
    QTest::newRow("named controls") << QStringLiteral("a\bb\fc\nd\re\tf")
                                    << QByteArray(R"("a\bb\fc\nd\re\tf")");
    // The length 4 is given because the text holds a zero character, where a search for the end
    // would stop.
    QTest::newRow("other controls as \\u00xx")
        << QString::fromUtf16(u"\u0001\u001f\u0000x", 4) << QByteArray(R"("\u0001\u001f\u0000x")");
    // JSON demands escapes only for the controls below 0x20, and 0x7f lies above them.
    QTest::newRow("delete passes") << QStringLiteral("\x7f") << QByteArray("\"\x7f\"");
    QTest::newRow("slash passes") << QStringLiteral("a/b") << QByteArray(R"("a/b")");
    QTest::newRow("Chinese as UTF-8") << QStringLiteral("管段 甲·1") << QByteArray();
    // The last two characters are surrogate pairs in UTF-16. Each pair has to be joined into one
    // UTF-8 sequence, not converted half by half.
    QTest::newRow("non-BMP as four bytes") << QString::fromUtf16(u"雨\U0001F327\U00020BB7") << QByteArray();
    // The "z" after the high surrogate is no partner for it. Half a pair has no UTF-8 form, so it
    // is escaped, and the "z" must not be swallowed.
    QTest::newRow("lone high surrogate") << QString::fromUtf16(u"a\xd83dz", 3) << QByteArray(R"("a\ud83dz")");
    QTest::newRow("lone low surrogate at the end")
        << QString::fromUtf16(u"a\xdc00", 2) << QByteArray(R"("a\udc00")");
    // Both halves are there but in the wrong order, so they must be escaped one by one and not
    // joined.
    QTest::newRow("swapped pair") << QString::fromUtf16(u"\xdc00\xd83d", 2)
                                  << QByteArray(R"("\udc00\ud83d")");
    // The expected text is two quote characters and so not empty, which keeps the exact check on
    // for this row.
    QTest::newRow("empty") << QString() << QByteArray(R"("")");
}

void TestJsonStream::stringsAsQtEscapesThem() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // The text serves as a key, as that member's value and as an array element, so escaping is
    // checked in all three places.
    const QJsonObject root{{text, text}, {"list", QJsonArray{text}}};
    QCOMPARE(streamed(root), byQt(root));
    if (!expected.isEmpty())
        QCOMPARE(jsonStringText(text), expected);
}

void TestJsonStream::numbersAsQtWritesThem_data() {
    QTest::addColumn<QJsonValue>("value");

    // Values where the notation may change or precision runs out. 9007199254740993 is 2^53 + 1,
    // which a double rounds to 9007199254740992. JSON has no form for infinity and NaN, and Qt
    // writes them as null.
    const double values[] = {0.0,
                             -0.0,
                             1,
                             -3,
                             0.1,
                             1.0 / 3,
                             2011.0 * (1 + 0.811 * std::log10(3.0)),
                             1e6,
                             1e15,
                             9007199254740993.0,
                             1e20,
                             1.8446744073709552e19,
                             1e21,
                             1e300,
                             -1e-7,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // -0.0 == 0 holds, so only the sign bit tells the two zeros apart for the row name. Seventeen
    // digits are enough to keep different doubles apart.
    for (double value : values)
        QTest::newRow(
            (std::signbit(value) && value == 0 ? QByteArray("-0") : QByteArray::number(value, 'g', 17))
                .constData())
            << QJsonValue(value);
    QTest::newRow("int") << QJsonValue(12);
    // 2^40 is 1099511627776, too large for 32 bits, so a detour through int would show.
    QTest::newRow("qint64") << QJsonValue(qint64(1) << 40);
    QTest::newRow("true") << QJsonValue(true);
    QTest::newRow("null") << QJsonValue();
}

void TestJsonStream::numbersAsQtWritesThem() {
    QFETCH(QJsonValue, value);
    // In the array the value stands once before a comma and once at the end.
    const QJsonObject root{{"x", value}, {"list", QJsonArray{value, value}}};
    QCOMPARE(streamed(root), byQt(root));
}

void TestJsonStream::nestedDocumentIsQtsDocument() {
    // QJsonObject keeps its members sorted by key, so they are written in another order than
    // listed here, the empty key first. The empty containers check the layout when there is
    // nothing to indent.
    const QJsonObject root{
        {"b", QJsonArray{}},
        {"a", QJsonObject{}},
        {"Z", QJsonArray{QJsonArray{}, QJsonObject{{"k", 1}}, QJsonArray{1, QJsonArray{2}}}},
        {"管段", QJsonObject{{"y", QJsonValue()}, {"x", "v"}}},
        {"", 0.5}};
    QCOMPARE(streamed(root), byQt(root));
}

// As the outputs write their long arrays: the members one by one, each element as produced.
void TestJsonStream::membersWrittenOneByOneEqualTheValue() {
    QJsonArray segments;
    for (int i = 0; i < 3; ++i)
        segments.append(QJsonObject{{"id", QString::number(i)}, {"q", i * 0.25}, {"up", QJsonArray{}}});
    // The keys are already in sorted order, K, main_path, segments. The calls below have to follow
    // it, as QJsonObject sorts its members while the writer gets them one after another.
    const QJsonObject root{{"K", 1}, {"main_path", QJsonArray{"0", "2"}}, {"segments", segments}};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JsonStreamWriter writer(buffer);
    writer.beginObject();
    writer.key(u"K");
    writer.number(1);
    writer.key(u"main_path");
    writer.beginArray();
    writer.string(u"0");
    writer.string(u"2");
    writer.endArray();
    writer.key(u"segments");
    writer.beginArray();
    // Whole values may be mixed with begin and end calls; each segment is nested at the depth
    // reached so far.
    for (const QJsonValue& segment : segments)
        writer.value(segment);
    writer.endArray();
    writer.endObject();
    writer.finish();
    QCOMPARE(buffer.data(), byQt(root));
}

void TestJsonStream::fullDeviceIsAnError() {
    // On Linux /dev/full opens like a file, but writes to it fail for lack of space.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full here");
    JsonStreamWriter writer(full);
    try {
        writer.beginArray();
        // Each string is 12 bytes of UTF-8, so the loop produces over 1.2 MB, far more than a
        // small write buffer could hide. The Error may come from any call in this block.
        for (int i = 0; i < 100000; ++i)
            writer.string(u"雨水管渠");
        writer.endArray();
        writer.finish();
        QFAIL("a full device was not reported");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("写出失败：磁盘已满"));
    }
}

QTEST_GUILESS_MAIN(TestJsonStream)
#include "tst_jsonstream.moc"
