#pragma once

#include "calc/formulatoken.h"

// Precedence on the operator stack: "+" "-" 1, "*" "/" 2, "^" "g" 3, "(" 0.
int operatorPrecedence(char16_t op);

// Infix to postfix with a stack of operator characters. Equal precedence pops, so every operator is
// left-associative ("2^3^2" -> 2 3 ^ 2 ^). A stray ")" empties the stack and is otherwise ignored;
// an unmatched "(" ends up in the output as a token and fails when it is read.
FormulaTokens toPostfix(const FormulaTokens& infix);
