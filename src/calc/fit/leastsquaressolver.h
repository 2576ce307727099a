#pragma once

#include "calc/fit/intensitycoefficients.h"

#include <QString>
#include <cstddef>
#include <vector>

// Where a least-squares fit of q = a1·(1 + c·lgP)/(t + b)^n stopped.
struct LeastSquaresOutcome {
    bool converged = false;
    IntensityCoefficients coefficients; // the last position, also when not converged
    int iterations = 0;
    QString reason; // the solver's own words when not converged
};

// What a fit needs of its solver: least squares in q by a trust-region Levenberg–Marquardt with the analytic
// Jacobian. The program's is GSL's, in a module loaded when first used (modulesolver.h).
class LeastSquaresSolver {
public:
    virtual ~LeastSquaresSolver() = default;

    // Throws Error saying why the solver cannot be used (its module missing): a table checks it once before
    // it fits its parts, so that the missing module is not blamed on the first part.
    virtual void prepare() = 0;
    // From `start`, with c held at 0 unless withC; at most maximumIterations. Throws Error only when the
    // solver cannot be used.
    virtual LeastSquaresOutcome solve(const std::vector<ModelPoint>& points, bool withC,
                                      const IntensityCoefficients& start, std::size_t maximumIterations) = 0;
};
