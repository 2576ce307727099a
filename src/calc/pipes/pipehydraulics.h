#pragma once

// A circular pipe flowing full: R = D/4 (geometry), v = (1/n)·R^(2/3)·I^(1/2) (5.2.2), Q = A·v (5.2.1).
struct FullFlow {
    double velocity = 0;   // m/s
    double capacityLs = 0; // L/s
};

FullFlow fullFlow(double diameterMm, double slope, double n);

// Flow time through the segment at full-flow velocity, t2 = L/(60·v) in minutes.
double flowTimeMin(double lengthM, double velocity);
