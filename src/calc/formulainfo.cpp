/*
 * Converts a formula's P and t ranges between the condition syntax, the StatedRanges structure and
 * the texts a user types. Typed texts go through formulaInfoFault first, and only then is
 * statedRangesOf meant to read them. changedValidity merges the result into the existing text, so
 * that parts the structure cannot hold survive an edit of the other variable.
 */
#include "calc/formulainfo.h"

#include "calc/decimaltext.h"
#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "core/textutil.h"

#include <QStringList>

namespace {
QString number(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}

void appendRange(QStringList& parts, QChar variable, const std::optional<double>& low,
                 const std::optional<double>& high) {
    // Equal ends collapse into one "=" part, which statedRangesOf reads back as both ends.
    if (low && high && *low == *high) {
        parts << QString(variable) + u'=' + number(*low);
        return;
    }
    if (low)
        parts << QString(variable) + u'\u2265' + number(*low);
    if (high)
        parts << QString(variable) + u'\u2264' + number(*high);
}

// An empty text means that the end is not stated; an unreadable one also gives none, which is why
// formulaInfoFault has to report it beforehand.
std::optional<double> numberOf(const QString& text) {
    const QString plain = trimText(text);
    return plain.isEmpty() ? std::nullopt : parseDecimal(plain);
}
} // namespace

QString statedRangesText(const StatedRanges& ranges) {
    QStringList parts;
    appendRange(parts, u'P', ranges.pLow, ranges.pHigh);
    appendRange(parts, u'T', ranges.tLow, ranges.tHigh);
    return parts.join(u'|');
}

StatedRanges statedRangesOf(const QString& validity) {
    StatedRanges ranges;
    for (const QString& part : validity.split(u'|', Qt::SkipEmptyParts)) {
        const QString upper = trimText(part).toUpper();
        // A part needs a variable, a mark and at least one character of number; anything else is
        // skipped without an error.
        if (upper.size() < 3 || (upper[0] != u'P' && upper[0] != u'T'))
            continue;
        const std::optional<double> value = parseDecimal(upper.mid(2));
        if (!value)
            continue;
        const bool period = upper[0] == u'P';
        std::optional<double>& low = period ? ranges.pLow : ranges.tLow;
        std::optional<double>& high = period ? ranges.pHigh : ranges.tHigh;
        // A later part overwrites an earlier one for the same end: "P≥2|P≥5" leaves 5 as the lower
        // end. Other marks, such as ">", set neither end.
        if (upper[1] == u'=') {
            low = value;
            high = value;
        } else if (upper[1] == u'\u2265') {
            low = value;
        } else if (upper[1] == u'\u2264') {
            high = value;
        }
    }
    return ranges;
}

bool representable(const QString& validity) {
    // The test is a round trip, so order counts as well: "T≥5|P≥2" would be written back as
    // "P≥2|T≥5" and is therefore not representable, just as "T>5" comes back empty.
    return statedRangesText(statedRangesOf(validity)) == trimText(validity);
}

QString changedValidity(const QString& original, const StatedRanges& typed) {
    // With no row changed the text is returned untouched, including its order and spacing.
    if (typed == statedRangesOf(original))
        return original;
    const StatedRanges shown = statedRangesOf(original);
    const bool periodKept = typed.pLow == shown.pLow && typed.pHigh == shown.pHigh;
    const bool durationKept = typed.tLow == shown.tLow && typed.tHigh == shown.tHigh;
    QStringList parts;
    // P and t are decided separately. With the original "P≥2|T>5" and the lower P changed to 3, P
    // is written anew as "P≥3" and "T>5" is copied, giving "P≥3|T>5".
    const auto keepOrWrite = [&](QChar variable, bool kept, const std::optional<double>& low,
                                 const std::optional<double>& high) {
        if (!kept) {
            appendRange(parts, variable, low, high);
            return;
        }
        // Copies only parts that start with this variable, so once a row has changed, parts that
        // begin with neither P nor T drop out.
        for (const QString& part : original.split(u'|', Qt::SkipEmptyParts)) {
            if (trimText(part).toUpper().startsWith(variable))
                parts << trimText(part);
        }
    };
    keepOrWrite(u'P', periodKept, typed.pLow, typed.pHigh);
    keepOrWrite(u'T', durationKept, typed.tLow, typed.tHigh);
    return parts.join(u'|');
}

