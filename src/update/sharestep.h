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

// The share folder's name in the temporary folder: "formula_share-" and a random part, so that nothing
// another user (or an interrupted share) left in the shared temporary folder is ever used or removed.
QString shareFolderTemplate(const QString& temporaryFolder);

// Makes a new private share folder (owner only), builds the package in it, uploads it and hands the reply to
// `showReply` while the folder still exists; the folder is removed afterwards, on failure too, without
// following any link. Throws Error (after the clean-up) for any failure.
void shareFormula(const ShareRequest& request, const ShareSettings& settings,
                  const std::function<void(const QString& reply)>& showReply);
