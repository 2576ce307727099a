/*
 * Supplies the accepted ranges of P and t and words the message for a value or a list outside its
 * limit; an empty string means accepted.
 */
#include "calc/inputlimits.h"

#include "calc/numbertext.h"

namespace {
QString shortNumber(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}
} // namespace

FieldRange returnPeriodRange() {
    return {QStringLiteral("重现期P"), QStringLiteral("年"), InputLimits::MinReturnPeriodYears,
            InputLimits::MaxReturnPeriodYears};
}

FieldRange durationRange() {
    return {QStringLiteral("历时t"), QStringLiteral("分钟"), InputLimits::MinDurationMinutes,
            InputLimits::MaxDurationMinutes};
}

QString rangeFault(const FieldRange& range, double value) {
    // Written as a test for being inside, so that NaN, which fails both comparisons, is refused as
    // well.
    if (value >= range.low && value <= range.high)
        return {};
    // Without a unit a single space still parts the upper limit from "之间".
    const QString unit = range.unit.isEmpty() ? QStringLiteral(" ") : u' ' + range.unit;
    return QStringLiteral("%1应在 %2～%3%4之间：%5")
        .arg(range.name, shortNumber(range.low), shortNumber(range.high), unit, shortNumber(value));
}

QString countFault(const QString& what, qsizetype count, qsizetype limit) {
    if (count <= limit)
        return {};
    return QStringLiteral("%1最多 %2 个（给出了 %3 个）").arg(what).arg(limit).arg(count);
}
