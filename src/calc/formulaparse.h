#pragma once

#include "calc/intensityconversion.h"
#include "catalogue/formulaobject.h"

#include <QString>
#include <QStringList>
#include <optional>

// Reads a formula as a designer finds it printed, or as it comes out of a PDF or web page, into the type code
// and coefficient texts the catalogue stores: "q = 167×12.475(1+0.827lgP)/(t+9.25)^0.687" gives type 4369,
// a1 "167*12.475", c "0.827", b "9.25", n "0.687". Interval parameters are read as
// "q=167A/(t+b)^n，A=…，b=…， n=…" and written in the interval-variable syntax
// ("167*(67.931-10.040LN(P-0.378))"). What it cannot read it refuses, saying what it read and where it
// stopped; what it had to guess (an exponent or lg that a copy can lose) it reads but asks about.

// Longer texts are refused before any reading: a formula with its parameters fits in a few hundred
// characters.
inline constexpr int PastedFormulaMaxLength = 2000;

struct PastedFormula {
    enum class Outcome { Read, NeedsConfirmation, Refused };
    Outcome outcome = Outcome::Refused;
    // Type code, a1, c, a1c, b, n and, for a single-P formula, the condition "P=5".
    TFormulaObject formula;
    // Questions the user must answer yes to ("指数可能在复制时丢失了上标：0.687？").
    QStringList questions;
    // Why the text was refused, with what was read and where reading stopped.
    QString message;

    bool usable() const { return outcome != Outcome::Refused; }
};

PastedFormula parsePastedFormula(const QString& text);

// q in L/(s·ha) at P and t through the run's own evaluation, i converted as the run converts it; nothing when
// the formula does not evaluate there (an interval parameter's logarithm of a negative number).
std::optional<double> pastedFormulaQ(const TFormulaObject& formula, double P, double t,
                                     IntensityConversion conversion = IntensityConversion::standard());

// The type code in words: "4369（q L/(s·ha)，样式一 a1(1+c·lgP)/(t+b)^n，lg）".
QString pastedTypeText(int type);

// The two points of the sanity look, P 2 a with t 10 min and P 5 a with t 60 min.
struct SanityPoint {
    double P;
    double t;
};
inline constexpr SanityPoint SanityPoints[2] = {{2, 10}, {5, 60}};
