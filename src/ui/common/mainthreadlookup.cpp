/*
 * Answers a calculation's catalogue questions from maps kept per instance, and on a miss has the
 * context object's thread run the query. Both storm queries and the city query go through
 * remembered, whose miss calls ask; cityFormulas calls ask directly. The maps are filled without a
 * lock, so an instance belongs to one calculating thread at a time.
 */
#include "ui/common/mainthreadlookup.h"

#include <QSemaphore>
#include <QThread>
#include <exception>

namespace {
constexpr int WaitStepMs = 20;

template <typename T> struct Answer {
    std::optional<T> value;
    std::exception_ptr fault;
    QSemaphore ready;
};

// An empty optional is stored like any other answer, so a city that is not found is not asked for
// again. If ask throws, nothing is inserted and the next call asks anew. The reference stays valid
// as the map grows, since std::map does not move its nodes.
template <typename Key, typename Value, typename Ask>
const Value& remembered(std::map<Key, Value>& answers, const Key& key, Ask ask) {
    auto found = answers.find(key);
    if (found == answers.end())
        found = answers.emplace(key, ask()).first;
    return found->second;
}
} // namespace

MainThreadLookup::MainThreadLookup(const AutoCityLookup* lookup, QObject* context,
                                   const CalculationProgress& progress)
    : m_lookup(lookup), m_context(context), m_progress(progress) {}

IntensitySelection MainThreadLookup::redirect(IntensitySelection selection) const {
    if (selection.catalogue)
        selection.catalogue = this;
    return selection;
}

template <typename T> T MainThreadLookup::ask(std::function<T()> query) const {
    // On the context's own thread a queued question would wait for the event loop that this call
    // is blocking, so the query runs directly.
    if (!m_context || QThread::currentThread() == m_context->thread())
        return query();
    // Shared with the queued question: a cancelled worker leaves it to be answered into nothing.
    auto answer = std::make_shared<Answer<T>>();
    // The lambda holds copies, not references: it may run after this function has been left by an
    // exception from check().
    QMetaObject::invokeMethod(
        m_context,
        [answer, query] {
            try {
                answer->value = query();
            } catch (...) {
                // An exception must not escape into the event loop; it is carried over and
                // rethrown in the asking thread.
                answer->fault = std::current_exception();
            }
            answer->ready.release();
        },
        Qt::QueuedConnection);
    // The only early way out is check() throwing, tried after each 20 ms without an answer.
    while (!answer->ready.tryAcquire(1, WaitStepMs))
        m_progress.check();
    if (answer->fault)
        std::rethrow_exception(answer->fault);
    return std::move(*answer->value);
}

std::optional<AutoCityRow> MainThreadLookup::autoCity(const QString& province, const QString& city) const {
    return remembered(m_autoCities, std::make_pair(province, city), [&] {
        return ask<std::optional<AutoCityRow>>(
            [lookup = m_lookup, province, city] { return lookup->autoCity(province, city); });
    });
}

std::optional<AutoCityLookup::SubStormTable> MainThreadLookup::subStorms(int autocityid) const {
    return remembered(m_subStormTables, autocityid, [&] {
        return ask<std::optional<SubStormTable>>(
            [lookup = m_lookup, autocityid] { return lookup->subStorms(autocityid); });
    });
}

std::optional<SubStormRow> MainThreadLookup::subStorm(int autocityid, int repeatYear, int stormTime) const {
    // Where the city has a table, a missing pair such as {5, 60} is final and costs no further
    // question. Only a city without a table falls through to single questions.
    if (const std::optional<SubStormTable>& table = subStorms(autocityid)) {
        const auto found = table->find({repeatYear, stormTime});
        return found == table->end() ? std::nullopt : std::optional<SubStormRow>(found->second);
    }
    return remembered(m_subStorms, std::make_tuple(autocityid, repeatYear, stormTime), [&] {
        return ask<std::optional<SubStormRow>>([lookup = m_lookup, autocityid, repeatYear, stormTime] {
            return lookup->subStorm(autocityid, repeatYear, stormTime);
        });
    });
}

FormulaList MainThreadLookup::cityFormulas(const QString& province, const QString& city) const {
    // Rare (a report naming another city's formula), and its formulas are the caller's own: asked each time.
    return ask<FormulaList>(
        [lookup = m_lookup, province, city] { return lookup->cityFormulas(province, city); });
}
