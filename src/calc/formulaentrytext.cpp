/*
 * Writes a formula's position as a Chinese numeral and puts it before the title.
 */
#include "calc/formulaentrytext.h"

namespace {
const QString Numerals = QStringLiteral("一二三四五六七八九十");

// k must lie in 1 to 10, as it indexes the ten characters of Numerals.
QChar numeral(int k) {
    return Numerals.at(k - 1);
}
} // namespace

QString FormulaNumeral(int n) {
    if (n < 1 || n > 99)
        return QString::number(n);
    if (n <= 10)
        return numeral(n);
    // The teens drop the leading "一": 15 becomes "十五".
    if (n < 20)
        return numeral(10) + QString(numeral(n - 10));
    if (n % 10 == 0)
        return numeral(n / 10) + QString(numeral(10));
    return numeral(n / 10) + QString(numeral(10)) + numeral(n % 10);
}

QString formulaEntryText(int position, const QString& title) {
    return QStringLiteral("公式%1 %2").arg(FormulaNumeral(position), title);
}
