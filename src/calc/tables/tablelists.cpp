#include "calc/tables/tablelists.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/tables/tablelayout.h"

#include <QRegularExpression>

NumberListReading readPositiveList(const QString& text, const QString& what) {
    NumberListReading reading;
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        reading.fault = QStringLiteral("%1 列表为空").arg(what);
        return reading;
    }
    for (const QString& part : parts) {
        const std::optional<double> value = parseDecimal(part);
        if (!value || *value <= 0) {
            reading.fault = QStringLiteral("%1 应为以逗号分隔的正数：%2").arg(what, part);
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
