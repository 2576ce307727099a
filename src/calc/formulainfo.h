#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <optional>

// What a user states of a formula of their own beside its coefficients: a title, its source (出处) and the
// P and t ranges it is valid for. The ranges are kept as the formula's stated range (A_validity), in the
// condition's syntax the report and the range warnings read: «P≥2|P≤100|T≥5|T≤1440», «P=2».

struct StatedRanges {
    std::optional<double> pLow;
    std::optional<double> pHigh;
    std::optional<double> tLow;
    std::optional<double> tHigh;

    bool operator==(const StatedRanges& other) const {
        return pLow == other.pLow && pHigh == other.pHigh && tLow == other.tLow && tHigh == other.tHigh;
    }
};

// «P≥2|P≤100|T≥5|T≤1440»; «P=2» when both ends of P are one value; empty when nothing is stated.
QString statedRangesText(const StatedRanges& ranges);
// The ends a stated range gives as ≥, ≤ or = (what statedRangesText writes); none where it gives
// another form, such as T>5, which `representable` then reports.
StatedRanges statedRangesOf(const QString& validity);
// Whether statedRangesOf keeps all a text says, so that writing it back changes nothing.
bool representable(const QString& validity);

// The stated range after the rows changed from `shown` to `typed`: a variable whose rows are unchanged keeps
// its parts of `original` as written (a "T>5" the rows cannot show), a changed one is written from the rows.
QString changedValidity(const QString& original, const StatedRanges& typed);

// The texts as the user typed them; numbers empty where nothing is stated.
struct FormulaInfoTexts {
    QString title;
    QString source;
    QString pLow;
    QString pHigh;
    QString tLow;
    QString tHigh;
};

enum class FormulaInfoField { Title, Source, PLow, PHigh, TLow, THigh };

struct FormulaInfoFault {
    FormulaInfoField field;
    QString message;
};

// The first fault, named in Chinese: a title or source too long, a number unreadable or outside the range
// a calculation accepts, a lower end above the upper.
std::optional<FormulaInfoFault> formulaInfoFault(const FormulaInfoTexts& texts);
// The ranges of checked texts (formulaInfoFault gave none).
StatedRanges statedRangesOf(const FormulaInfoTexts& texts);

// A pasted formula printed for one return period ("(P=2年)"): its condition becomes its stated range, so
// that the saved formula still states it and a run at another P warns. Other formulas are left as they are.
void keepPastedPeriod(TFormulaObject& formula);
