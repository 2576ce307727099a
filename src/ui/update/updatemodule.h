#pragma once

#include "update/sharestep.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// The update check and the formula share are one module, loaded when "检查更新..." is chosen or a saved
// formula is shared, so that Qt Network (with Kerberos and the proxy library), libzip and libsodium are not
// loaded at every start. The module carries its own copy of the layers below; only what is declared here
// and Qt's own types pass between it and the program.

// RunUpdateCheck (runupdatecheck.h) with the build's vendor host and key: true when an update was installed
// and the program must end.
#define PLUVANE_UPDATE_CHECK_ENTRY "pluvane_run_update_check_v1"
extern "C" bool pluvane_run_update_check_v1(QWidget* parent, const QString& ownVersion, bool packageManaged,
                                            const std::function<void(const QUrl&)>& open);

// RunShareStep (runsharestep.h): packs, uploads and shows the reply or the failure; never throws.
#define PLUVANE_SHARE_STEP_ENTRY "pluvane_run_share_step_v1"
extern "C" void pluvane_run_share_step_v1(QWidget* parent, const ShareRequest& request,
                                          const ShareSettings& settings);
