/*
 * Gives the module two entry points with unmangled names, each handing its arguments unchanged to
 * the function that does the work.
 */
#include "ui/update/updatemodule.h"

#include "ui/update/runsharestep.h"
#include "ui/update/runupdatecheck.h"

// The name must stay equal to the string in PLUVANE_UPDATE_CHECK_ENTRY.
extern "C" Q_DECL_EXPORT bool pluvane_run_update_check_v1(QWidget* parent, const QString& ownVersion,
                                                          bool packageManaged,
                                                          const std::function<void(const QUrl&)>& open) {
    return RunUpdateCheck(parent, ownVersion, packageManaged, open);
}

extern "C" Q_DECL_EXPORT void pluvane_run_share_step_v1(QWidget* parent, const ShareRequest& request,
                                                        const ShareSettings& settings) {
    RunShareStep(parent, request, settings);
}
