#pragma once

#include "calc/pipes/pipeinputs.h"

#include <QList>
#include <optional>

// The largest diameter flowing in and the slope of its segment, for the rule that sizes never shrink
// downstream except where the slope steepens (5.2.11).
struct UpstreamPipe {
    double diameterMm = 0;
    double slope = 0;
};

// The smallest diameter sizing may give a segment: the upstream one, or up to 2 grades of the series less
// where the slope steepens (5.2.11), and never below the minimum diameter (5.2.10).
double smallestAllowedMm(const QList<double>& seriesMm, const std::optional<UpstreamPipe>& upstream,
                         double slope, double minDiameterMm);

// The smallest size of the series, not below `floorMm`, whose full capacity carries the flow; the largest
// such size when none does. Empty when the series has no size at or above the floor.
template <typename Capacity>
std::optional<double> chooseSize(const QList<double>& seriesMm, double floorMm, double flowLs,
                                 Capacity capacity);

// Whether a diameter given by hand keeps the rule above.
bool reductionAllowed(const QList<double>& seriesMm, const UpstreamPipe& upstream, double diameterMm,
                      double slope, double minDiameterMm);

bool isAtLeast(double value, double limit);

template <typename Capacity>
std::optional<double> chooseSize(const QList<double>& seriesMm, double floorMm, double flowLs,
                                 Capacity capacity) {
    std::optional<double> largest;
    for (double size : seriesMm) {
        if (!isAtLeast(size, floorMm))
            continue;
        if (isAtLeast(capacity(size), flowLs))
            return size;
        largest = size;
    }
    return largest;
}
