#pragma once

#include <QString>

// What a calculation accepts from a user, in one place so the manual can quote it. The limits lie far above
// any real design: they refuse a mistyped or absurd input with its range before it fills memory with a
// table of millions of cells or prints a number of 300 digits. Design advice (a t1 outside 5~15 min, a slope
// below the minimum) stays a warning of the pipe worksheet; only what no design can mean is refused here.
namespace InputLimits {
inline constexpr double MaxReturnPeriodYears = 10000;
// Below this a period is no number a table or a report can show (1e-320 is a denormal).
inline constexpr double MinReturnPeriodYears = 1e-3;
inline constexpr double MaxDurationMinutes = 10080; // a week
inline constexpr double MinDurationMinutes = 1e-3;
inline constexpr int MaxReturnPeriods = 100; // P of one intensity table or one design storm
inline constexpr int MaxDurations = 1000;    // t of one intensity table
// What a user states of a formula of their own: its title and its source (出处), in characters.
inline constexpr int MaxFormulaTitleChars = 60;
inline constexpr int MaxFormulaSourceChars = 300;
// Characters of one field of a 计算书's title block (工程名称 … 日期): a line on the first page.
inline constexpr int MaxTitleBlockField = 200;
} // namespace InputLimits

// A closed range of one field and how a message names it.
struct FieldRange {
    QString name; // "重现期P"
    QString unit; // "年", empty when none
    double low = 0;
    double high = 0;
};

FieldRange returnPeriodRange();
FieldRange durationRange();

// Empty when low ≤ value ≤ high, else "重现期P应在 0.001～10000 年之间：1e+308".
QString rangeFault(const FieldRange& range, double value);

// "重现期最多 100 个（给出了 20000 个）" when a list of `what` is longer than `limit`, else empty.
QString countFault(const QString& what, qsizetype count, qsizetype limit);
