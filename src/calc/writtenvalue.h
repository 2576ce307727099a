#pragma once

#include <optional>

// The values a formula text reads back after a number was written into it, found without writing the text.
// nullopt when the text would not be one plain operand: a "-" (negative values, "1E-5") or "INF"/"NAN".

// readOperand(GeneralNumberText(value, ExponentDigits::AsNeeded)): the value rounded to 15 significant
// digits.
std::optional<double> generalWrittenValue(double value);

// readOperand(FixedNumberText(value)): rounded to 15 significant digits, then to five decimals half away from
// 0.
std::optional<double> fixedWrittenValue(double value);
