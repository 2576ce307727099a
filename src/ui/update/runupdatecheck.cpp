/*
 * Runs one update check from start to finish: a dialog is built, told to check, and executed only
 * if it has something to offer. Both overloads end in runCheck, which returns true only after an
 * installation.
 */
#include "ui/update/runupdatecheck.h"

#include "ui/update/tformupdate.h"
#include "update/programstarter.h"

namespace {
bool runCheck(QWidget* parent, const UpdateEnvironment& environment, ProgramStarter& starter,
              const std::function<void(const QUrl&)>& open) {
    TFormUpdate dialog(environment, starter, parent); // destroyed after each use
    // An empty opener is accepted: the button then just closes the dialog.
    dialog.setPageOpener(open);
    dialog.check();
    if (!dialog.updateDialogWanted())
        return false;
    dialog.exec();
    return dialog.programShouldEnd();
}
} // namespace

bool RunUpdateCheck(QWidget* parent, const UpdateEnvironment& environment, ProgramStarter& starter) {
    return runCheck(parent, environment, starter, {});
}

bool RunUpdateCheck(QWidget* parent, const QString& ownVersion, bool packageManaged,
                    const std::function<void(const QUrl&)>& open) {
    SystemProgramStarter starter;
    UpdateEnvironment environment = defaultUpdateEnvironment(ownVersion);
    environment.packageManaged = packageManaged;
    return runCheck(parent, environment, starter, open);
}
