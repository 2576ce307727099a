#include "ui/common/backgroundrun.h"

#include "core/error.h"
#include "core/memoryfault.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace {
constexpr int PollMs = 50;
constexpr int BarSteps = 1000;

// The message a failed work leaves; the work's own for an Error.
QString faultOf(std::exception_ptr fault, const QString& what) {
    try {
        std::rethrow_exception(fault);
    } catch (const Error& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return outOfMemoryText(what);
    } catch (const std::exception& error) {
        return QStringLiteral("%1未完成：%2").arg(what, QString::fromUtf8(error.what()));
    } catch (...) {
        return QStringLiteral("%1未完成：未知错误").arg(what);
    }
}
} // namespace

BackgroundRun::BackgroundRun(QWidget* window)
    : QObject(window), m_panel(new QWidget(window)), m_what(new QLabel(m_panel)),
      m_bar(new QProgressBar(m_panel)), m_cancel(new QPushButton(QStringLiteral("取消"), m_panel)) {
    m_panel->setObjectName(QStringLiteral("PanelProgress"));
    m_bar->setObjectName(QStringLiteral("ProgressBarRun"));
    m_cancel->setObjectName(QStringLiteral("ButtonCancelRun"));
    m_what->setObjectName(QStringLiteral("LabelRun"));
    m_bar->setRange(0, BarSteps);
    auto* row = new QHBoxLayout(m_panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_what);
    row->addWidget(m_bar, 1);
    row->addWidget(m_cancel);
    // Its place is kept while hidden: the panel appearing mid-edit does not push the window's table down.
    QSizePolicy policy = m_panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_panel->setSizePolicy(policy);
    m_panel->hide();
    // One run at a time: a cancelled one stops at its next step, the new one waits for that.
    m_pool.setMaxThreadCount(1);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &BackgroundRun::refreshPanel);
    connect(m_cancel, &QPushButton::clicked, this, &BackgroundRun::cancel);
}

BackgroundRun::~BackgroundRun() {
    if (m_progress)
        m_progress->cancel();
    m_pool.clear();
    m_pool.waitForDone();
}

void BackgroundRun::startErased(const QString& what, std::int64_t steps, ErasedWork work) {
    if (m_progress)
        m_progress->cancel();
    m_pool.clear(); // a queued run that has not begun never will
    const quint64 generation = ++m_generation;
    m_progress = std::make_shared<CalculationProgress>();
    m_progress->setPauseForTests(m_stepPause);
    if (steps < m_inlineLimit) {
        m_running = false;
        stopPanel();
        Delivery delivery;
        QString fault;
        try {
            delivery = work(*m_progress);
        } catch (const CalculationCancelled&) {
            return;
        } catch (...) {
            fault = faultOf(std::current_exception(), what);
        }
        arrive(generation, std::move(delivery), fault);
        return;
    }
    m_running = true;
    m_what->setText(m_panelText.arg(what));
    m_bar->setValue(0);
    m_clock.start();
    m_poll.start();
    m_pool.start([this, generation, what, work = std::move(work), progress = m_progress] {
        Delivery delivery;
        QString fault;
        try {
            delivery = work(*progress);
        } catch (const CalculationCancelled&) {
            return;
        } catch (...) {
            fault = faultOf(std::current_exception(), what);
        }
        // Queued to this object: dropped with it if the window closes first.
        QMetaObject::invokeMethod(
            this,
            [this, generation, delivery = std::move(delivery), fault] {
                arrive(generation, delivery, fault);
            },
            Qt::QueuedConnection);
    });
}

void BackgroundRun::arrive(quint64 generation, Delivery delivery, const QString& fault) {
    if (generation != m_generation)
        return; // an older input's result
    m_running = false;
    stopPanel();
    if (!fault.isEmpty()) {
        emit failed(fault);
        return;
    }
    delivery();
    emit finished();
}

void BackgroundRun::cancel() {
    if (m_progress)
        m_progress->cancel();
    m_pool.clear();
    ++m_generation;
    const bool wasRunning = m_running;
    m_running = false;
    stopPanel();
    if (wasRunning)
        emit cancelled();
}

bool BackgroundRun::finishNow(int ms) {
    if (!m_running)
        return true;
    QElapsedTimer clock;
    clock.start();
    while (m_running) {
        const int left = ms < 0 ? -1 : int(ms - clock.elapsed());
        if (ms >= 0 && left <= 0)
            return false;
        m_pool.waitForDone(left);
        // The result is queued to this thread; take it now, and only it.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    return true;
}

void BackgroundRun::refreshPanel() {
    if (!m_running) {
        stopPanel();
        return;
    }
    if (m_clock.elapsed() < ShowAfterMs)
        return;
    const double fraction = m_progress ? m_progress->fraction() : -1;
    if (fraction < 0)
        m_bar->setRange(0, 0); // busy: the work has not said how much there is
    else {
        m_bar->setRange(0, BarSteps);
        m_bar->setValue(int(fraction * BarSteps));
    }
    if (!m_panel->isVisible()) {
        m_panel->show();
        emit panelShown();
    }
}

void BackgroundRun::stopPanel() {
    m_poll.stop();
    m_panel->hide();
}
