/*
 * Reads a typed text as a double, and words a hint for one that only resembles a number.
 * parseDecimal trims the text, narrows it to ASCII, checks its whole form with isDecimal and
 * converts only then, so the conversion does not decide what counts as a number. numberTextHint
 * does not parse; it looks for typical slips in the text alone.
 */
#include "calc/decimaltext.h"

#include "core/textutil.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// [sign] digits [. digits] | [sign] . digits, then optionally E [sign] digits.
bool isDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Counted on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    std::size_t mantissaDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == s.size();
}
} // namespace

std::optional<double> parseDecimal(const QString& text) {
    const QString trimmed = trimText(text);
    std::string s;
    for (const QChar ch : trimmed) {
        // Refused before the narrowing, which would keep the low byte alone and read U+0131 as
        // "1".
        if (ch.unicode() > 0x7F)
            return std::nullopt;
        s.push_back(char(ch.unicode()));
    }
    // Keeps out "inf" and "nan", which from_chars accepts, and ensures that s[0] exists below.
    if (!isDecimal(s))
        return std::nullopt;
    // from_chars takes no leading "+".
    const std::size_t start = s[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberTextHint(const QString& text) {
    const QString trimmed = text.trimmed();
    // The first hint that fits wins: "1,5%" is told of the comma.
    if (trimmed.contains(u',') || trimmed.contains(u'，'))
        return QStringLiteral("（小数点应为“.”，不用逗号）");
    for (QChar c : trimmed) {
        if ((c >= QChar(0xFF10) && c <= QChar(0xFF19)) || c == QChar(0xFF0E))
            return QStringLiteral("（数字应为半角）");
    }
    if (!trimmed.isEmpty() && trimmed.front().isDigit() && trimmed.back().isLetter())
        return QStringLiteral("（只填数字，不带单位）");
    if (trimmed.endsWith(u'%') || trimmed.endsWith(u'％'))
        return QStringLiteral("（只填数字，不带 %）");
    return {};
}
