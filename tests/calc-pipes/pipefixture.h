#pragma once

#include "calc/intensitysource.h"
#include "calc/pipes/pipeinputs.h"

#include <cmath>

// The worked example's formula, q = 2011(1+0.811 lgP)/(t+8)^0.711 in L/(s·ha), given by hand.
inline IntensitySource workedExampleIntensity() {
    TFormulaObject formula;
    formula.Formula_Type = 4369;
    formula.a1 = QStringLiteral("2011");
    formula.c = QStringLiteral("0.811");
    formula.b = QStringLiteral("8");
    formula.n = QStringLiteral("0.711");
    formula.A_title = QStringLiteral("例题公式");
    return IntensitySource(selectionOfFormula(formula, QStringLiteral("例题公式")));
}

inline PipeSegmentInput segment(const QString& id, const QString& to, double areaHa, double psi,
                                double lengthM, double slope, double n = 0.013) {
    PipeSegmentInput input;
    input.id = id;
    input.to = to;
    input.areaHa = areaHa;
    input.psi = psi;
    input.lengthM = lengthM;
    input.slope = slope;
    input.n = n;
    return input;
}

inline PipeDesign design(double P = 3) {
    PipeDesign value;
    value.P = P;
    value.seriesMm = {300, 400, 500, 600, 800, 1000};
    return value;
}

// The slope at which a full pipe runs at the velocity: I = (v·n / R^(2/3))².
inline double slopeForVelocity(double velocity, double diameterMm, double n) {
    const double radius = diameterMm / 4000.0;
    return std::pow(velocity * n / std::pow(radius, 2.0 / 3.0), 2.0);
}
