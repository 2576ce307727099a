#pragma once

#include "calc/intensitysource.h"

#include <QStringList>
#include <unordered_map>
#include <vector>

// The depth-duration curve H(D) = i(D)·D (mm) of a selection at one return period, every value through the
// calculation run, so a storm holds exactly the q the main window reports for the same P and t.
class DepthCurve {
public:
    DepthCurve(const IntensitySource& source, double P);

    // The shortest duration a run is asked for; below it H(D) is H(0.0001)·D/0.0001.
    static constexpr double ShortestDuration = 1e-4;

    // H(D) in mm; H(0) = 0. Throws Error naming P, D and the run's reason when the run gives no q.
    double at(double D) const;
    // Durations at which a formula chosen by hand was used outside its own condition, e.g. "t=200".
    QStringList outsideCondition() const;
    // The formula titles the run used, in first-use order (several for automatic cities).
    QStringList formulaTitles() const { return m_titles; }
    // The title of the formula the run used at D, once H(D) is known.
    QString titleAt(double D) const;

private:
    // The bits of D, mixed: std::hash<double> hashes the bytes one by one.
    struct DurationHash {
        std::size_t operator()(double D) const;
    };
    struct Depth {
        double depth;
        int title; // in m_titles, −1 for none
    };
    const IntensitySource& m_source;
    double m_P;
    // Every point keeps only numbers; the texts are written when asked for.
    mutable std::unordered_map<double, Depth, DurationHash> m_depths;
    mutable std::vector<double> m_outside;
    mutable QStringList m_titles;
};
