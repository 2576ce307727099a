#pragma once

#include "calc/designchecks.h"

#include <QList>
#include <QString>
#include <optional>

// What the minimum slope (5.2.10), the velocity limit (5.2.5) and the roughness range (5.2.3) depend on.
enum class PipeMaterial { Plastic, Metal, Other };
// Where the pipe lies, for the minimum cover (5.3.7); unspecified: cover is shown, not checked.
enum class PipeLocation { Unspecified, Carriageway, Footway };

// How the pipe leaving a manhole is set against those coming in (5.3.1: 管顶平接 or 水面平接).
enum class PipeMatching { Crown, WaterSurface };

// One surface of a segment's own catchment: its runoff coefficient and its area.
struct SurfaceShare {
    double psi = 0;
    double areaHa = 0;
};

// One row of the worksheet as the designer gives it. Empty numbers stay empty: nothing is filled in silently.
struct PipeSegmentInput {
    QString id;
    QString to;                   // downstream segment; empty at the outlet
    std::optional<double> areaHa; // own catchment, ha (hm²)
    std::optional<double> psi;    // own runoff coefficient, or
    QList<SurfaceShare> surfaces; // surfaces whose area-weighted ψ it is
    std::optional<double> lengthM;
    std::optional<double> slope; // empty: from the inverts
    std::optional<double> groundUp;
    std::optional<double> groundDown;
    std::optional<double> invertUp;
    std::optional<double> invertDown;
    std::optional<double> diameterMm; // empty: sized from the series
    std::optional<double> n;
    PipeMaterial material = PipeMaterial::Other;
    std::optional<double> t1Min; // required at heads
    PipeLocation location = PipeLocation::Unspecified;
    std::optional<double> psiBefore; // own ψ before redevelopment (4.1.6); empty: not compared
    // Where the upstream manhole lies on the user's plan (any unit), for drawings such as SWMM's map.
    std::optional<double> x;
    std::optional<double> y;

    bool hasElevations() const { return groundUp && groundDown && invertUp && invertDown; }
};

// The worksheet-wide choices. The limits carry the code's values and the clause; the user may change them
// (the "宜" clauses allow it), and the report shows the values used.
struct PipeDesign {
    double P = 0;           // design return period, years: the user's choice (4.1.3)
    double K = 1;           // flow correction factor of Q = K·ψ·q·F
    QList<double> seriesMm; // pipe sizes to choose from, the user's series
    // Legacy t = t1 + m·t2 of earlier editions; empty is GB 50014-2021 4.1.11 (no reduction factor).
    std::optional<double> legacyM;
    bool singleOutlet = true;

    double maxVelocityMetal = 10.0;                    // 5.2.5-1
    double maxVelocityOther = 5.0;                     // 5.2.5-2, may be raised after tests
    double minVelocity = 0.75;                         // 5.2.7-2, rain pipe at full flow
    double minDiameterMm = 300;                        // 5.2.10, rain pipe
    double minSlopePlastic = 0.002;                    // 5.2.10
    double minSlopeOther = 0.003;                      // 5.2.10
    double minCoverCarriageway = 0.7;                  // 5.3.7
    double minCoverFootway = 0.6;                      // 5.3.7
    double maxAreaHa = DesignCode::MaxRationalAreaHa;  // 4.1.7: 2 km²
    double maxPsi = DesignCode::MaxPsiWithoutMeasures; // 4.1.8-1
    double t1LowMin = 5;                               // 4.1.11: 宜采用 5min~15min
    double t1HighMin = 15;

    // Elevations: all the user's choices, none filled in by the program.
    PipeMatching matching = PipeMatching::Crown;
    std::optional<double> minCoverM; // heads start at it, a drop keeps it downstream (5.3.7 gives 0.6/0.7 m)
    std::optional<double> maxDepthM; // ground to invert
    // A segment whose own Q falls below the largest upstream Q takes that Q, as published worked answers do
    // (practice, not a clause); the user's switch.
    bool carryUpstream = true;
};
