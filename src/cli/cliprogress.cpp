/*
 * Keeps one progress line on a stream, rewritten in place after a carriage return. A phase is
 * repainted by a ticker thread and a counted step by its caller, both through show with m_mutex
 * held. The ticker outlives its phase: an empty m_phase silences it during steps, until clear or
 * the destructor joins it. Starting and joining touch m_ticker without the mutex, so phase and
 * clear belong on one thread.
 */
#include "cli/cliprogress.h"

#include <cstdio>

namespace {
constexpr qint64 IntervalMs = 100; // the line is rewritten at most ten times a second

// Code units from U+2E80 up, where the CJK blocks begin, count as two columns: 计算 1 is 2 + 2 + 1 +
// 1 = 6.
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}
} // namespace

CliProgress::CliProgress(bool shown, std::FILE* stream, qint64 quietMs)
    : m_shown(shown), m_stream(stream), m_quietMs(quietMs) {
    m_started.start();
}

CliProgress::~CliProgress() {
    stopTicking();
}

void CliProgress::show(const QString& line) {
    if (line == m_line)
        return;
    // Spaces cover the rest of a longer earlier line: 9 columns after 12 get 3 spaces.
    const QString padded = line + QString(qMax(0, m_width - displayWidth(line)), u' ');
    std::fprintf(m_stream, "\r%s", padded.toUtf8().constData());
    std::fflush(m_stream);
    m_width = displayWidth(line);
    m_line = line;
    m_lastShownMs = m_started.elapsed();
}

void CliProgress::phase(const QString& what) {
    if (!m_shown)
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_phase = what;
        m_phaseStartedMs = m_started.elapsed();
        if (m_phaseStartedMs >= m_quietMs)
            show(what + QStringLiteral("…"));
    }
    if (!m_ticker.joinable())
        m_ticker = std::thread([this] { tick(); });
}

// "计算设计暴雨… 3 秒", once a second while the phase lasts.
void CliProgress::tick() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Waiting gives up the mutex, which lets phase and step in.
        m_wake.wait_for(lock, std::chrono::milliseconds(IntervalMs));
        const qint64 now = m_started.elapsed();
        if (m_stopping || m_phase.isEmpty() || now < m_quietMs)
            continue;
        const qint64 seconds = (now - m_phaseStartedMs) / 1000;
        show(seconds < 1 ? m_phase + QStringLiteral("…")
                         : QStringLiteral("%1… %2 秒").arg(m_phase).arg(seconds));
    }
}

void CliProgress::stopTicking() {
    if (!m_ticker.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The mutex is free by now; the ticker needs it to wake and see m_stopping.
    m_ticker.join();
    // Lets a later phase start a new ticker.
    m_stopping = false;
}

void CliProgress::step(const QString& what, qsizetype done, qsizetype total) {
    if (!m_shown)
        return;
    const std::lock_guard lock(m_mutex);
    m_phase.clear();
    const qint64 now = m_started.elapsed();
    // The last step skips the interval test, though not the quiet time, so the final count is
    // shown.
    if (now < m_quietMs || (m_lastShownMs >= 0 && now - m_lastShownMs < IntervalMs && done < total))
        return;
    show(QStringLiteral("%1 %2/%3").arg(what).arg(done).arg(total));
}

OutputProgress CliProgress::reporter(const QString& what) {
    if (!m_shown)
        return {};
    // Holds this, so it must not be called after the CliProgress is gone.
    return [this, what](qsizetype done, qsizetype total) { step(what, done, total); };
}

void CliProgress::clear() {
    stopTicking();
    const std::lock_guard lock(m_mutex);
    m_phase.clear();
    if (m_width == 0)
        return;
    std::fprintf(m_stream, "\r%s\r", QString(m_width, u' ').toUtf8().constData());
    std::fflush(m_stream);
    m_width = 0;
    m_line.clear();
}
