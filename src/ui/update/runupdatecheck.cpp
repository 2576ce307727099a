#include "runupdatecheck.h"

#include "programstarter.h"
#include "tformupdate.h"

bool RunUpdateCheck(QWidget* parent, const UpdateEnvironment& environment, ProgramStarter& starter) {
    TFormUpdate dialog(environment, starter, parent); // destroyed after each use
    dialog.check();
    if (!dialog.updateDialogWanted())
        return false;
    dialog.exec();
    return dialog.programShouldEnd();
}

bool RunUpdateCheck(QWidget* parent, const QString& ownVersion) {
    SystemProgramStarter starter;
    return RunUpdateCheck(parent, defaultUpdateEnvironment(ownVersion), starter);
}
