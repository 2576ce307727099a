/*
 * Runs short made-up calculations through BackgroundRun and checks what reaches the window's
 * thread: a result, a cancellation or a fault. Each test hands over a work function, which reports
 * through its CalculationProgress, and a callback for the result, then lets events run by waiting
 * or calls finishNow. Timing is made with sleeps, so the lengths of work and wait in a test belong
 * together. Values that both threads touch while work is running are atomic.
 */
#include "ui/common/backgroundrun.h"
#include "ui/common/mainthreadlookup.h"

#include "core/error.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>

namespace {
// Work of `steps` steps of `ms` each, giving `value`.
std::function<int(CalculationProgress&)> slowWork(int value, int steps, int ms) {
    // Captured by copy, because the returned function runs after the arguments of this call are
    // gone.
    return [=](CalculationProgress& progress) {
        progress.expect(steps);
        for (int i = 0; i < steps; ++i) {
            QThread::msleep(ms);
            progress.advance();
        }
        return value;
    };
}

// Answers from whichever thread asks, counting the questions and noting their threads.
class CountingLookup : public AutoCityLookup {
public:
    // The lookup's methods are const, so the counters are mutable; they are atomic because the
    // asking thread may not be the one that reads them.
    std::optional<AutoCityRow> autoCity(const QString&, const QString&) const override {
        ++questions;
        askedFrom = QThread::currentThread();
        return AutoCityRow{7, CalcType::Table};
    }
    std::optional<SubStormRow> subStorm(int autocityid, int repeatYear, int stormTime) const override {
        ++questions;
        askedFrom = QThread::currentThread();
        // A negative duration stands for a failing read. The question is counted before the throw,
        // so failed ones show up in the total.
        if (stormTime < 0)
            throw Error(QStringLiteral("数据库读取失败"));
        return SubStormRow{autocityid, double(repeatYear * 1000 + stormTime)};
    }
    mutable std::atomic<int> questions{0};
    mutable std::atomic<QThread*> askedFrom{nullptr};
};
} // namespace

// A window's calculation off its thread: results of older inputs dropped, cancel, the panel after a
// while, small work at once, faults named, the catalogue asked on the window's thread.
class TestBackgroundRun : public QObject {
    Q_OBJECT

private slots:
    void smallWorkRunsAtOnce();
    void aNewerRunDropsTheOlderResult();
    void cancelShowsNothingAndStops();
    void panelShowsProgressOnlyAfterAWhile();
    void faultIsNamed();
    void closingWhileRunningWaits();
    void lookupAsksOnTheWindowsThreadOnce();
};

void TestBackgroundRun::smallWorkRunsAtOnce() {
    QWidget window;
    BackgroundRun run(&window);
    // The work below is announced as 10, under this limit of 100, so start must run it and call
    // the callback before returning.
    run.setInlineLimit(100);
    int shown = 0;
    run.start<int>(
        QStringLiteral("小"), 10, [](CalculationProgress&) { return 5; }, [&](int& value) { shown = value; });
    QCOMPARE(shown, 5); // before any event is processed
    QVERIFY(!run.isRunning());
    QVERIFY(run.panel()->isHidden());
}

void TestBackgroundRun::aNewerRunDropsTheOlderResult() {
    QWidget window;
    BackgroundRun run(&window);
    QList<int> shown;
    QList<quint64> generations;
    // Notes the generation current at the moment of showing, to be compared with the newest run's
    // at the end.
    const auto show = [&](int& value) {
        shown << value;
        generations << run.generation();
    };
    // The first one ignores its token and finishes anyway: its result must still not be shown.
    run.start<int>(
        QStringLiteral("甲"), 1,
        [](CalculationProgress&) {
            QThread::msleep(100);
            return 1;
        },
        show);
    const quint64 first = run.generation();
    run.start<int>(
        QStringLiteral("乙"), 1,
        [](CalculationProgress&) {
            QThread::msleep(50);
            return 2;
        },
        show);
    QVERIFY(run.generation() > first);
    QVERIFY(run.finishNow(5000));
    QCOMPARE(shown, QList<int>{2});
    // The dropped work sleeps 100 ms, longer than its successor's 50 ms, so this leaves time for a
    // late result to turn up.
    QTest::qWait(100);
    QCOMPARE(shown, QList<int>{2});
    QCOMPARE(generations.front(), run.generation());
}

void TestBackgroundRun::cancelShowsNothingAndStops() {
    QWidget window;
    BackgroundRun run(&window);
    QSignalSpy cancelled(&run, &BackgroundRun::cancelled);
    std::atomic<int> stepsDone{0};
    bool shown = false;
    run.start<int>(
        QStringLiteral("长"), 1,
        [&](CalculationProgress& progress) {
            progress.expect(1000);
            // A thousand steps of 5 ms take at least 5 s, far longer than the waits below, so a
            // count under 1000 means the work was stopped and did not just finish.
            for (int i = 0; i < 1000; ++i) {
                QThread::msleep(5);
                progress.advance();
                // Counted after advance, which throws once the run is cancelled, so the
                // interrupted step is not included.
                ++stepsDone;
            }
            return 1;
        },
        [&](int&) { shown = true; });
    QTest::qWait(50);
    run.cancel();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!run.isRunning());
    QTest::qWait(100);
    const int stoppedAt = stepsDone;
    QVERIFY(stoppedAt < 1000);
    QTest::qWait(100);
    QCOMPARE(int(stepsDone), stoppedAt); // it stopped, and not only its result went
    QVERIFY(!shown);
}

