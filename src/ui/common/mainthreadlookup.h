#pragma once

#include "calc/intensitysource.h"
#include "calc/progress.h"

#include <QObject>
#include <QPointer>
#include <map>
#include <tuple>

// The catalogue as a worker's calculation sees it: each question is asked once, on the thread that owns
// the database (through `context`'s event queue), and its answer kept for the rest of the run; a table
// city's intensities are asked for all at once, a question each costing a turn of that thread's event loop.
// The worker waits for the answer but stops waiting once its run is cancelled. Used from the owning thread
// itself (a run small enough to run there), it asks directly.
class MainThreadLookup : public AutoCityLookup {
public:
    MainThreadLookup(const AutoCityLookup* lookup, QObject* context, const CalculationProgress& progress);

    // The selection reading the catalogue through this lookup, which must outlive its use.
    IntensitySelection redirect(IntensitySelection selection) const;

    std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const override;
    std::optional<SubStormRow> subStorm(int autocityid, int repeatYear, int stormTime) const override;
    std::optional<SubStormTable> subStorms(int autocityid) const override;
    FormulaList cityFormulas(const QString& province, const QString& city) const override;

private:
    template <typename T> T ask(std::function<T()> query) const;

    const AutoCityLookup* m_lookup;
    QPointer<QObject> m_context;
    const CalculationProgress& m_progress;
    mutable std::map<std::pair<QString, QString>, std::optional<AutoCityRow>> m_autoCities;
    mutable std::map<std::tuple<int, int, int>, std::optional<SubStormRow>> m_subStorms;
    mutable std::map<int, std::optional<SubStormTable>> m_subStormTables;
};
