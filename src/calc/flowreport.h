#pragma once

#include "calc/runcontext.h"

// Substitutes t and P into the formula's calculation text (the run's own copy of CurrentFormula), evaluates
// it, converts the value to q in L/(s·ha) and appends the formula block and the flow block to the report.
void EvaluateAndReport(RunContext& run, TFormulaObject& formula);

// The single run's substitution: t, then P, written into a calculation text as GeneralNumberText (exponent
// digits as needed), every "t"/"T" and "p"/"P" replaced. The run evaluates this text and its report shows it.
QString calculationWithValues(QString calculation, double P, double t);

// The single run's way of evaluating a formula at P and t, all in texts: interval variables worked out and
// written into the coefficients, the calculation text built, the values written in, the text evaluated by
// TFormula. The raw value before conversion to q; throws Error as the run does.
double evaluateFormulaText(const TFormulaObject& formula, double P, double t);

// Appends the parameters, q rounded to three decimals and Q = K*ψ*q*F/10000 rounded to two.
void WriteFlowReport(RunContext& run, double q);

// Appends the fill character until the text is at least `width` pixels wide: the second column of a report
// line starts 220 px from the left in the main window's font.
QString PadToWidth(QString text, int width, QChar fill, const TextWidthFunction& textWidth);
