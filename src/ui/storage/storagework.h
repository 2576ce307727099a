#pragma once

#include "calc/storage/storagecalc.h"
#include "calc/storms/designstorm.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// One calculation of the window, everything copied so that it may run on another thread.
struct StorageWork {
    IntensitySelection selection;
    StormSettings settings; // checked already (stormSettingsFault)
    StorageDesign design;
    QString rNote;

    // Blocks of all its storms: above some 20,000 a calculation may pass 0.2 s and runs off the window's
    // thread (a 1440-minute storm at 1 min takes about 7 ms per P).
    qint64 blockCount() const;
};

struct StorageOutcome {
    std::optional<StorageResult> result;
    QString fault; // the Error's message, or the out-of-memory text
    bool cancelled = false;
};

inline constexpr qint64 StorageWorkOnWindowThread = 20000;

// The storms one P after another, then the storage result. `cancelled` is read between the P; `progress` is
// called with the number of P done.
StorageOutcome runStorageWork(const StorageWork& work, const std::shared_ptr<std::atomic_bool>& cancelled,
                              const std::function<void(int)>& progress);
