#pragma once

#include "calc/intensitysource.h"
#include "calc/progress.h"
#include "calc/storms/stormchecks.h"

#include <QList>
#include <QStringList>
#include <vector>

// What the user asks for: return periods (a), storm length T and time step Δt (min), peak ratio r.
struct StormSettings {
    QList<double> returnPeriods{2};
    double T = 120;
    double dt = 5;
    double r = 0.4; // the user's choice; 0.4 is only the starting value
    StormMethod method = StormMethod::Chicago;
};

// Largest number of blocks of one storm (a 1440-minute storm at 1 minute has 1440).
inline constexpr int MaximumStormBlocks = 10000;

// One series of a storm: block depths for one return period, with its self-checks.
struct StormSeries {
    double P = 0;
    std::vector<double> depths; // mm per block
    double totalDepth = 0;      // H(T), mm
    int peakBlock = 0;          // the block holding r·T
    QList<StormCheck> checks;
    QStringList formulaTitles;    // the formulas the run used
    QStringList outsideCondition; // durations where a hand-chosen formula was used outside its condition
    QStringList notes;            // why a check failed, where the depth curve tells

    double intensity(int block, double dt) const { return depths[std::size_t(block)] / dt * 60; } // mm/h
    bool passed() const;
};

struct DesignStorm {
    QString label; // the selection's label
    StormSettings settings;
    BlockGrid grid;
    QList<StormSeries> series;
    IntensityConversion conversion = IntensityConversion(); // how the run's q became the depths

    double cumulative(int series, int block) const; // mm at the end of the block
};

// Why the settings cannot make a storm, or empty when they can.
QString stormSettingsFault(const StormSettings& settings);

// The storm of a selection, one series per return period. Throws Error with the settings' fault or the run's
// reason for a missing q (naming P and t). Counts a step of `progress` per block of each series and stops
// when it is cancelled.
DesignStorm buildDesignStorm(const IntensitySource& source, const StormSettings& settings,
                             CalculationProgress* progress = nullptr);

QString methodName(StormMethod method);
