/*
 * Reads conditions such as «P<10|T≤180» by splitting at '|' and comparing the number behind each
 * clause's letter and operator with p or t. "Does not hold" and "cannot be read" stay separate
 * answers, the latter being an empty optional.
 */
#include "conditiontext.h"

#include <QStringList>

namespace {
std::optional<bool> clauseHolds(const QString& clause, double p, double t) {
    const QString upper = clause.toUpper();
    // The shortest readable clause has three characters: letter, operator, digit. Anything shorter
    // is unreadable, including the empty clause after a trailing '|'.
    if (upper.size() < 3 || (upper[0] != QLatin1Char('P') && upper[0] != QLatin1Char('T')))
        return std::nullopt;
    bool ok = false;
    const double number = upper.mid(2).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double x = upper[0] == QLatin1Char('P') ? p : t;
    switch (upper[1].unicode()) {
    case '=':
        return x == number;
    case '>':
        return x > number;
    case '<':
        return x < number;
    case 0x2265: // ≥
        return x >= number;
    case 0x2264: // ≤
        return x <= number;
    default:
        return std::nullopt;
    }
}
} // namespace

namespace ConditionText {
std::optional<bool> holds(const QString& condition, double p, double t) {
    if (condition.isEmpty())
        return true;
    bool all = true;
    // The loop does not stop at a false clause, because a later unreadable one must still win:
    // "P<1|X" at P=5 gives nullopt, not false.
    for (const QString& clause : condition.split(QLatin1Char('|'))) {
        const std::optional<bool> result = clauseHolds(clause, p, t);
        if (!result)
            return std::nullopt;
        all = all && *result;
    }
    return all;
}

std::optional<double> singlePeriod(const QString& condition) {
    if (condition.size() < 3 || condition.contains(QLatin1Char('|')) ||
        !condition.startsWith(QLatin1String("P="), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const double period = condition.mid(2).toDouble(&ok);
    return ok ? std::optional<double>(period) : std::nullopt;
}

// The first matching clause decides: "P=2|P=3" gives 2.
std::optional<double> equalPeriod(const QString& condition) {
    for (const QString& clause : condition.split(QLatin1Char('|')))
        if (const std::optional<double> period = singlePeriod(clause))
            return period;
    return std::nullopt;
}
} // namespace ConditionText
