#pragma once

#include "calc/intensitysource.h"

#include <QStringList>
#include <vector>

// The depth-duration curve H(D) = i(D)·D (mm) of a selection at one return period, every value through the
// calculation run, so a storm holds exactly the q the main window reports for the same P and t.
class DepthCurve {
public:
    DepthCurve(const IntensitySource& source, double P);

    // The shortest duration a run is asked for; below it H(D) is H(0.0001)·D/0.0001.
    static constexpr double ShortestDuration = 1e-4;

    // Room for this many points without growing the table.
    void reserve(std::size_t points);
    // H(D) in mm; H(0) = 0. Throws Error naming P, D and the run's reason when the run gives no q.
    double at(double D) const;
    // Durations at which a formula chosen by hand was used outside its own condition, e.g. "t=200".
    QStringList outsideCondition() const;
    // The formula titles the run used, in first-use order (several for automatic cities).
    QStringList formulaTitles() const { return m_titles; }
    // The title of the formula the run used at D, once H(D) is known.
    QString titleAt(double D) const;

private:
    struct Depth {
        double D = 0; // 0: a free slot (D ≤ 0 is never kept)
        double depth = 0;
        int title = -1; // in m_titles, −1 for none
    };
    const Depth* find(double D) const;
    void keep(const Depth& depth) const;

    const IntensitySource& m_source;
    double m_P;
    // Every point keeps only numbers, in an open-addressed table (a storm asks for thousands, each once or
    // twice); the texts are written when asked for.
    mutable std::vector<Depth> m_depths;
    mutable std::size_t m_kept = 0;
    mutable std::vector<double> m_outside;
    mutable QStringList m_titles;
};
