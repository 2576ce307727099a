#pragma once

#include "calc/fit/intensitycoefficients.h"
#include "calc/fit/leastsquaressolver.h"

#include <vector>

// Start values from a log-linear fit: for each b on a grid, ln q = ln A_P − n·ln(t + b) is linear with one
// intercept per return period; the best b wins, and A_P = a1 + a1·c·lgP is then a straight line in lgP
// (withC false: c stays 0 and the points are taken as one return period).
IntensityCoefficients logLinearStart(const std::vector<ModelPoint>& points, bool withC);

struct ModelFit {
    IntensityCoefficients coefficients;
    int iterations = 0;
};

// Least squares in q by `solver` (GSL's trust-region Levenberg–Marquardt with the analytic Jacobian) from
// `start` (a1, b, n; and c when withC). Throws Error when it has not converged within maximumIterations, or
// when the solver cannot be used.
ModelFit fitIntensityModel(const std::vector<ModelPoint>& points, bool withC,
                           const IntensityCoefficients& start, LeastSquaresSolver& solver,
                           std::size_t maximumIterations = 500);
