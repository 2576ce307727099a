#pragma once

#include <QString>

// Prepares programFolder/res: when it is missing, it is created and filled from update/res, and update/ is
// removed. Failures are ignored: the rest of the step is skipped (a missing update/res leaves an empty res
// and update/ in place).
void prepareResourceFolder(const QString& programFolder);
