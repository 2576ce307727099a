#pragma once

#include "calc/formulatoken.h"

// Evaluates a postfix token list over the text its operands point into. A single token is read as an
// operand; otherwise the value is that of the last operator applied (0 when there was none, as for "()"),
// and values left on the stack are ignored. An operator short of operands throws
// Error("无效的表达式：运算符缺少数值").
double evaluatePostfix(QStringView text, const FormulaTokens& postfix);