std::optional<FormulaInfoFault> formulaInfoFault(const FormulaInfoTexts& texts) {
    // Lengths are measured on the trimmed text, so surrounding spaces do not count towards the
    // limit.
    if (trimText(texts.title).size() > InputLimits::MaxFormulaTitleChars)
        return FormulaInfoFault{FormulaInfoField::Title, QStringLiteral("标题最多 %1 个字符（输入了 %2 个）")
                                                             .arg(InputLimits::MaxFormulaTitleChars)
                                                             .arg(trimText(texts.title).size())};
    if (trimText(texts.source).size() > InputLimits::MaxFormulaSourceChars)
        return FormulaInfoFault{FormulaInfoField::Source, QStringLiteral("出处最多 %1 个字符（输入了 %2 个）")
                                                              .arg(InputLimits::MaxFormulaSourceChars)
                                                              .arg(trimText(texts.source).size())};
    struct End {
        FormulaInfoField field;
        // Points into the caller's texts, which outlive this local table.
        const QString* text;
        FieldRange range;
        QString name;
    };
    const End ends[] = {
        {FormulaInfoField::PLow, &texts.pLow, returnPeriodRange(), QStringLiteral("P 下限")},
        {FormulaInfoField::PHigh, &texts.pHigh, returnPeriodRange(), QStringLiteral("P 上限")},
        {FormulaInfoField::TLow, &texts.tLow, durationRange(), QStringLiteral("t 下限")},
        {FormulaInfoField::THigh, &texts.tHigh, durationRange(), QStringLiteral("t 上限")}};
    // The order of the table decides which fault is reported first; an empty end is valid and
    // skipped.
    for (const End& end : ends) {
        const QString plain = trimText(*end.text);
        if (plain.isEmpty())
            continue;
        const std::optional<double> value = parseDecimal(plain);
        // The message quotes at most 20 characters, so a long pasted text cannot swell it.
        if (!value)
            return FormulaInfoFault{end.field,
                                    QStringLiteral("适用范围的%1应为数：%2").arg(end.name, plain.left(20))};
        if (const QString fault = rangeFault(end.range, *value); !fault.isEmpty())
            return FormulaInfoFault{end.field, QStringLiteral("适用范围的%1：%2").arg(end.name, fault)};
    }
    // Ends are compared only after each typed one has proved readable and within its limits. Equal
    // ends pass, and a reversed pair is reported at the upper field.
    const StatedRanges ranges = statedRangesOf(texts);
    if (ranges.pLow && ranges.pHigh && *ranges.pLow > *ranges.pHigh)
        return FormulaInfoFault{FormulaInfoField::PHigh,
                                QStringLiteral("适用范围的 P 上限 %1 年小于下限 %2 年")
                                    .arg(number(*ranges.pHigh), number(*ranges.pLow))};
    if (ranges.tLow && ranges.tHigh && *ranges.tLow > *ranges.tHigh)
        return FormulaInfoFault{FormulaInfoField::THigh,
                                QStringLiteral("适用范围的 t 上限 %1 分钟小于下限 %2 分钟")
                                    .arg(number(*ranges.tHigh), number(*ranges.tLow))};
    return std::nullopt;
}

StatedRanges statedRangesOf(const FormulaInfoTexts& texts) {
    return {numberOf(texts.pLow), numberOf(texts.pHigh), numberOf(texts.tLow), numberOf(texts.tHigh)};
}

void keepPastedPeriod(TFormulaObject& formula) {
    // Both ends are equal for "P=2" and also for "P≥2|P≤2".
    const StatedRanges period = statedRangesOf(formula.A_condition);
    // Without a lower end, with differing ends or with a range already stated, nothing is changed,
    // so an existing A_validity is never overwritten.
    if (!period.pLow || period.pLow != period.pHigh || !trimText(formula.A_validity).isEmpty())
        return;
    // Only the period is carried over; a duration in the condition is not copied, and A_condition
    // itself stays as it is.
    formula.A_validity = statedRangesText({period.pLow, period.pHigh, {}, {}});
}
