#pragma once

#include <QString>
#include <optional>

// Reads a number as typed, "." as decimal point: "2", " 2.5 ", "-3", ".5", "1e3", "1.5E-2".
// Empty texts, "1.2.3", "=10" and values beyond the double range give nothing.
std::optional<double> parseDecimal(const QString& text);
