#pragma once

#include "calc/intensityconversion.h"
#include "calc/mainselection.h"
#include "ui/edit/formulasharing.h"
#include "ui/main/windowsetup.h"
#include "ui/side/desktopopener.h"
#include "ui/side/errorreporter.h"
#include "update/sharestep.h"

#include <QString>
#include <functional>
#include <memory>

class CalculationWindowsCloseFirst;
class CatalogueSession;
struct CalculationWindow;
class FormulaEditing;
struct FitModules;
class QAction;
class QMenu;
class QWidget;
class SideWindows;
class TFormStormCalc;

// Runs "检查更新...": true when an update was installed and the program must end.
using UpdateCheckRunner = std::function<bool(TFormStormCalc& window)>;

// What the program does outside its own windows; a part left empty is the real desktop's (system opener,
// error box over the main window, the vendor's update check). Tests replace each part.
struct ProgramServices {
    DesktopOpener opener;
    ErrorReporter reportError;
    UpdateCheckRunner runUpdateCheck;
    ShareSettings shareSettings = defaultShareSettings();
    ShareStepRunner runShareStep; // empty: RunShareStep
    // Where the fit's modules (least squares, spreadsheet reader) are looked for; empty: beside the program,
    // then ../lib/pluvane.
    QStringList moduleFolders;
};

// What a window opened from the menu gets from the main window, read when its command runs.
struct WindowCommandContext {
    QWidget* mainWindow = nullptr; // parent of the new window
    // The catalogue with the user's formulas, as the main window reads it (its database is open).
    CatalogueSession* catalogue = nullptr;
    MainSelection selection; // province, city, chooser entry, the city's formulas
    // Saves a formula the window worked out through the add dialog and the user-formula file
    // (FormulaEditing::addFormula); the main window shows it selected afterwards.
    FormulaEditing* editing = nullptr;
    // The fit's least squares and spreadsheet reader, made once for the program.
    FitModules* fit = nullptr;
    // The main window's "i 与 q 的换算" as it is when a window computes.
    std::function<IntensityConversion()> conversion;
    QString settingsFile; // the per-user options.ini, for what a window keeps between runs
};

// Opens a window for a menu command.
using WindowOpener = std::function<void(const WindowCommandContext& context)>;

// The composition root: builds the main window and attaches every command of the other windows to its
// menus (editing and sharing, picture export, area window, help, About, update check, and the calculation
// windows). Lives as long as the program runs.
class Program {
public:
    explicit Program(const WindowSetup& setup = WindowSetup(), ProgramServices services = ProgramServices());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TFormStormCalc& window() { return *m_window; }
    // False when start-up ended (catalogue missing, unreadable or of another version): the program ends.
    bool startupFailed() const;
    SideWindows& sideWindows() { return *m_sideWindows; }

    // A new window's command: appended to the menu "计算(&C)" (made before "帮助" on first use). `open`
    // runs with the main window's current selection each time the command is chosen.
    QAction* addWindowCommand(const QString& objectName, const QString& caption, WindowOpener open);
    WindowCommandContext windowCommandContext() const;
    // Opens a calculation window on `context` as its command does, to be closed before the main window;
    // null when nothing opened (start-up failed).
    QWidget* openCalculationWindow(const CalculationWindow& window, const WindowCommandContext& context);

private:
    void attachCommands(ProgramServices services);
    void attachUpdateCommand(UpdateCheckRunner runUpdateCheck);
    QMenu* calculationMenu();

    std::unique_ptr<FitModules> m_fitModules; // before the window: they outlive the fitting windows
    std::unique_ptr<TFormStormCalc> m_window;
    std::unique_ptr<SideWindows> m_sideWindows;
    QMenu* m_calculationMenu = nullptr;
    CalculationWindowsCloseFirst* m_closeFirst = nullptr; // a child of the main window
};
