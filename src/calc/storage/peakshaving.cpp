#include "calc/storage/peakshaving.h"

#include <algorithm>
#include <cmath>

namespace {
// Volumes are summed in L/s·min while computing; 1 L/s·min = 0.06 m³.
constexpr double M3PerLsMin = 60.0 / 1000.0;

class Tank {
public:
    explicit Tank(double limit) : m_limit(limit) {}

    // One linear piece of inflow from (a, qa) to (b, qb) lying on one side of the limit.
    void flow(double a, double qa, double b, double qb) {
        const double length = b - a;
        if (length <= 0)
            return;
        const double mean = (qa + qb) / 2;
        if (mean >= m_limit) {
            const double excess = (mean - m_limit) * length;
            m_volume += excess;
            m_stored += excess;
            add(b, m_limit);
            return;
        }
        if (m_stored <= 0) {
            add(b, qb);
            return;
        }
        const double deficit = (m_limit - mean) * length;
        if (deficit < m_stored) {
            m_stored -= deficit;
            add(b, m_limit);
            return;
        }
        // Runs dry inside the piece: (L − qa)·τ − s·τ²/2 = S, the smaller root, written without cancellation.
        const double s = (qb - qa) / length;
        const double d0 = m_limit - qa;
        const double root = std::sqrt(std::max(0.0, d0 * d0 - 2 * s * m_stored));
        const double tau = std::clamp(2 * m_stored / (d0 + root), 0.0, length);
        m_stored = 0;
        const double at = a + tau;
        const double qAt = qa + s * tau;
        add(at, m_limit);
        // The outflow drops from L to the inflow there.
        add(at, qAt);
        add(b, qb);
    }

    // After the last inflow: the rest drains at the limit.
    void drain(double from) {
        if (m_stored <= 0)
            return;
        const double end = from + m_stored / m_limit;
        m_stored = 0;
        add(end, m_limit);
        add(end, 0);
    }

    void start(double t, double q) {
        m_outflow.push_back({t, std::min(q, m_limit)});
        m_storedCurve.push_back({t, 0});
    }

    PeakShaving result() const {
        PeakShaving shaving;
        shaving.outflow = m_outflow;
        shaving.stored = m_storedCurve;
        shaving.volumeM3 = m_volume * M3PerLsMin;
        std::size_t fullest = 0;
        for (std::size_t i = 0; i < m_storedCurve.size(); ++i) {
            if (m_storedCurve[i].value > shaving.maxStoredM3) {
                shaving.maxStoredM3 = m_storedCurve[i].value;
                shaving.fullestMin = m_storedCurve[i].t;
                fullest = i;
            }
        }
        // The tank is dry again at the first point after its fullest that holds nothing.
        for (std::size_t i = fullest; shaving.maxStoredM3 > 0 && i < m_storedCurve.size(); ++i) {
            if (m_storedCurve[i].value == 0) {
                shaving.emptyAtMin = m_storedCurve[i].t;
                break;
            }
        }
        for (const HydroPoint& point : m_outflow)
            shaving.peakOutflowLs = std::max(shaving.peakOutflowLs, point.value);
        shaving.outflowVolumeM3 = hydrographVolumeM3(m_outflow);
        return shaving;
    }

private:
    void add(double t, double q) {
        m_outflow.push_back({t, q});
        m_storedCurve.push_back({t, std::max(0.0, m_stored) * M3PerLsMin});
    }

    double m_limit;
    double m_stored = 0; // L/s·min
    double m_volume = 0; // L/s·min
    std::vector<HydroPoint> m_outflow;
    std::vector<HydroPoint> m_storedCurve;
};
} // namespace

PeakShaving shavePeak(const std::vector<HydroPoint>& inflow, double limitLs) {
    Tank tank(limitLs);
    tank.start(inflow.front().t, inflow.front().value);
    for (std::size_t i = 1; i < inflow.size(); ++i) {
        const HydroPoint& p = inflow[i - 1];
        const HydroPoint& q = inflow[i];
        const bool crosses = (p.value - limitLs) * (q.value - limitLs) < 0;
        if (crosses) {
            const double at = p.t + (limitLs - p.value) / (q.value - p.value) * (q.t - p.t);
            tank.flow(p.t, p.value, at, limitLs);
            tank.flow(at, limitLs, q.t, q.value);
        } else {
            tank.flow(p.t, p.value, q.t, q.value);
        }
    }
    tank.drain(inflow.back().t);
    PeakShaving shaving = tank.result();
    for (const HydroPoint& point : inflow) {
        if (point.value > shaving.peakInflowLs) {
            shaving.peakInflowLs = point.value;
            shaving.peakInflowMin = point.t;
        }
    }
    return shaving;
}
