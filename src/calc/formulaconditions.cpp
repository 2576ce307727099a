/*
 * Parses an applicability condition into parts, each with a limit and the comparison found for P
 * or t, and then tests values against them. The ConditionCheck constructor does all the text work
 * and stores an unreadable number as a fault, so that holds only compares or throws.
 * conditionHolds does both steps for a single use.
 */
#include "calc/formulaconditions.h"

#include "calc/decimaltext.h"
#include "core/error.h"

#include <QStringList>
#include <array>

namespace {
// In this order: the first mark found after the variable decides.
constexpr std::array<QChar, 5> Signs{u'=', u'>', u'\u2265', u'<', u'\u2264'};

// Which of the marks the part ("P≥5", upper case) has for the variable, by the order of Signs.
std::optional<int> markFor(const QString& part, QChar variable) {
    // The returned index is cast to Comparison, so Signs and that enum must keep the same order:
    // "T≤120" gives 4, which is LessOrEqual.
    for (std::size_t i = 0; i < Signs.size(); ++i) {
        if (part.contains(QString(variable) + Signs[i]))
            return int(i);
    }
    return std::nullopt;
}
} // namespace

double conditionNumber(const QString& condition) {
    const std::optional<double> number = parseDecimal(condition.mid(2));
    if (!number)
        throw Error(QStringLiteral("适用条件“%1”中的数值有误").arg(condition));
    return *number;
}

bool conditionHolds(const QString& condition, double P, double t) {
    return ConditionCheck(condition).holds(P, t);
}

ConditionCheck::ConditionCheck(const QString& condition) {
    if (condition.isEmpty())
        return;
    for (const QString& part : condition.split(u'|')) {
        const QString upper = part.toUpper();
        Part read;
        try {
            // The limit comes from the part as written and the marks from its upper-case copy, so
            // "p≤10" is read like "P≤10".
            read.limit = conditionNumber(part);
        } catch (const Error& error) {
            // Thrown at every check, before any part is compared, as reading the text does.
            m_fault = error.message();
            return;
        }
        if (const std::optional<int> mark = markFor(upper, u'P'))
            read.period = Comparison(*mark);
        if (const std::optional<int> mark = markFor(upper, u'T'))
            read.duration = Comparison(*mark);
        m_parts.push_back(read);
    }
}

bool ConditionCheck::compare(Comparison comparison, double value, double limit) {
    switch (comparison) {
    case Comparison::Equal:
        return value == limit;
    case Comparison::Greater:
        return value > limit;
    case Comparison::GreaterOrEqual:
        return value >= limit;
    case Comparison::Less:
        return value < limit;
    case Comparison::LessOrEqual:
        return value <= limit;
    }
    return false;
}

bool ConditionCheck::holds(double P, double t) const {
    if (!m_fault.isEmpty())
        throw Error(m_fault);
    // Each satisfied comparison counts once and the total must equal the number of parts.
    // "P≥2|T≤120" at P 5, t 180 gives 1 of 2 and fails; a part without a known mark adds nothing,
    // so it fails the condition too.
    std::size_t satisfied = 0;
    for (const Part& part : m_parts) {
        if (part.period && compare(*part.period, P, part.limit))
            ++satisfied;
        if (part.duration && compare(*part.duration, t, part.limit))
            ++satisfied;
    }
    return satisfied == m_parts.size();
}
