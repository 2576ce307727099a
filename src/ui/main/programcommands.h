#pragma once

#include "desktopopener.h"
#include "errorreporter.h"

#include <functional>
#include <memory>

class SideWindows;
class TFormStormCalc;

// Runs "检查更新...": true when an update was installed and the program must end.
using UpdateCheckRunner = std::function<bool(TFormStormCalc& window)>;

// The commands the main window offers from the other windows: picture export, area window, help, manual,
// About, and the update check. Created once after the main window; lives as long as it.
class ProgramCommands {
public:
    ProgramCommands(TFormStormCalc& window, DesktopOpener opener, ErrorReporter reportError,
                    UpdateCheckRunner runUpdateCheck);
    ~ProgramCommands();
    ProgramCommands(const ProgramCommands&) = delete;
    ProgramCommands& operator=(const ProgramCommands&) = delete;

    SideWindows& sideWindows() { return *m_sideWindows; }

    // The real desktop, error box and update check of the running program.
    static std::unique_ptr<ProgramCommands> forProgram(TFormStormCalc& window);

private:
    void addUpdateCommand(TFormStormCalc& window, UpdateCheckRunner runUpdateCheck);

    std::unique_ptr<SideWindows> m_sideWindows;
};
