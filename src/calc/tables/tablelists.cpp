#include "calc/tables/tablelists.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/tables/tablelayout.h"
#include "core/boundedread.h"

#include <QRegularExpression>
#include <unordered_set>

NumberListReading readPositiveList(const QString& text, const FieldRange& range, qsizetype maxCount) {
    const QString& what = range.name;
    NumberListReading reading;
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        reading.fault = QStringLiteral("%1 列表为空").arg(what);
        return reading;
    }
    // Counted before any is read: 20,000 of each would make a table of 400 million cells.
    reading.fault = countFault(what.left(what.size() - 1), parts.size(), maxCount); // "重现期P" → "重现期"
    if (!reading.fault.isEmpty())
        return reading;
    for (const QString& part : parts) {
        const std::optional<double> value = parseDecimal(part);
        if (!value || *value <= 0)
            reading.fault = QStringLiteral("%1 应为以逗号分隔的正数：%2").arg(what, shortQuote(part));
        else
            reading.fault = rangeFault(range, *value);
        if (!reading.fault.isEmpty()) {
            reading.values.clear();
            return reading;
        }
        reading.values << *value;
    }
    if (const std::optional<double> repeated = firstRepeated(reading.values)) {
        reading.fault = QStringLiteral("%1 中有重复的值：%2").arg(what, shortestText(*repeated));
        reading.values.clear();
    }
    return reading;
}

std::optional<double> firstRepeated(const QList<double>& values) {
    // From the end, each value against those after it: the last hit is the first value that comes again.
    // Hashed, so a list of thousands is not compared pair by pair (0 and −0 hash alike, as they compare).
    std::unordered_set<double> later;
    later.reserve(std::size_t(values.size()));
    std::optional<double> repeated;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        if (!later.insert(values[i]).second)
            repeated = values[i];
    }
    return repeated;
}

QString listText(const QList<double>& values) {
    QStringList texts;
    for (double value : values)
        texts << shortestText(value);
    return texts.join(u',');
}
