#pragma once

#include "calc/fit/intensitycoefficients.h"

#include <QStringList>
#include <vector>

// Start values from a log-linear fit: for each b on a grid, ln q = ln A_P − n·ln(t + b) is linear with one
// intercept per return period; the best b wins, and A_P = a1 + a1·c·lgP is then a straight line in lgP
// (withC false: c stays 0 and the points are taken as one return period).
IntensityCoefficients logLinearStart(const std::vector<ModelPoint>& points, bool withC);

struct ModelFit {
    IntensityCoefficients coefficients;
    int iterations = 0;
};

// Loads the fitting module, or throws Error naming the file and the folders looked in: a table checks it once
// before it fits its parts.
void requireFitModule(const QStringList& moduleFolders);

// Least squares in q by GSL's trust-region Levenberg–Marquardt with the analytic Jacobian, from `start`
// (a1, b, n; and c when withC), in the fitting module loaded from the first of `moduleFolders` that has it.
// Throws Error when it has not converged within maximumIterations, or naming the module when it cannot be
// loaded.
ModelFit fitIntensityModel(const std::vector<ModelPoint>& points, bool withC,
                           const IntensityCoefficients& start, const QStringList& moduleFolders,
                           std::size_t maximumIterations = 500);
