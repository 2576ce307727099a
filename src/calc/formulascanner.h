#pragma once

#include "calc/formulatoken.h"

// Operators are "(" ")" "+" "-" "*" "/" "^" "g"; every other character but the space belongs to an operand.
bool isOperatorChar(char16_t ch);

// Splits a formula text into operands and operators, e.g. "2*10g100" -> 2 * 10 g 100.
// A space is skipped without ending an operand, so "1 0+1" -> "1 0" + 1.
FormulaTokens scanFormula(QStringView text);
