#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

// Thrown out of an engine's loop once its run has been cancelled; whatever it had computed is dropped.
struct CalculationCancelled {};

// Shared by a calculation on a worker thread and the window waiting for it: the engine counts its steps
// and stops at the next one once cancelled; the window reads how far it is. Engines take it by pointer,
// null when nobody watches, so that they stay free of threads and widgets.
class CalculationProgress {
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // Adds to the steps expected; the parts of a run add theirs as they learn them.
    void expect(std::int64_t steps) { m_total.fetch_add(steps, std::memory_order_relaxed); }
    // Steps done; throws CalculationCancelled once cancelled.
    void advance(std::int64_t steps = 1) {
        m_done.fetch_add(steps, std::memory_order_relaxed);
        if (m_pauseMicroseconds > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(m_pauseMicroseconds));
        check();
    }
    // Tests only: a pause at every advance, so that a run is long however fast the engine; set before the
    // run starts.
    void setPauseForTests(int microseconds) { m_pauseMicroseconds = microseconds; }
    void check() const {
        if (cancelled())
            throw CalculationCancelled{};
    }

    // Done over expected, within 0..1; negative while nothing is expected.
    double fraction() const {
        const std::int64_t total = m_total.load(std::memory_order_relaxed);
        if (total <= 0)
            return -1;
        const double done = double(m_done.load(std::memory_order_relaxed)) / double(total);
        return done < 0 ? 0 : done > 1 ? 1 : done;
    }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::int64_t> m_total{0};
    std::atomic<std::int64_t> m_done{0};
    int m_pauseMicroseconds = 0;
};

// The forms engines use, doing nothing without a watcher.
inline void expectSteps(CalculationProgress* progress, std::int64_t steps) {
    if (progress)
        progress->expect(steps);
}
inline void advanceStep(CalculationProgress* progress, std::int64_t steps = 1) {
    if (progress)
        progress->advance(steps);
}
