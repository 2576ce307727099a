#pragma once

#include "calc/intensitysource.h"
#include "calc/pipes/designperiod.h"
#include "calc/pipes/pipeworksheet.h"

#include <QList>
#include <QStringList>
#include <optional>

// The checks after sizing, each the user's choice: the city class and area type for the P guidance
// (Table 4.1.3), the 内涝 P and the ψ raise (4.1.4, 4.1.8-3), the ψ before redevelopment (4.1.6).
struct PipeCheckDesign {
    std::optional<CityClass> city;
    std::optional<AreaType> area;
    std::optional<double> floodP;
    std::optional<double> psiRaisePercent;
    std::optional<double> psiBefore; // for every segment without its own psi_before
};

// One sized segment at the 内涝 P and before and after redevelopment; positions as in the sheet.
struct PipeCheckSegment {
    double floodPsi = 0; // accumulated, from the raised own coefficients, each at most 1
    double floodQ = 0;   // L/(s·ha) at the 内涝 P and the sized pipe's t
    double floodFlowLs = 0;
    double floodRatio = 0; // Q/Qfull of the sized pipe
    bool overFull = false; // must carry more than its full capacity
    double psiBefore = 0;  // accumulated
    double beforeLs = 0;   // at the pipe P
    double afterLs = 0;
    bool fails = false; // after > before; equality passes
    double floodBeforeLs = 0;
    double floodAfterLs = 0;
    bool floodFails = false;
};

struct PipeChecks {
    PipeCheckDesign design;
    bool hasFlood = false;
    bool hasRedevelopment = false;
    QList<PipeCheckSegment> segments;
    QStringList notes;    // report lines, each with its edition and clause
    QStringList warnings; // "管段 3：…（GB 50014-2021 第4.1.6条，强制性条文）"
};

// Throws Error when a value the user gave cannot be used.
void checkPipeCheckDesign(const PipeCheckDesign& design);
// Whether anything is asked for: a city class, a 内涝 P or a ψ before anywhere.
bool wantsPipeChecks(const PipeCheckDesign& design, const QList<PipeSegmentInput>& inputs);

// The checks of a sized sheet. Throws Error naming the segment of a missing ψ before or a missing q.
PipeChecks computePipeChecks(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                             const PipeDesign& design, const PipeCheckDesign& checks,
                             const IntensitySource& intensity);
