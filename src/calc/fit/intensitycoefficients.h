#pragma once

#include <cmath>

// q = a1·(1 + c·lgP)/(t + b)^n in L/(s·ha); c = 0 is the single-return-period form a1/(t + b)^n.
struct IntensityCoefficients {
    double a1 = 0;
    double c = 0;
    double b = 0;
    double n = 0;

    double at(double P, double t) const { return a1 * (1 + c * std::log10(P)) / std::pow(t + b, n); }
};

// A point to fit: return period, duration and the table's q.
struct ModelPoint {
    double P = 0;
    double t = 0;
    double q = 0;
};
