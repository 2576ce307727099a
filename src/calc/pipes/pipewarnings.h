#pragma once

#include "calc/designchecks.h"
#include "calc/pipes/pipeinputs.h"

#include <QList>
#include <QString>

// The cell a warning marks.
enum class PipeField { Area, Psi, T1, N, Slope, Diameter, Velocity, Fullness, Cover, Invert, Flow };

// A check that does not hold: a warning, never a refusal ("宜" clauses and measures, inputs that disagree).
struct PipeWarning {
    PipeField field;
    QString clause; // e.g. "5.2.7"; empty for a check of the inputs no clause speaks of
    QString text;   // e.g. "满流流速 0.712 m/s 小于 0.75 m/s，应增设防淤积或清淤措施"

    QString fullText() const { return clause.isEmpty() ? text : text + DesignCode::citation(clause); }
};

// What the checks of one segment look at, computed.
struct PipeCheckValues {
    bool isHead = false;
    double areaHa = 0; // accumulated
    double psi = 0;    // accumulated, area-weighted
    double slope = 0;
    double diameterMm = 0;
    double velocity = 0;
    double fullness = 0;
    std::optional<double> coverUp;
    std::optional<double> coverDown;
    bool seriesExhausted = false; // sized to the largest size, which does not carry Q: warned of on its own
};

// The code's checks of one segment against the design's limits, in column order.
QList<PipeWarning> segmentWarnings(const PipeSegmentInput& segment, const PipeCheckValues& values,
                                   const PipeDesign& design);

// Beyond a limit by more than the last digits a typed decimal carries, so a value typed at the limit is
// at it, not past it.
bool isAbove(double value, double limit);
bool isBelow(double value, double limit);

// The slope the two inverts give over the length, when all three are given.
std::optional<double> invertSlope(const PipeSegmentInput& segment);
