#pragma once

#include <QString>
#include <optional>
#include <vector>

// Whether all parts of an applicability condition hold for P and t: "P<5", "P≥2|T≤120", "p≤10".
// An empty condition always holds. A part whose number (from its third character) does not convert,
// such as "P>=10", throws Error.
bool conditionHolds(const QString& condition, double P, double t);

// The number of a condition from its third character: "P=5" -> 5. It is also the return period of an
// interpolation city's formula. Throws Error when it does not convert.
double conditionNumber(const QString& condition);

// conditionHolds with the condition read once: the formula of a table or a storm is checked at every point.
class ConditionCheck {
public:
    explicit ConditionCheck(const QString& condition);

    // conditionHolds(condition, P, t), throwing its Error for a part whose number does not convert.
    bool holds(double P, double t) const;

private:
    enum class Comparison { Equal, Greater, GreaterOrEqual, Less, LessOrEqual };
    struct Part {
        std::optional<Comparison> period; // the part's first mark after "P", if any
        std::optional<Comparison> duration;
        double limit = 0;
    };
    static bool compare(Comparison comparison, double value, double limit);

    std::vector<Part> m_parts; // none: the condition is empty and always holds
    QString m_fault;           // the Error of a number that does not convert
};
