#pragma once

// Applies one binary operator to L and R: "+" "-" "*" "/" "^" and "g" (logarithm of R to base L).
// "L/0" is 0. Floating-point faults (log of 0, a negative number or to base 1; a negative base with a
// non-integral exponent; 0 to a negative power; overflow) throw Error with a message naming the fault.
double applyOperator(char16_t op, double left, double right);
