#pragma once

#include <QStringView>

// A complete decimal literal: digits, optionally "." and digits, optionally "E"/"e" and digits ("1e5").
// Spaces inside the operand are ignored ("1 0" is 10).
bool isNumber(QStringView operand);

// The value of an operand: a decimal literal, or one of the constants "∏" (3.1415926) and "e" (2.71828).
// Throws Error("无法识别的数值!") for anything else, e.g. "P", "E", "1e" or "(".
double readOperand(QStringView operand);
