#pragma once

#include <cmath>

// Throws the fault a result that is not finite names: NaN "结果不是有效数值", an infinity "数值溢出".
[[noreturn]] void throwNonFinite(double value);

// The four arithmetic operators as applyOperator applies them.
inline double checkedResult(double value) {
    if (!std::isfinite(value))
        throwNonFinite(value);
    return value;
}
inline double addOperands(double left, double right) {
    return checkedResult(left + right);
}
inline double subtractOperands(double left, double right) {
    return checkedResult(left - right);
}
inline double multiplyOperands(double left, double right) {
    return checkedResult(left * right);
}
inline double divideOperands(double left, double right) {
    return right == 0 ? 0 : checkedResult(left / right);
}

// "^" and "g" as applyOperator applies them; any other operator throws "UnknownValue".
double applyPowerOrLogarithm(char16_t op, double left, double right);

// Applies one binary operator to L and R: "+" "-" "*" "/" "^" and "g" (logarithm of R to base L).
// "L/0" is 0. Floating-point faults (log of 0, a negative number or to base 1; a negative base with a
// non-integral exponent; 0 to a negative power; overflow) throw Error with a message naming the fault.
// The four arithmetic operators are inline: a table, a storm or a worksheet applies them many thousand times.
inline double applyOperator(char16_t op, double left, double right) {
    switch (op) {
    case u'+':
        return addOperands(left, right);
    case u'-':
        return subtractOperands(left, right);
    case u'*':
        return multiplyOperands(left, right);
    case u'/':
        return divideOperands(left, right);
    default:
        return applyPowerOrLogarithm(op, left, right);
    }
}
