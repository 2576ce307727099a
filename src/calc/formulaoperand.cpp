#include "calc/formulaoperand.h"

#include "calc/formulaerrors.h"
#include "core/error.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {
struct NamedConstant {
    char16_t name;
    double value;
};

// The short values are deliberate: "egP" is a logarithm to the base 2.71828, not a true ln.
constexpr std::array<NamedConstant, 2> ConstValue{{{u'\u220F', 3.1415926}, {u'e', 2.71828}}};

// Removes the spaces that join digits: "1 0" -> "10". Only ASCII is kept; anything else is not a number.
bool compactAscii(QStringView operand, std::string& out) {
    out.clear();
    for (const QChar ch : operand) {
        if (ch == u' ')
            continue;
        if (ch.unicode() > 0x7F)
            return false;
        out.push_back(static_cast<char>(ch.unicode()));
    }
    return true;
}

bool isDecimalLiteral(const std::string& s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == s.size();
}

double convertLiteral(const std::string& s) {
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc())
        return value;
    // Out of range: a literal too large is an overflow (QLocale gives inf), one too small underflows to 0.
    const double approximate = QLocale::c().toDouble(QString::fromLatin1(s.data(), qsizetype(s.size())));
    if (std::isinf(approximate))
        throw Error(FormulaErrors::Overflow);
    return approximate;
}
} // namespace

bool isNumber(QStringView operand) {
    std::string s; // literals fit the small-string buffer: no allocation
    return compactAscii(operand, s) && isDecimalLiteral(s);
}

double readOperand(QStringView operand) {
    std::string s;
    if (compactAscii(operand, s) && isDecimalLiteral(s))
        return convertLiteral(s);
    if (operand.size() == 1) {
        for (const NamedConstant& constant : ConstValue) {
            if (operand[0].unicode() == constant.name)
                return constant.value;
        }
    }
    throw Error(FormulaErrors::UnknownValue);
}
