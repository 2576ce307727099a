#pragma once

// The C entry point of the module that fits an intensity formula with GSL. The module is loaded only when a
// table is fitted: linking GSL into every process would cost each start of the command-line calculator.
#include <cstddef>

#if defined(__GNUC__)
#define PLUVANE_FITSOLVER_EXPORT __attribute__((visibility("default")))
#else
#define PLUVANE_FITSOLVER_EXPORT
#endif

extern "C" {

// A point to fit: return period, duration and the table's q.
struct PluvaneFitPoint {
    double P;
    double t;
    double q;
};

// The coefficients of q = a1·(1 + c·lgP)/(t + b)^n, in this order.
struct PluvaneFitCoefficients {
    double a1;
    double c;
    double b;
    double n;
};

enum PluvaneFitOutcome {
    PluvaneFitConverged = 0,
    PluvaneFitNotConverged = 1 // GSL's reason in the caller's buffer; `fitted` holds where it stopped
};

// Least squares in q by GSL's trust-region Levenberg–Marquardt with the analytic Jacobian, from `start`
// (c stays 0 unless withC). Throws nothing; writes the last position into `fitted`, the iterations into
// `iterations`, and on a failure GSL's reason (UTF-8, terminated, at most `reasonSize` bytes) into
// `reason`. The name carries the interface's version so that a module of another build is refused at
// loading, not misread.
PLUVANE_FITSOLVER_EXPORT int pluvane_fit_intensity_v1(const PluvaneFitPoint* points, std::size_t count,
                                                      int withC, const PluvaneFitCoefficients* start,
                                                      std::size_t maximumIterations,
                                                      PluvaneFitCoefficients* fitted, int* iterations,
                                                      char* reason, std::size_t reasonSize);
}
