#pragma once

#include "calc/progress.h"

#include "calc/intensitysource.h"
#include "calc/pipes/pipeinputs.h"
#include "calc/pipes/pipewarnings.h"

#include <QList>
#include <QStringList>

// One segment computed: its catchment, its time and intensity, its flow and the full pipe that carries it.
struct PipeSegmentResult {
    int input = -1; // index into the inputs
    QStringList upstreamIds;
    double ownAreaHa = 0;
    double ownPsi = 0;
    double areaHa = 0; // accumulated F
    double psi = 0;    // accumulated ψ, area-weighted
    double tMin = 0;   // duration at the inlet: t1 + the largest upstream sum of flow times (4.1.11)
    double q = 0;      // L/(s·ha)
    double flowLs = 0; // Q = K·ψ·q·F
    double diameterMm = 0;
    bool autoSized = false;
    double slope = 0;
    double velocity = 0;   // full flow, m/s (5.2.2)
    double capacityLs = 0; // full flow (5.2.1, 5.2.4)
    double t2Min = 0;      // L/(60·v)
    double fullness = 0;   // Q/Qfull
    std::optional<double> coverUp;
    std::optional<double> coverDown;
    QString formulaTitle;
    bool outsideCondition = false; // a formula chosen by hand used outside its own condition
    QList<PipeWarning> warnings;

    // The profile: given, or carried down from the heads (pipeelevations.h). Empty where nothing gives them.
    std::optional<double> groundUp;
    std::optional<double> groundDown;
    std::optional<double> invertUp;
    std::optional<double> invertDown;
    std::optional<double> depthUp; // ground − invert
    std::optional<double> depthDown;
    double fallM = 0;            // I·L
    std::optional<double> dropM; // 跌水 at the upstream manhole, where the cover asks for one
    double depthRatio = 1;       // h/D at the design Q, for 水面平接
    // K·ψ·q·F before the largest upstream Q is carried (flowLs is the Q used).
    double formulaFlowLs = 0;
    bool carriedUpstream = false;
};

struct PipeWorksheet {
    QList<PipeSegmentResult> segments; // upstream first
    QList<int> mainPath; // positions in `segments`, from the head of the longest time to the outlet
};

// The rational method segment by segment. Throws Error naming the segment and the fault: the network's
// faults, a missing or bad number, a series that cannot be used, or a duration without intensity. Counts a
// step of `progress` per segment and stops when it is cancelled.
PipeWorksheet computePipeWorksheet(const QList<PipeSegmentInput>& segments, const PipeDesign& design,
                                   const IntensitySource& intensity, CalculationProgress* progress = nullptr);

// Throws Error when P, K, m or the series are not usable.
void checkPipeDesign(const PipeDesign& design);
