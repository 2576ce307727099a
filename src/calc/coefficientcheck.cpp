/*
 * Finds which coefficient text of a formula cannot be evaluated. Each field is copied alone into a
 * probe formula whose other coefficients are 1, and the probe goes through evaluateFormulaText, so
 * a failure can only come from that field. One check tries a grid of periods and durations, the
 * other a single P and t; both stop at the first field that fails.
 */
#include "calc/coefficientcheck.h"

#include "calc/flowreport.h"
#include "catalogue/formulatype.h"
#include "core/error.h"

#include <array>
#include <cmath>

namespace {
// The order also decides which field is named when several are at fault.
constexpr std::array<CoefficientField, 4> Fields{CoefficientField::A1, CoefficientField::Second,
                                                 CoefficientField::B, CoefficientField::N};
// One success among these 45 pairs is enough. «22.609-0.760LN(P-6.185)» fails for P 1, 2, 3 and 5
// and first succeeds at P 10 with t 5.
constexpr std::array<double, 9> Periods{1, 2, 3, 5, 10, 20, 30, 50, 100};
constexpr std::array<double, 5> Durations{5, 10, 30, 60, 120};

bool styleTwo(int type) {
    return FormulaType::styleOf(type) == FormulaType::Style::Two;
}

// The coefficient's member: c in style one, a1c in style two for the second.
QString TFormulaObject::*memberOf(int type, CoefficientField field) {
    switch (field) {
    case CoefficientField::A1:
        return &TFormulaObject::a1;
    case CoefficientField::Second:
        return styleTwo(type) ? &TFormulaObject::a1c : &TFormulaObject::c;
    case CoefficientField::B:
        return &TFormulaObject::b;
    case CoefficientField::N:
        return &TFormulaObject::n;
    }
    return &TFormulaObject::a1;
}

QString* fieldIn(TFormulaObject& formula, CoefficientField field) {
    return &(formula.*memberOf(formula.Formula_Type, field));
}

// The formula with every coefficient 1 but `field`, which keeps its text.
TFormulaObject probe(const TFormulaObject& formula, CoefficientField field) {
    TFormulaObject alone;
    // The type comes first, because fieldIn picks c or a1c by it.
    alone.Formula_Type = formula.Formula_Type;
    for (CoefficientField other : Fields)
        *fieldIn(alone, other) = QStringLiteral("1");
    *fieldIn(alone, field) = coefficientText(formula, field);
    return alone;
}

bool evaluates(const TFormulaObject& formula, double P, double t) {
    try {
        // A result that is infinite or not a number counts as a failure, just as a thrown Error
        // does.
        return std::isfinite(evaluateFormulaText(formula, P, t));
    } catch (const Error&) {
        return false;
    }
}

bool evaluatesSomewhere(const TFormulaObject& formula) {
    for (double P : Periods) {
        for (double t : Durations) {
            if (evaluates(formula, P, t))
                return true;
        }
    }
    return false;
}
} // namespace

QString coefficientFieldName(CoefficientField field, int type) {
    const bool q = FormulaType::unitOf(type) == FormulaType::Unit::LitrePerSecondHectare;
    switch (field) {
    case CoefficientField::A1:
        return q ? QStringLiteral("167A1") : QStringLiteral("A1");
    // Only style two in q has its own name here: q shows 167A1C in style two and C in style one,
    // while the other unit shows C in both.
    case CoefficientField::Second:
        return q && styleTwo(type) ? QStringLiteral("167A1C") : QStringLiteral("C");
    case CoefficientField::B:
        return QStringLiteral("b");
    case CoefficientField::N:
        return QStringLiteral("n");
    }
    return {};
}

QString coefficientText(const TFormulaObject& formula, CoefficientField field) {
    return formula.*memberOf(formula.Formula_Type, field);
}

// No result means that each field works somewhere by itself; two fields may still need different
// periods, so the whole formula is not proved usable.
std::optional<CoefficientField> firstUnusableCoefficient(const TFormulaObject& formula) {
    for (CoefficientField field : Fields) {
        if (!evaluatesSomewhere(probe(formula, field)))
            return field;
    }
    return std::nullopt;
}

// May find nothing although the whole formula fails at P and t, when only the combination of
// fields is at fault; failureMessage then names the formula without a field.
std::optional<CoefficientField> firstFailingCoefficient(const TFormulaObject& formula, double P, double t) {
    for (CoefficientField field : Fields) {
        if (!evaluates(probe(formula, field), P, t))
            return field;
    }
    return std::nullopt;
}
