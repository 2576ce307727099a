#include "calc/tables/tablelists.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/tables/tablelayout.h"
#include "core/boundedread.h"

#include <QRegularExpression>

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
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.indexOf(values[i], i + 1) >= 0)
            return values[i];
    }
    return std::nullopt;
}

QString listText(const QList<double>& values) {
    QStringList texts;
    for (double value : values)
        texts << shortestText(value);
    return texts.join(u',');
}
