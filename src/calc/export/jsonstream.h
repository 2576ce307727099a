#pragma once

#include "core/deviceoutput.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringView>

#include <functional>
#include <map>

class QIODevice;

// JSON written as it is produced, byte for byte as QJsonDocument::Indented writes the same document: four
// spaces a level, numbers in their shortest form, strings as UTF-8 with the same escapes. A document of a
// million segments is never held whole. QJsonObject orders its keys: members are written in that order
// (sorted, "K" before "P" before "carry_upstream"), which the caller keeps. Throws Error when the device
// refuses a piece (DeviceOutput).
class JsonStreamWriter {
public:
    explicit JsonStreamWriter(QIODevice& device);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's name, inside an object.
    void key(QStringView name);
    void value(const QJsonValue& value); // a whole value: a number, a string, or a small object or array
    void number(double number);
    void string(QStringView text);
    void null();
    void boolean(bool value);
    // An object of a few members and some long ones, each long one written by its function when its turn
    // comes: the members come in QJsonObject's order, as if all were in `members`.
    using Producer = std::function<void(JsonStreamWriter&)>;
    void object(const QJsonObject& members, const std::map<QString, Producer>& produced);
    // Ends the document with its line break and passes everything to the device.
    void finish();

private:
    void beforeValue();
    void indent(qsizetype level);

    DeviceOutput m_out;
    QList<qsizetype> m_counts; // per open container, the values written in it
    bool m_afterKey = false;
};

// The texts of a JSON number and string as QJsonDocument writes them.
QByteArray jsonNumberText(double number);
QByteArray jsonStringText(QStringView text); // with its quotes
