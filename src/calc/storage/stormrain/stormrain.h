#pragma once

#include "calc/storage/storagecalc.h"
#include "calc/storms/designstorm.h"

// The storm as the storage calculation takes it: its rain per return period, the settings it was made with,
// and the notes the 计算书 prints (r and where it came from, the unit conversion, a failed self-check).
StorageStorm storageStormOf(const DesignStorm& storm, const QString& rNote);
