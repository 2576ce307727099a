#pragma once

#include "calc/progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// A window's calculation off its thread: the inputs are copied into the work, the work runs on a worker with
// a progress token, and its result comes back to the window's thread only if no newer run was started in
// between (each run has its generation; a result of an older one is dropped, so a table never shows two
// inputs at once). Starting a run cancels the one still running. Its panel (a progress bar and 取消) shows
// once a run has taken longer than ShowAfterMs; small runs, below the inline limit, run at once on the
// window's thread and never show it.
class BackgroundRun : public QObject {
    Q_OBJECT

public:
    static constexpr int ShowAfterMs = 200;

    explicit BackgroundRun(QWidget* window);
    ~BackgroundRun() override;

    // The progress bar, what is computed and 取消, for the window's layout; hidden while idle.
    QWidget* panel() const { return m_panel; }
    // Work of fewer steps than this (as the window estimates it) runs on the caller's thread.
    void setInlineLimit(std::int64_t steps) { m_inlineLimit = steps; }
    // What the panel says while a run is under way, %1 the run's `what`; by default that it computes and that
    // the result on show is still the last one.
    void setPanelText(const QString& pattern) { m_panelText = pattern; }
    // Tests only: every run from now on pauses at each of its engine's advances (see CalculationProgress).
    void setStepPauseForTests(int microseconds) { m_stepPause = microseconds; }

    // Runs `work` on a copy of its inputs (captured by value) and hands its result to `done` on this
    // object's thread, unless a later run or cancel() came first. `what` names the work on the panel.
    template <typename Result>
    void start(const QString& what, std::int64_t steps, std::function<Result(CalculationProgress&)> work,
               std::function<void(Result&)> done) {
        startErased(what, steps,
                    [work = std::move(work), done = std::move(done)](CalculationProgress& progress) {
                        auto result = std::make_shared<Result>(work(progress));
                        return Delivery([done, result] { done(*result); });
                    });
    }

    // Stops the run under way; its result will not be delivered.
    void cancel();
    bool isRunning() const { return m_running; }
    // Increases with every start() and cancel().
    quint64 generation() const { return m_generation; }
    // Waits for the run under way and delivers its result now; false when it took longer than `ms`.
    bool finishNow(int ms = -1);

signals:
    void cancelled();                    // by 取消 or cancel()
    void finished();                     // a result was delivered
    void failed(const QString& message); // the work threw: its message, the result is dropped
    void panelShown();                   // the run took longer than ShowAfterMs

private:
    using Delivery = std::function<void()>;
    using ErasedWork = std::function<Delivery(CalculationProgress&)>;

    void startErased(const QString& what, std::int64_t steps, ErasedWork work);
    void arrive(quint64 generation, Delivery delivery, const QString& fault);
    void refreshPanel();
    void stopPanel();

    QWidget* m_panel;
    QLabel* m_what;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QThreadPool m_pool;
    std::shared_ptr<CalculationProgress> m_progress;
    std::int64_t m_inlineLimit = 0;
    int m_stepPause = 0;
    QString m_panelText = QStringLiteral("正在计算%1…（完成前显示的仍是上次的结果）");
    quint64 m_generation = 0;
    bool m_running = false;
};
