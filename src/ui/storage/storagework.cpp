/*
 * Runs one storage calculation from its copied inputs: the storm of each return period in turn,
 * joined into one, then the storage result. Errors and lack of memory come back as text in the
 * outcome.
 */
#include "ui/storage/storagework.h"

#include "calc/storage/stormrain/stormrain.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/storage/tformstorage.h"

#include <cmath>

// Three return periods with T = 120 and dt = 5 give 3 * 24 = 72. Rounding keeps a quotient just
// under a whole number from losing a block.
qint64 StorageWork::blockCount() const {
    return qint64(settings.returnPeriods.size()) * qint64(std::llround(settings.T / settings.dt));
}

StorageOutcome runStorageWork(const StorageWork& work, const std::shared_ptr<std::atomic_bool>& cancelled,
                              const std::function<void(int)>& progress) {
    StorageOutcome outcome;
    try {
        const IntensitySource source(work.selection);
        DesignStorm storm;
        for (qsizetype i = 0; i < work.settings.returnPeriods.size(); ++i) {
            if (cancelled->load()) {
                outcome.cancelled = true;
                return outcome;
            }
            // Each P is its own series in the storms engine: one at a time gives the same blocks.
            StormSettings one = work.settings;
            one.returnPeriods = {work.settings.returnPeriods[i]};
            DesignStorm part = buildDesignStorm(source, one);
            if (i == 0) {
                storm = std::move(part);
                // The first part knows only its own P, so the full settings are put back before
                // the other series join it.
                storm.settings = work.settings;
            } else {
                storm.series << part.series;
            }
            if (progress)
                progress(int(i) + 1);
        }
        outcome.result = computeStorage(storageStormOf(storm, work.rNote), work.design);
    } catch (const Error& error) {
        outcome.fault = error.message();
    } catch (const std::bad_alloc&) {
        outcome.fault = outOfMemoryText(QStringLiteral("调蓄池计算"));
    }
    return outcome;
}
