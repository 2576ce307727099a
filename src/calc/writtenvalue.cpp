#include "calc/writtenvalue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
constexpr int SignificantDigits = 15;
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// At most 15 significant digits and the power of ten of the first, in a fixed buffer: no allocation.
struct Digits {
    char digits[SignificantDigits + 2] = {};
    int count = 0;
    int exponent = 0;
};

// The digits GeneralNumberText and FixedNumberText start from: the shortest ones that read back as the value,
// or the value rounded to 15 digits when the shortest need more. For a positive finite value.
Digits decimalDigits(double value) {
    char buffer[40];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', std::size_t(written.ptr - buffer)));
    int count = 0;
    for (const char* p = buffer; p != e; ++p)
        count += *p != '.';
    if (count > SignificantDigits) {
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                SignificantDigits - 1);
        e = static_cast<const char*>(std::memchr(buffer, 'e', std::size_t(written.ptr - buffer)));
    }
    Digits decimal;
    for (const char* p = buffer; p != e; ++p) {
        if (*p != '.')
            decimal.digits[decimal.count++] = *p;
    }
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, decimal.exponent);
    return decimal;
}

// The value of digits d1d2d3... with the first at the power exponent; NaN beyond the largest double.
double valueOf(const Digits& decimal) {
    char buffer[48];
    char* p = buffer;
    *p++ = decimal.count > 0 ? decimal.digits[0] : '0';
    if (decimal.count > 1) {
        *p++ = '.';
        std::memcpy(p, decimal.digits + 1, std::size_t(decimal.count - 1));
        p += decimal.count - 1;
    }
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof buffer, decimal.exponent).ptr;
    double value = 0;
    if (std::from_chars(buffer, p, value).ec != std::errc())
        return NoValue;
    return value;
}

// FixedNumberText's rounding: keep `kept` digits, half away from zero; a carry may add a digit in front.
void roundDigits(Digits& decimal, int kept) {
    const bool roundUp = decimal.digits[kept] >= '5';
    decimal.count = kept;
    if (!roundUp)
        return;
    int i = kept - 1;
    for (; i >= 0 && decimal.digits[i] == '9'; --i)
        decimal.digits[i] = '0';
    if (i >= 0) {
        ++decimal.digits[i];
        return;
    }
    std::memmove(decimal.digits + 1, decimal.digits, std::size_t(decimal.count));
    decimal.digits[0] = '1';
    ++decimal.count;
    ++decimal.exponent;
}
} // namespace

namespace {
constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value times the power k of ten (exact as a double) that brings it to 15 digits before the point; k is
// -1 when there is none.
struct FifteenDigits {
    int k = -1;
    double scaled = 0; // value * 10^k, rounded once
};

// The biased binary exponent of a positive normal double, read from its bits (ilogb is a call into libm).
int biasedExponent(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return int((bits >> 52) & 0x7ff);
}

// Per biased binary exponent, 14 minus the decimal exponent of the binade's smallest value (or one more):
// the power of ten that brings the binade's values to 15 or 16 digits before the point; -1 where that is
// not an exact double's power. Written values are at least 0.0001 (2^-14), so the table starts there.
constexpr int FirstExponent = 1023 - 14;
struct ScaleTable {
    signed char k[80] = {};
    constexpr ScaleTable() {
        for (int i = 0; i < 80; ++i) {
            const int e = FirstExponent + i - 1023;
            // floor(e * log10(2)) for these e, in integers: 78913 / 2^18 is log10(2) to 6 digits.
            const int decimal = e >= 0 ? (e * 78913) >> 18 : -((-e * 78913 + (1 << 18) - 1) >> 18);
            const int power = 14 - decimal;
            k[i] = power >= 0 && power <= 22 ? static_cast<signed char>(power) : -1;
        }
    }
};
constexpr ScaleTable Scales;

FifteenDigits fifteenDigitScale(double value) {
    const int index = biasedExponent(value) - FirstExponent;
    int k = index >= 0 && index < 80 ? Scales.k[index] : -1;
    if (k < 0)
        return {};
    if (value * Powers[k] >= 1e15 && k > 0)
        --k;
    return {k, value * Powers[k]};
}
} // namespace

double generalWrittenValue(double value) {
    if (value == 0)
        return 0.0;
    // Below 0.0001 the text is scientific with a negative exponent ("1E-5").
    if (!(value >= 1e-4) || !std::isfinite(value))
        return NoValue;
    if (value < 1e15 && std::trunc(value) == value)
        return value; // an integer of at most 15 digits is its own text
    // Rounded to 15 digits, e.g. 0.1 + 0.2 -> 0.3: by scaling where that is safe, else through the digits.
    if (const FifteenDigits digits = fifteenDigitScale(value); digits.k >= 0) {
        const double scaled = digits.scaled;
        const double power = Powers[digits.k];
        // N, the nearest integer (on a half, the one above), over 10^k, worked out once. A decimal of at most
        // 15 digits that reads back as the value is its text; typed values mostly are, and returning the
        // value itself behind a branch the processor predicts lets the formula go on without waiting for the
        // division.
        double n = std::floor(scaled + 0.5);
        if (n < 1e15 && n / power == value)
            return value;
        // Otherwise N / 10^k is the value rounded to 15 digits. The fraction and one half are whole multiples
        // of the scaled value's last place (below 1/8 here), so only a scaled value exactly on a half leaves
        // the side open; the product's rounding error, had exactly from fma, decides it, and an exact tie (or
        // a carry to 16 digits) writes the digits out.
        bool decided = scaled >= 1e14;
        if (decided && n - scaled == 0.5) {
            const double error = std::fma(value, power, -scaled); // exact value * 10^k = scaled + error
            decided = error != 0;
            if (error < 0)
                n -= 1;
        }
        if (decided && n < 1e15)
            return n / power;
    }
    return valueOf(decimalDigits(value));
}

double fixedWrittenValue(double value) {
    constexpr int MaxDecimals = 5;
    if (value == 0)
        return 0.0;
    if (!std::isfinite(value))
        return NoValue;
    Digits decimal = decimalDigits(std::abs(value));
    const int kept = decimal.exponent + 1 + MaxDecimals; // digits down to the fifth decimal
    if (kept < 0)
        return 0.0;
    if (kept < decimal.count)
        roundDigits(decimal, kept);
    if (decimal.count == 0)
        return 0.0; // "0", also for a negative value that small
    if (value < 0)
        return NoValue;
    return valueOf(decimal);
}
