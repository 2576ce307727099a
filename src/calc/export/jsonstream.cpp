/*
 * Turns values into indented JSON text and passes it to a device piece by piece. The writer's
 * state is a stack with one count per open container, plus a flag set between a member's name and
 * its value. beforeValue reads both to choose the comma, line break and indent, so whatever writes
 * a value or a name calls it first. Begin and end calls must pair up, and finish() comes last,
 * once the containers are closed.
 */
#include "calc/export/jsonstream.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace {
// Takes 0 to 15 only: 9 gives '9', 10 gives 'a'.
char hexDigit(unsigned value) {
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

// Goes through UTF-16 units: ASCII is copied or escaped, a surrogate pair is encoded as one
// character, and other units are converted singly.
void appendEscaped(QByteArray& bytes, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case u'"':
                bytes += "\\\"";
                break;
            case u'\\':
                bytes += "\\\\";
                break;
            case u'\b':
                bytes += "\\b";
                break;
            case u'\f':
                bytes += "\\f";
                break;
            case u'\n':
                bytes += "\\n";
                break;
            case u'\r':
                bytes += "\\r";
                break;
            case u'\t':
                bytes += "\\t";
                break;
            default:
                if (c < 0x20)
                    bytes += QByteArray("\\u00") + hexDigit(c >> 4) + hexDigit(c & 0xf);
                else
                    bytes += char(c);
            }
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves must be converted together, as neither has UTF-8 alone; the extra step
            // of i skips the second half.
            bytes += text.sliced(i, 2).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone half of a pair has no UTF-8: QJsonDocument writes it as an escape, so does this.
            bytes += QByteArray("\\u") + hexDigit(c >> 12) + hexDigit((c >> 8) & 0xf) +
                     hexDigit((c >> 4) & 0xf) + hexDigit(c & 0xf);
        } else {
            bytes += text.sliced(i, 1).toUtf8();
        }
    }
}
} // namespace

// JSON has no infinity or NaN, so these become null.
QByteArray jsonNumberText(double number) {
    if (!std::isfinite(number))
        return QByteArrayLiteral("null");
    // Whole numbers that fit 64 bits are written without an exponent (1e+06 is 1000000), as Qt does.
    const double magnitude = std::abs(number);
    // The bound is 2 to the 64th. Below it 1e6 is whole and gives 1000000; 0.5 is not whole, and
    // 1e20 lies above, so both take the 'g' form.
    const bool whole = magnitude < 18446744073709551616.0 && std::trunc(magnitude) == magnitude;
    return QByteArray::number(number, whole ? 'f' : 'g', QLocale::FloatingPointShortest);
}

QByteArray jsonStringText(QStringView text) {
    QByteArray bytes;
    // Room for the two quotes; escapes and non-ASCII text can make the array grow further.
    bytes.reserve(text.size() + 2);
    bytes += '"';
    appendEscaped(bytes, text);
    bytes += '"';
    return bytes;
}

JsonStreamWriter::JsonStreamWriter(QIODevice& device) : m_out(device) {}

void JsonStreamWriter::indent(qsizetype level) {
    for (qsizetype i = 0; i < level; ++i)
        m_out.write(QByteArrayView("    "));
}

// A value after its key stays on the key's line, and a value outside any container gets no
// separator. Otherwise the count decides: the first entry gets a line break, later ones a comma
// too. In {"a": 1, "b": 2} the key a raises the count to 1, its value only clears the flag, and
// the key b then finds 1 and writes the comma.
void JsonStreamWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.isEmpty())
        return;
    m_out.write(QByteArrayView(m_counts.last()++ > 0 ? ",\n" : "\n"));
    indent(m_counts.size());
}

// The key, not its value, is what counts as the object's entry. One value must follow before the
// next key.
void JsonStreamWriter::key(QStringView name) {
    beforeValue();
    m_out.write(QByteArrayView(jsonStringText(name)));
    m_out.write(QByteArrayView(": "));
    m_afterKey = true;
}

void JsonStreamWriter::beginObject() {
    // Must run before the new count is pushed, so that the object is counted and indented as an
    // entry of its parent.
    beforeValue();
    m_out.write('{');
    m_counts << 0;
}

void JsonStreamWriter::beginArray() {
    beforeValue();
    m_out.write('[');
    m_counts << 0;
}

void JsonStreamWriter::endObject() {
    // QJsonDocument writes an empty container on two lines too: "{\n" and the closing indent.
    m_out.write('\n');
    // Popped before the indent, so that the bracket lines up with the line that opened the
    // container.
    m_counts.removeLast();
    indent(m_counts.size());
    m_out.write('}');
}

void JsonStreamWriter::endArray() {
    m_out.write('\n');
    m_counts.removeLast();
    indent(m_counts.size());
    m_out.write(']');
}

void JsonStreamWriter::number(double value) {
    beforeValue();
    m_out.write(QByteArrayView(jsonNumberText(value)));
}

void JsonStreamWriter::string(QStringView text) {
    beforeValue();
    m_out.write(QByteArrayView(jsonStringText(text)));
}

void JsonStreamWriter::null() {
    beforeValue();
    m_out.write(QByteArrayView("null"));
}

void JsonStreamWriter::boolean(bool value) {
    beforeValue();
    m_out.write(QByteArrayView(value ? "true" : "false"));
}

// Recurses into objects and arrays, so the depth of the stack follows the nesting of the value.
void JsonStreamWriter::value(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Object: {
        beginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            key(it.key());
            this->value(it.value());
        }
        endObject();
        break;
    }
    case QJsonValue::Array:
        beginArray();
        for (const QJsonValue& element : value.toArray())
            this->value(element);
        endArray();
        break;
    case QJsonValue::Double:
        number(value.toDouble());
        break;
    case QJsonValue::String:
        string(value.toString());
        break;
    case QJsonValue::Bool:
        boolean(value.toBool());
        break;
    case QJsonValue::Null:
    // An undefined value is written as null, since a key already written needs some value after
    // it.
    case QJsonValue::Undefined:
        null();
        break;
    }
}

// Gives the produced names null placeholders among the members, so that QJsonObject sorts them all
// together. Members a and c with a producer for b come out as a, b, c. A name in both maps goes to
// its producer, which must write exactly one value, as its key is already out.
void JsonStreamWriter::object(const QJsonObject& members, const std::map<QString, Producer>& produced) {
    QJsonObject ordered = members;
    for (const auto& [name, producer] : produced)
        ordered.insert(name, QJsonValue());
    beginObject();
    for (auto it = ordered.begin(); it != ordered.end(); ++it) {
        key(it.key());
        if (const auto found = produced.find(it.key()); found != produced.end())
            found->second(*this);
        else
            value(it.value());
    }
    endObject();
}

void JsonStreamWriter::finish() {
    m_out.write('\n');
    m_out.flush();
}
