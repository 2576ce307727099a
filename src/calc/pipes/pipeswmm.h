#pragma once

#include "calc/export/swmminp.h"
#include "calc/pipes/pipeoutput.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The SWMM settings the worksheet does not hold: how the catchments shed rain and how SWMM routes it. Every
// value is the user's choice; the starting values below are the program's, not the code's nor SWMM's, and
// the file's [TITLE] says which were used. Nothing is derived from ψ.
struct PipeSwmmSettings {
    SwmmRouting routing = SwmmRouting::DynamicWave;
    double routingStepS = 5;
    double afterRainMin = 60; // simulated after the rain ends
    bool fixedOutfall = false;
    double outfallStage = 0; // m, the FIXED level

    double imperviousPercent = 50;
    double flowLengthM = 30; // overland flow length; width = area / length
    double slopePercent = 0.5;
    double nImpervious = 0.013;
    double nPervious = 0.15;
    double storageImperviousMm = 2;
    double storagePerviousMm = 5;
    double zeroImperviousPercent = 25;

    SwmmInfiltrationMethod infiltration = SwmmInfiltrationMethod::Horton;
    // max rate, min rate (mm/h), decay (1/h), drying time (d), max volume (mm; 0: none)
    std::array<double, 5> horton{75, 12, 4, 7, 0};
    // suction head (mm), saturated conductivity (mm/h), initial deficit (fraction)
    std::array<double, 3> greenAmpt{100, 10, 0.25};
};

// The runoff (wet and dry) step for rain of this interval: the longest whole-second step of at most a minute
// that divides it, so every rain interval starts on a step; at Δt itself a 5-minute storm left 0.7 % of the
// runoff balance open, at 1 minute 0.05 %.
double pipeSwmmWetStepMin(double intervalMin);

// Why the settings cannot make a model, naming the setting and its range, or empty.
QString pipeSwmmSettingsFault(const PipeSwmmSettings& settings, double rainIntervalMin);

// The settings in words, one line each, as [TITLE] and the export dialog state them.
QStringList pipeSwmmSettingsLines(const PipeSwmmSettings& settings);

// The segments' SWMM names: each id made SWMM-safe (letters, digits, "_", "-", "."; others become "_"; at
// most 22 characters, leaving room for the nodes' "J_"/"O_"), unique regardless of case as SWMM compares
// them; ids that are safe already keep their names. In input order.
QStringList pipeSwmmNames(const QList<PipeSegmentInput>& inputs);

// The computed worksheet as a SWMM model: per segment a conduit (its diameter, length, n, the inverts as
// offsets), a junction at its upstream manhole (the lowest invert there, depth to the ground), an outfall
// below each outlet, and a subcatchment of its own area draining to that junction; the rain as given (one
// series, the storms engine's). Throws Error naming the segment where SWMM would refuse the model or warn:
// no elevations, zero or adverse fall, a crown above the ground, a settings fault.
SwmmModel pipeSwmmModel(const PipeSheetView& view, const PipeSwmmSettings& settings,
                        const SwmmRainfall& rainfall, const QString& programVersion,
                        const QString& project = {});

// The model's text, and the file written whole or not at all.
QString pipeSwmmText(const PipeSheetView& view, const PipeSwmmSettings& settings,
                     const SwmmRainfall& rainfall, const QString& programVersion,
                     const QString& project = {});
void writePipeSwmm(const QString& path, const PipeSheetView& view, const PipeSwmmSettings& settings,
                   const SwmmRainfall& rainfall, const QString& programVersion, const QString& project = {});
