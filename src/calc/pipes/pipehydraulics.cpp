/*
 * Computes the full-flow velocity and capacity of a circular pipe and the travel time; slope must
 * not be negative, n and velocity not zero.
 */
#include "calc/pipes/pipehydraulics.h"

#include <cmath>

FullFlow fullFlow(double diameterMm, double slope, double n) {
    const double d = diameterMm / 1000.0;
    const double area = M_PI * d * d / 4.0;
    const double radius = d / 4.0;
    FullFlow flow;
    flow.velocity = std::pow(radius, 2.0 / 3.0) * std::sqrt(slope) / n;
    flow.capacityLs = area * flow.velocity * 1000.0; // m³/s → L/s
    return flow;
}

double flowTimeMin(double lengthM, double velocity) {
    return lengthM / (60.0 * velocity);
}
