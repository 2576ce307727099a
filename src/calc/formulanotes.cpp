/*
 * Reads condition texts into one range per variable and uses these ranges both to word them and to
 * test P and t. rangeOf does the reading, words the phrasing, and VariableRange::holds the test.
 * The wording of a stated range comes from A_validity alone, whereas warnings combine it with
 * A_condition. FormulaRangeWarnings keeps the parsed ranges for repeated checks, and rangeWarnings
 * goes through it, so both give the same answer.
 */
#include "calc/formulanotes.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "core/textutil.h"

#include <optional>

namespace {
const QString Indent = QStringLiteral("      ");
const QString DoubtMark = QStringLiteral("【存疑】");
const QString DoubtNote = QStringLiteral("【存疑】系数尚未与官方原文核对");

struct Bound {
    double value = 0;
    // False for the strict marks "<" and ">", where the value itself lies outside.
    bool inclusive = true;
};

// What the parts of a condition allow for one variable: the tightest lower and upper bound, or one value.
struct VariableRange {
    std::optional<double> equal;
    std::optional<Bound> lower;
    std::optional<Bound> upper;

    bool isEmpty() const { return !equal && !lower && !upper; }
    // All stated limits must hold together, an exact value as well as bounds. With 5<t≤1440, 5
    // fails and 1440 passes.
    bool holds(double value) const {
        if (equal && value != *equal)
            return false;
        if (lower && (lower->inclusive ? value < lower->value : value <= lower->value))
            return false;
        return !(upper && (upper->inclusive ? value > upper->value : value >= upper->value));
    }
};

// A tighter bound replaces a looser one; at the same value the exclusive bound is the tighter.
void tighten(std::optional<Bound>& bound, Bound candidate, bool isLower) {
    // "P≥2|P≥5" keeps 5 as the lower bound, and "P≥2|P>2" keeps the strict one in either order.
    if (!bound || (isLower ? candidate.value > bound->value : candidate.value < bound->value) ||
        (candidate.value == bound->value && !candidate.inclusive))
        bound = candidate;
}

// "T≤1440" narrows the range of 'T'; parts of the other variable and unreadable parts are skipped.
VariableRange rangeOf(const QString& condition, QChar variable) {
    VariableRange range;
    for (const QString& part : condition.split(u'|', Qt::SkipEmptyParts)) {
        const QString upper = part.toUpper();
        if (upper.size() < 3 || upper[0] != variable)
            continue;
        const std::optional<double> number = parseDecimal(upper.mid(2));
        if (!number)
            continue;
        switch (upper[1].unicode()) {
        case u'=':
            // An exact value is not tightened: a later "=" part replaces an earlier one.
            range.equal = number;
            break;
        case u'>':
            tighten(range.lower, {*number, false}, true);
            break;
        case u'\u2265':
            tighten(range.lower, {*number, true}, true);
            break;
        case u'<':
            tighten(range.upper, {*number, false}, false);
            break;
        case u'\u2264':
            tighten(range.upper, {*number, true}, false);
            break;
        default:
            break;
        }
    }
    return range;
}

QString number(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}

// «P 2～100年», «5<t≤1440分钟», «t≤5分钟», «P=1年».
QString words(const VariableRange& range, const QString& name, const QString& unit) {
    // An exact value takes precedence in the wording, even when bounds are stated too.
    if (range.equal)
        return name + u'=' + number(*range.equal) + unit;
    const auto sign = [](const Bound& b, QChar strict, QChar inclusive) {
        return b.inclusive ? inclusive : strict;
    };
    if (range.lower && range.upper) {
        // The "～" form is kept for two inclusive ends; if either is strict, both signs are written
        // out, as in "5<t≤1440分钟".
        if (range.lower->inclusive && range.upper->inclusive)
            return name + u' ' + number(range.lower->value) + u'～' + number(range.upper->value) + unit;
        return number(range.lower->value) + sign(*range.lower, u'<', u'\u2264') + name +
               sign(*range.upper, u'<', u'\u2264') + number(range.upper->value) + unit;
    }
    if (range.lower)
        return name + sign(*range.lower, u'>', u'\u2265') + number(range.lower->value) + unit;
    // Reads the upper bound without a check, so callers must test isEmpty first.
    return name + sign(*range.upper, u'<', u'\u2264') + number(range.upper->value) + unit;
}

QString durationWords(const VariableRange& range) {
    return words(range, QStringLiteral("t"), QStringLiteral("分钟"));
}

bool isDoubtful(const TFormulaObject& formula) {
    return trimText(formula.A_title).startsWith(DoubtMark);
}
} // namespace