void TestBackgroundRun::panelShowsProgressOnlyAfterAWhile() {
    QWidget window;
    BackgroundRun run(&window);
    auto* layoutHolder = run.panel();
    window.show();
    QSignalSpy panelShown(&run, &BackgroundRun::panelShown);
    // 100 steps of 10 ms last at least a second, which leaves the work unfinished while the panel
    // appears and its bar is read.
    run.start<int>(QStringLiteral("长"), 1, slowWork(3, 100, 10), [](int&) {});
    // Half the delay has passed, so the panel must still be hidden; the retrying check after it
    // waits for the panel to appear.
    QTest::qWait(BackgroundRun::ShowAfterMs / 2);
    QVERIFY(layoutHolder->isHidden());
    QTRY_VERIFY(layoutHolder->isVisible());
    QCOMPARE(panelShown.count(), 1);
    auto* bar = layoutHolder->findChild<QProgressBar*>("ProgressBarRun");
    QTRY_VERIFY(bar->value() > 0);
    QVERIFY(bar->value() < bar->maximum());
    // 取消 on the panel is what cancel() does.
    QSignalSpy cancelled(&run, &BackgroundRun::cancelled);
    QTest::mouseClick(layoutHolder->findChild<QPushButton*>("ButtonCancelRun"), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(layoutHolder->isHidden());
}

void TestBackgroundRun::faultIsNamed() {
    QWidget window;
    BackgroundRun run(&window);
    QSignalSpy failed(&run, &BackgroundRun::failed);
    bool shown = false;
    // The work's return type is written out because a lambda that only throws would be deduced as
    // returning void.
    run.start<int>(
        QStringLiteral("表"), 1, [](CalculationProgress&) -> int { throw Error(QStringLiteral("没有公式")); },
        [&](int&) { shown = true; });
    QVERIFY(run.finishNow(5000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.front().front().toString(), QStringLiteral("没有公式"));
    QVERIFY(!shown);
}

void TestBackgroundRun::closingWhileRunningWaits() {
    // Declared outside the block so that it outlives the window and the work that writes to it.
    std::atomic<bool> stopped{false};
    {
        QWidget window;
        auto* run = new BackgroundRun(&window);
        run->start<int>(
            QStringLiteral("长"), 1,
            [&](CalculationProgress& progress) {
                // The loop has no end of its own: only the exception from advance leaves it. It is
                // noted and thrown on, so that the run still learns of the cancellation.
                try {
                    for (;;) {
                        QThread::msleep(2);
                        progress.advance();
                    }
                } catch (const CalculationCancelled&) {
                    stopped = true;
                    throw;
                }
                return 0;
            },
            [](int&) { QFAIL("no result after the window closed"); });
        QTest::qWait(20);
    }
    // Leaving the block destroyed the window; the flag must already be set here, which shows that
    // destruction waited for the work to end.
    QVERIFY(stopped);
}

void TestBackgroundRun::lookupAsksOnTheWindowsThreadOnce() {
    QWidget window;
    BackgroundRun run(&window);
    CountingLookup database;
    QList<double> storms;
    QString fault;
    run.start<QList<double>>(
        QStringLiteral("查表"), 1,
        [&database, context = &run](CalculationProgress& progress) {
            const MainThreadLookup lookup(&database, context, progress);
            QList<double> found;
            // Three rounds ask the same two questions, so six answers should cost the database
            // only two calls; the failing question below makes the third.
            for (int i = 0; i < 3; ++i) {
                found << double(lookup.autoCity("省", "市")->autocityid);
                found << lookup.subStorm(7, 2, 60)->storm;
            }
            try {
                lookup.subStorm(7, 2, -1);
            } catch (const Error&) {
                // The marker shows that a fault raised while answering reached the work as an
                // Error it can catch.
                found << -1;
            }
            return found;
        },
        [&](QList<double>& found) { storms = found; });
    // Waits while processing events, since this thread has to be free to answer the questions the
    // work sends it.
    QTRY_VERIFY(!run.isRunning());
    // 2060 comes from CountingLookup: 2 years × 1000 + 60 minutes.
    QCOMPARE(storms, (QList<double>{7, 2060, 7, 2060, 7, 2060, -1}));
    QCOMPARE(int(database.questions), 3); // each question once; the failing one too
    QCOMPARE(database.askedFrom.load(), QThread::currentThread());
}

// Supplies the application object that widgets and the event loop need, then runs the private
// slots in the order they are declared.
QTEST_MAIN(TestBackgroundRun)
#include "tst_backgroundrun.moc"
