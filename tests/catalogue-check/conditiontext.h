#pragma once

#include <QString>
#include <optional>

// The checks' own reading of a formula's applicability conditions («P<10|T≤180»), independent of the engine,
// so that a run which finds no formula can be told apart from one that should have found it.
namespace ConditionText {
// Whether every clause holds at P and t; an empty condition always holds. A clause that cannot be read:
// nullopt.
std::optional<bool> holds(const QString& condition, double p, double t);
// The return period of a condition that is exactly one clause "P=<number>" (what interpolation and the period
// list read); nullopt for anything else.
std::optional<double> singlePeriod(const QString& condition);
// The number of the condition's "P=<number>" clause, whatever other clauses it has («P=30|T≤180» gives 30).
std::optional<double> equalPeriod(const QString& condition);
} // namespace ConditionText
