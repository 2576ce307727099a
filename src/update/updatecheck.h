#pragma once

#include "update/updatedescription.h"

class BlockingHttp;

struct UpdateCheckResult {
    bool newer = false;
    UpdateDescription description;
};

// GETs the description (percent-encoded address, body read as UTF-8), parses it and compares its version
// with `ownVersion`. Throws Error for a failed transfer, a short body or a version that is no number.
UpdateCheckResult checkForUpdate(BlockingHttp& http, const QString& descriptionAddress,
                                 const QString& ownVersion);
