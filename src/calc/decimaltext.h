#pragma once

#include <QString>
#include <optional>

// Reads a number as typed, "." as decimal point: "2", " 2.5 ", "-3", ".5", "1e3", "1.5E-2".
// Empty texts, "1.2.3", "=10" and values beyond the double range give nothing.
std::optional<double> parseDecimal(const QString& text);

// Why a typed text that looks like a number is none: "（小数点应为“.”，不用逗号）", "（数字应为半角）",
// "（只填数字，不带单位）", "（只填数字，不带 %）", else empty. Refusals of a number (a field, an option, a
// cell of a file) add it after the text quoted.
QString numberTextHint(const QString& text);
