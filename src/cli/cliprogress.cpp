#include "cli/cliprogress.h"

#include <cstdio>

namespace {
constexpr qint64 IntervalMs = 100; // the line is rewritten at most ten times a second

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

void CliProgress::show(const QString& line) {
    const QString padded = line + QString(qMax(0, m_width - displayWidth(line)), u' ');
    std::fprintf(m_stream, "\r%s", padded.toUtf8().constData());
    std::fflush(m_stream);
    m_width = displayWidth(line);
    m_lastShownMs = m_started.elapsed();
}

void CliProgress::phase(const QString& what) {
    if (m_shown && m_started.elapsed() >= m_quietMs)
        show(what + QStringLiteral("…"));
}

void CliProgress::step(const QString& what, qsizetype done, qsizetype total) {
    if (!m_shown)
        return;
    const qint64 now = m_started.elapsed();
    if (now < m_quietMs || (m_lastShownMs >= 0 && now - m_lastShownMs < IntervalMs && done < total))
        return;
    show(QStringLiteral("%1 %2/%3").arg(what).arg(done).arg(total));
}

OutputProgress CliProgress::reporter(const QString& what) {
    if (!m_shown)
        return {};
    return [this, what](qsizetype done, qsizetype total) { step(what, done, total); };
}

void CliProgress::clear() {
    if (m_width == 0)
        return;
    std::fprintf(m_stream, "\r%s\r", QString(m_width, u' ').toUtf8().constData());
    std::fflush(m_stream);
    m_width = 0;
}
