#include "calc/formulaconditions.h"

#include "calc/decimaltext.h"
#include "core/error.h"

#include <QStringList>
#include <array>

namespace {
enum class Comparison { Equal, Greater, GreaterOrEqual, Less, LessOrEqual };

struct ComparisonMark {
    QChar sign;
    Comparison comparison;
};

// In this order: the first mark found in a part decides.
constexpr std::array<ComparisonMark, 5> Marks{{{u'=', Comparison::Equal},
                                               {u'>', Comparison::Greater},
                                               {u'\u2265', Comparison::GreaterOrEqual},
                                               {u'<', Comparison::Less},
                                               {u'\u2264', Comparison::LessOrEqual}}};

bool compare(Comparison comparison, double value, double limit) {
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

// "P≥5" holds for the variable 'P' when value >= 5; a part without a mark for the variable counts nothing.
bool holdsFor(const QString& part, QChar variable, double value, double limit) {
    for (const ComparisonMark& mark : Marks) {
        const QString op = QString(variable) + mark.sign;
        if (part.contains(op))
            return compare(mark.comparison, value, limit);
    }
    return false;
}
} // namespace

double conditionNumber(const QString& condition) {
    const std::optional<double> number = parseDecimal(condition.mid(2));
    if (!number)
        throw Error(QStringLiteral("适用条件“%1”中的数值有误").arg(condition));
    return *number;
}

bool conditionHolds(const QString& condition, double P, double t) {
    if (condition.isEmpty())
        return true;
    const QStringList parts = condition.split(u'|');
    int satisfied = 0;
    for (const QString& part : parts) {
        const QString upper = part.toUpper();
        const double limit = conditionNumber(part);
        if (holdsFor(upper, u'P', P, limit))
            ++satisfied;
        if (holdsFor(upper, u'T', t, limit))
            ++satisfied;
    }
    return satisfied == parts.size();
}
