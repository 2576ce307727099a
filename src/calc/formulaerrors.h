#pragma once

#include <QString>

// The evaluator's message texts, shown to the user as they are.
namespace FormulaErrors {
inline const QString InvalidExpression = QStringLiteral("无效的表达式");
inline const QString UnknownValue = QStringLiteral("无法识别的数值!");
// An operator without its operands ("+-*/^g", or a formula type that writes none).
inline const QString UnbalancedStack = QStringLiteral("无效的表达式：运算符缺少数值");

// C++ does not trap floating-point faults, so each one is detected and named.
inline const QString LogarithmOfNonPositive = QStringLiteral("浮点运算错误：对0或负数取对数");
inline const QString LogarithmBaseOne = QStringLiteral("浮点运算错误：以1为底的对数");
inline const QString NegativeBaseFractionalPower = QStringLiteral("浮点运算错误：负数的非整数次幂");
inline const QString ZeroToNegativePower = QStringLiteral("浮点运算错误：0的负数次幂");
inline const QString Overflow = QStringLiteral("浮点运算错误：数值溢出");
inline const QString NotANumber = QStringLiteral("浮点运算错误：结果不是有效数值");
} // namespace FormulaErrors
