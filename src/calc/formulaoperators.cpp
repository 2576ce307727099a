#include "calc/formulaoperators.h"

#include "calc/formulaerrors.h"
#include "core/error.h"

#include <climits>
#include <cmath>

void throwNonFinite(double value) {
    if (std::isnan(value))
        throw Error(FormulaErrors::NotANumber);
    throw Error(FormulaErrors::Overflow);
}

namespace {
double checked(double value) {
    return checkedResult(value);
}

bool isIntegralExponent(double exponent) {
    return std::trunc(exponent) == exponent && std::abs(exponent) <= double(INT_MAX);
}

// An integral exponent: any base, 0 to a negative power is a fault ("2^-1" is 0.5, "(0-2)^3" is -8).
double integralPower(double base, double exponent) {
    if (base == 0 && exponent < 0)
        throw Error(FormulaErrors::ZeroToNegativePower);
    return checked(std::pow(base, exponent));
}

// Any other exponent: 0 gives 0, a negative base has no real power.
double realPower(double base, double exponent) {
    if (base == 0)
        return 0;
    if (base < 0)
        throw Error(FormulaErrors::NegativeBaseFractionalPower);
    return checked(std::pow(base, exponent));
}

// "10g100" is 2: the logarithm of the right operand to the base of the left one.
double logarithm(double base, double value) {
    if (base <= 0 || value <= 0)
        throw Error(FormulaErrors::LogarithmOfNonPositive);
    if (base == 1)
        throw Error(FormulaErrors::LogarithmBaseOne);
    return checked(std::log(value) / std::log(base));
}
} // namespace

double applyPowerOrLogarithm(char16_t op, double left, double right) {
    switch (op) {
    case u'^':
        return isIntegralExponent(right) ? integralPower(left, right) : realPower(left, right);
    case u'g':
        return logarithm(left, right);
    default:
        throw Error(FormulaErrors::UnknownValue);
    }
}
