#pragma once

#include "calc/sponge/spongeoutput.h"

#include <optional>

// What a sponge check is asked, as the window's fields and pluvane-calc sponge's options give it.
struct SpongeInputs {
    QString seriesName;
    std::optional<DailySeries> series;
    // The series' curve when the caller has computed it already (the window does, off its thread, as the
    // series is read); else it is computed here. Either way by controlCurve.
    std::optional<ControlCurve> curve;
    std::optional<double> ratePercent; // the plan's target rate: its design rainfall from the series
    std::optional<double> depthMm;     // a depth: its rate from the series, or H of the 容积法 without one
    Between between = Between::Linear;
    QString referenceCity; // empty: no reference asked for
    std::vector<SpongeSurface> surfaces;
    std::vector<SpongeFacility> facilities;
};

// The check with one set of rules for the window and the CLI: a rate needs a series; with surfaces, H is the
// design rainfall of the rate, else the depth given, never both. Throws Error naming what is missing or out
// of range.
SpongeRun runSponge(const SpongeInputs& inputs);