QString rangeText(const QString& condition) {
    // P comes before t whatever the order in the condition, and a variable without a readable part
    // is left out.
    QStringList texts;
    const VariableRange period = rangeOf(condition, u'P');
    if (!period.isEmpty())
        texts << words(period, QStringLiteral("P"), QStringLiteral("年"));
    const VariableRange duration = rangeOf(condition, u'T');
    if (!duration.isEmpty())
        texts << durationWords(duration);
    return texts.join(u'，');
}

QStringList formulaReportNotes(const TFormulaObject& formula, double P, double t, bool chosenByHand) {
    QStringList lines;
    const QString stated = rangeText(trimText(formula.A_validity));
    // The test is on the condition; the line shows the title, then what the source states.
    if (!trimText(formula.A_condition).isEmpty() || !stated.isEmpty())
        lines << Indent + QStringLiteral("适用条件：") + formula.A_title +
                     (stated.isEmpty() ? QString() : QStringLiteral("；适用范围：") + stated);
    // Range warnings are added only for a formula chosen by hand; the doubt note below does not
    // depend on that.
    if (chosenByHand) {
        for (const QString& warning : rangeWarnings(formula, P, t))
            lines << Indent + QStringLiteral("注意：") + warning;
    }
    if (isDoubtful(formula))
        lines << Indent + QStringLiteral("注意：【存疑】本公式系数尚未与官方原文核对");
    return lines;
}

// Defined here so that VariableRange need not appear in the header; the class holds it through a
// shared_ptr, which accepts an incomplete type there.
struct FormulaRangeWarnings::Ranges {
    VariableRange period;
    VariableRange duration;
};

FormulaRangeWarnings::FormulaRangeWarnings(const TFormulaObject& formula) {
    // Joining the texts with "|" lets the tightest bounds of both apply: condition "P≥2" with
    // validity "P≥5|P≤100" gives P 5～100年. If one text is empty, rangeOf skips the empty part.
    const QString stated = formula.A_condition + u'|' + formula.A_validity;
    Ranges ranges{rangeOf(stated, u'P'), rangeOf(stated, u'T')};
    // The pointer stays null when neither variable has a range, so at can return early. Copies of
    // the object share the same read-only ranges.
    if (!ranges.period.isEmpty() || !ranges.duration.isEmpty())
        m_ranges = std::make_shared<const Ranges>(ranges);
}

QStringList FormulaRangeWarnings::at(double P, double t) const {
    QStringList warnings;
    if (!m_ranges)
        return warnings;
    // A formula fitted at one return period states "P=2": used at P 5 it gives P 2's intensities.
    const VariableRange& period = m_ranges->period;
    // The emptiness test must come first, because words cannot phrase an empty range.
    if (!period.isEmpty() && !period.holds(P))
        warnings << QStringLiteral("P 超出本公式适用范围（%1）")
                        .arg(words(period, QStringLiteral("P"), QStringLiteral("年")));
    const VariableRange& duration = m_ranges->duration;
    if (!duration.isEmpty() && !duration.holds(t))
        warnings << QStringLiteral("t 超出本公式适用范围（%1）").arg(durationWords(duration));
    return warnings;
}

// Parses both texts at each call; for many points, keep one FormulaRangeWarnings instead.
QStringList rangeWarnings(const TFormulaObject& formula, double P, double t) {
    return FormulaRangeWarnings(formula).at(P, t);
}

QString formulaNoteText(const TFormulaObject& formula) {
    QStringList notes;
    const QString stated = rangeText(trimText(formula.A_validity));
    if (!stated.isEmpty())
        notes << QStringLiteral("适用范围：") + stated;
    if (isDoubtful(formula))
        notes << DoubtNote;
    // This mark appears only here; formulaReportNotes does not add it.
    if (formula.userModified)
        notes << QStringLiteral("本公式经用户修改");
    return notes.join(u'；');
}
