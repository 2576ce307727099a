#pragma once

#include "update/updatedescription.h"

#include <QtGlobal>

class BlockingHttp;

struct UpdateCheckResult {
    bool newer = false;
    UpdateDescription description;
};

// No honest description comes near this; an endless one is cut off here.
constexpr qint64 MaxDescriptionBytes = 64 * 1024;

// GETs the description (percent-encoded address, body read as UTF-8), parses it and compares its version
// with `ownVersion`. Throws Error for a failed transfer (one over MaxDescriptionBytes or the settings'
// reply deadline among them), a short body or a version that is no number; every message names the address.
UpdateCheckResult checkForUpdate(BlockingHttp& http, const QString& descriptionAddress,
                                 const QString& ownVersion);

// Throws Error, naming the description's address, when the package address it gave is no web address:
// a newer version that cannot be downloaded is not offered.
void checkPackageAddress(const UpdateCheckResult& result, const QString& descriptionAddress);
