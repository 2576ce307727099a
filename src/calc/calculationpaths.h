#pragma once

#include "calc/runcontext.h"

// The automatic cities (table autocity). Each path writes the whole report and the panel, or throws Error.

// calc_type 1: the formula whose condition holds, else one interpolated between the formulas of the
// neighbouring return periods, or extrapolated from the two outermost ones.
void RunInterpolationPath(RunContext& run);

// calc_type 2 and 4: the formula whose condition holds; none gives the notice "没有对应的公式" and no report.
void RunConditionPath(RunContext& run);

// calc_type 3: the intensity tabulated for P and t (cut to whole numbers), else the formula whose condition
// holds.
void RunTablePath(RunContext& run, const AutoCityRow& city);
