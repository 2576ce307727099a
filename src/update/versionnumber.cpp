/*
 * Orders two version texts by their decimal value. Each text is first reduced to a sign, an
 * integer and a fraction in one normal form, so equal numbers end up with equal digits. The
 * magnitudes are then compared as text, and the sign is applied last.
 */
#include "update/versionnumber.h"

#include "core/error.h"

#include <QRegularExpression>

namespace {
// A decimal number split into sign, integer digits without leading zeros and fraction without trailing zeros.
struct DecimalDigits {
    bool negative = false;
    QString integer;
    QString fraction;
};

DecimalDigits readDecimal(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    // The pattern alone also matches "", "-" and ".", so one digit is required here; ".5" and "5."
    // pass, "1.2.3" does not.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        throw Error(QStringLiteral("“%1”不是有效的版本号").arg(trimmed));
    DecimalDigits digits;
    digits.integer = match.captured(2);
    while (digits.integer.startsWith(u'0'))
        digits.integer.remove(0, 1);
    digits.fraction = match.captured(3);
    while (digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    // -0 and +0 are the same number
    digits.negative =
        match.captured(1) == QStringLiteral("-") && !(digits.integer + digits.fraction).isEmpty();
    return digits;
}

int compareMagnitudes(const DecimalDigits& left, const DecimalDigits& right) {
    // Without leading zeros the longer integer is the larger: "10" beats "9" although '1' sorts
    // before '9'.
    if (left.integer.size() != right.integer.size())
        return left.integer.size() < right.integer.size() ? -1 : 1;
    if (const int byInteger = left.integer.compare(right.integer))
        return byInteger;
    return left.fraction.compare(right.fraction); // digit strings compare like their values here
}
} // namespace

int compareVersions(const QString& left, const QString& right) {
    const DecimalDigits a = readDecimal(left);
    const DecimalDigits b = readDecimal(right);
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    const int magnitude = compareMagnitudes(a, b);
    const int sign = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    // Two negatives order the other way round: for -2 and -1 the magnitudes give 1, the result is
    // -1.
    return a.negative ? -sign : sign;
}
