#pragma once

#include "update/httpsettings.h"
#include "update/sharepackage.h"

#include <functional>

struct ShareSettings {
    QString temporaryFolder; // the user's temporary folder
    QString uploadAddress;   // "<host>/zb_users/upload/nimbrel/upload.php"
    HttpSettings http = shareHttpSettings();
};

// The program's settings: the system's temporary folder and the vendor host of the build.
ShareSettings defaultShareSettings();

// "formula_share/" in the temporary folder, ending in "/".
QString shareFolderPath(const QString& temporaryFolder);

// Prepares the share folder (an old one removed first), builds the package, uploads it and hands the reply
// to `showReply` while the folder still exists; the folder is removed afterwards, on failure too.
// Throws Error (after the clean-up) for any failure.
void shareFormula(const ShareRequest& request, const ShareSettings& settings,
                  const std::function<void(const QString& reply)>& showReply);
