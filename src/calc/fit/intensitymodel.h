#pragma once

#include <vector>

// q = a1·(1 + c·lgP)/(t + b)^n in L/(s·ha); c = 0 is the single-return-period form a1/(t + b)^n.
struct IntensityCoefficients {
    double a1 = 0;
    double c = 0;
    double b = 0;
    double n = 0;

    double at(double P, double t) const;
};

// A point to fit: return period, duration and the table's q.
struct ModelPoint {
    double P = 0;
    double t = 0;
    double q = 0;
};

// Start values from a log-linear fit: for each b on a grid, ln q = ln A_P − n·ln(t + b) is linear with one
// intercept per return period; the best b wins, and A_P = a1 + a1·c·lgP is then a straight line in lgP
// (withC false: c stays 0 and the points are taken as one return period).
IntensityCoefficients logLinearStart(const std::vector<ModelPoint>& points, bool withC);

struct ModelFit {
    IntensityCoefficients coefficients;
    int iterations = 0;
};

// Least squares in q by GSL's trust-region Levenberg–Marquardt with the analytic Jacobian, from `start`
// (a1, b, n; and c when withC). Throws Error when it has not converged within maximumIterations.
ModelFit fitIntensityModel(const std::vector<ModelPoint>& points, bool withC,
                           const IntensityCoefficients& start, std::size_t maximumIterations = 500);
