#include "calc/numbertext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {
constexpr int SignificantDigits = 15;

// The value's 15 significant digits and the power of ten of the first one: 320.465 -> "320465", 2.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // trailing zeros kept, always 15 characters
    int exponent = 0;
};

DecimalDigits parseScientific(const char* begin, const char* end) {
    DecimalDigits decimal;
    const char* p = begin;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            decimal.digits.push_back(*p);
    }
    // The exponent after "e", e.g. "e+02" or "e-300"; the buffer is not terminated.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, decimal.exponent);
    return decimal;
}

// The shortest text that reads back as the value has its digits when it has at most 15 of them: the value
// rounded to 15 digits is then that text. Only longer ones (0.1 + 0.2) need rounding to 15 digits.
DecimalDigits decimalDigits(double value) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits decimal = parseScientific(buffer, result.ptr);
    if (decimal.digits.size() <= std::size_t(SignificantDigits)) {
        decimal.digits.resize(std::size_t(SignificantDigits), '0');
        return decimal;
    }
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           SignificantDigits - 1);
    return parseScientific(buffer, result.ptr);
}

std::string withoutTrailingZeros(std::string digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

// Places the point into significant digits: ("32", 2) -> "320", ("5", -2) -> "0.05".
std::string fixedNotation(const std::string& digits, int exponent) {
    if (exponent < 0)
        return "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = std::size_t(exponent) + 1;
    if (digits.size() <= integerDigits)
        return digits + std::string(integerDigits - digits.size(), '0');
    return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string scientificNotation(const std::string& digits, int exponent, ExponentDigits exponentDigits) {
    std::string text(1, digits[0]);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    text += 'E';
    if (exponent < 0)
        text += '-';
    std::string power = std::to_string(std::abs(exponent));
    const std::size_t width = exponentDigits == ExponentDigits::AtLeastThree ? 3 : 1;
    if (power.size() < width)
        power.insert(0, width - power.size(), '0');
    return text + power;
}

// Most values a report shows (2, 0.65, 320.465) are fixed texts of at most 15 significant digits as they
// stand: the shortest text that reads back as the value is then the answer, without rounding digit by digit.
std::optional<QString> shortFixedText(double value) {
    const double magnitude = std::abs(value);
    if (magnitude < 1e-4 || magnitude >= 1e15)
        return std::nullopt;
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    int significant = 0;
    bool leading = true;
    for (const char* p = buffer; p != result.ptr; ++p) {
        if (*p < '0' || *p > '9' || (leading && *p == '0'))
            continue;
        leading = false;
        ++significant;
    }
    if (significant > SignificantDigits)
        return std::nullopt;
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// Rounds the digit string half away from zero so that `kept` digits remain; a carry may add a digit in front.
void roundDigits(DecimalDigits& decimal, int kept) {
    const bool roundUp = decimal.digits[std::size_t(kept)] >= '5';
    decimal.digits.resize(std::size_t(kept));
    if (!roundUp)
        return;
    int i = kept - 1;
    for (; i >= 0 && decimal.digits[std::size_t(i)] == '9'; --i)
        decimal.digits[std::size_t(i)] = '0';
    if (i >= 0) {
        ++decimal.digits[std::size_t(i)];
    } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.exponent;
    }
}
} // namespace

QString GeneralNumberText(double value, ExponentDigits exponentDigits) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    if (const std::optional<QString> text = shortFixedText(value))
        return *text;
    const DecimalDigits decimal = decimalDigits(value);
    const std::string digits = withoutTrailingZeros(decimal.digits);
    const bool fixed = decimal.exponent >= -4 && decimal.exponent < SignificantDigits;
    const std::string body = fixed ? fixedNotation(digits, decimal.exponent)
                                   : scientificNotation(digits, decimal.exponent, exponentDigits);
    return QString::fromLatin1((decimal.negative ? "-" : "") + body);
}

QString FixedNumberText(double value) {
    constexpr int MaxDecimals = 5;
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    DecimalDigits decimal = decimalDigits(value);
    const int kept = decimal.exponent + 1 + MaxDecimals; // digits down to the fifth decimal
    if (kept < 0)
        return QStringLiteral("0");
    if (kept < SignificantDigits)
        roundDigits(decimal, kept);
    const std::string digits = withoutTrailingZeros(decimal.digits);
    if (digits.empty())
        return QStringLiteral("0");
    return QString::fromLatin1((decimal.negative ? "-" : "") + fixedNotation(digits, decimal.exponent));
}

QString shortestText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString significantText(double value, int digits) {
    return QString::number(value, 'g', digits);
}

QString decimalsText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

double RoundHalfUp(double value, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double scaled = value * scale;
    const double whole = std::trunc(scaled);
    return (whole + (scaled - whole >= 0.5 ? 1 : 0)) / scale;
}
