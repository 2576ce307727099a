#pragma once

#include "calc/runcontext.h"

// Copies the type, coefficients, title, source, area and condition of a formula into the work formula.
void copyIntoWorkFormula(const TFormulaObject& from, TFormulaObject& work);

// Makes the first of the city's formulas whose condition holds for P and t current, selects its chooser
// entry and works out its interval variables; leaves no current formula when none applies.
void SelectByCondition(RunContext& run);

// When a coefficient of the current formula is written in P or T ("0.6+0.01*T"), evaluates all of them into
// the work formula, makes that current and reports each one ("      n = 0.6+0.01*T = 0.7").
void ComputeIntervalVariables(RunContext& run);

// Works out the coefficients of a formula written in P or T in place, under the line "区间变量计算：", one
// report line each. ComputeIntervalVariables does it on the work formula.
void EvaluateIntervalVariables(RunContext& run, TFormulaObject& formula);

// Evaluates one coefficient expression in P and t: "0.8+0.1LGP" with P 2 -> "0.8+0.1*10g2" -> "0.8301".
// Appends the value and a line end to the report and returns it.
QString EvaluateParameter(RunContext& run, const QString& text);

// True when a coefficient is written in P or T, so the run works the coefficients out first.
bool hasIntervalVariables(const TFormulaObject& formula);

// A coefficient expression as EvaluateParameter evaluates it, before P and t are written in:
// "0.8+0.1LGP" -> "0.8+0.1*10gP".
QString intervalExpression(const QString& coefficient);
