#pragma once

#include "core/deviceoutput.h"

#include <QElapsedTimer>
#include <QString>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// One line of progress on stderr for a long run ("写出管段 12000/50000"), rewritten in place and erased
// before the command's own messages. Shown only when stderr is a terminal and the run has taken longer
// than half a second; otherwise nothing is written. A phase without a count ("计算设计暴雨…") counts its
// seconds from a thread of its own, so a calculation that reports nothing still shows that it runs.
class CliProgress {
public:
    // quietMs: a run shorter than this shows nothing.
    explicit CliProgress(bool shown, std::FILE* stream = stderr, qint64 quietMs = 500);
    ~CliProgress();
    CliProgress(const CliProgress&) = delete;
    CliProgress& operator=(const CliProgress&) = delete;

    // What is being done now, without a count ("计算管网").
    void phase(const QString& what);
    void step(const QString& what, qsizetype done, qsizetype total);
    // A reporter for an output's writer: "写出管段 n/N".
    OutputProgress reporter(const QString& what);
    // Ends the phase and erases the line.
    void clear();

private:
    void show(const QString& line); // with m_mutex held
    void tick();
    void stopTicking();

    bool m_shown;
    std::FILE* m_stream;
    qint64 m_quietMs;
    QElapsedTimer m_started;
    qint64 m_lastShownMs = -1;
    int m_width = 0; // of the line on the terminal, to erase it
    QString m_line;  // as last shown

    std::mutex m_mutex; // the line and the phase, shared with the ticking thread
    std::condition_variable m_wake;
    std::thread m_ticker;
    bool m_stopping = false;
    QString m_phase; // while one runs
    qint64 m_phaseStartedMs = 0;
};
