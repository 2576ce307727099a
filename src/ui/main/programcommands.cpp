/*
 * Connects the main window to the commands of the other windows: it packs the window's panel,
 * menus and folder into a context for SideWindows, routes two picture signals there and adds the
 * update action to the help menu. The desktop opener, error box and update check come in as
 * callables, which forProgram fills with the real ones. Several lambdas hold the main window by
 * reference, so it must outlive their use.
 */
#include "programcommands.h"

#include "formulapanel.h"
#include "runupdatecheck.h"
#include "sidewindows.h"
#include "tformstormcalc.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {
// The panel, menus and action are fetched once, here, so the window must have built them before
// ProgramCommands is constructed.
SideWindowsContext sideWindowsContext(TFormStormCalc& window) {
    SideWindowsContext context;
    context.mainWindow = &window;
    context.panelFormula = window.formulaPanel();
    context.editMenu = window.editMenu();
    context.helpMenu = window.helpMenu();
    context.formulaPopupMenu = window.formulaContextMenu();
    context.showAreaDefine = window.showAreaDefineAction();
    context.programFolder = window.folders().programFolder;
    // Evaluated at each call, so the parts follow the current input. There are three parts in any
    // case; the last is empty when no combo box of that name is found.
    context.pictureNameParts = [&window] {
        const auto* chooser = window.findChild<QComboBox*>(QStringLiteral("ComboBoxFormulaInCity"));
        return QStringList{window.currentInput().Province, window.currentInput().City,
                           chooser ? chooser->currentText() : QString()};
    };
    context.selectedProvince = [&window] { return window.selectedProvince(); };
    context.aboutValues = [&window] {
        return QStringList{TFormStormCalc::ProgramVersion, window.catalogueFormulaCount(),
                           window.catalogueUpdateDate()};
    };
    return context;
}
} // namespace

ProgramCommands::ProgramCommands(TFormStormCalc& window, DesktopOpener opener, ErrorReporter reportError,
                                 UpdateCheckRunner runUpdateCheck)
    : m_sideWindows(std::make_unique<SideWindows>(sideWindowsContext(window), std::move(opener),
                                                  std::move(reportError))) {
    QObject::connect(&window, &TFormStormCalc::areaPictureRequested, m_sideWindows.get(),
                     &SideWindows::ShowAreaPicture);
    QObject::connect(&window, &TFormStormCalc::helpPictureRequested, m_sideWindows.get(),
                     &SideWindows::SpeedButton1Click);
    // Comes after SideWindows is built, because the action's place in the menu is asked of it.
    addUpdateCommand(window, std::move(runUpdateCheck));
}

// Defined here because unique_ptr can delete SideWindows only where its type is complete.
ProgramCommands::~ProgramCommands() = default;

void ProgramCommands::addUpdateCommand(TFormStormCalc& window, UpdateCheckRunner runUpdateCheck) {
    auto* action = new QAction(QStringLiteral("检查更新..."), window.helpMenu());
    action->setObjectName(QStringLiteral("Menu_Update"));
    // Qt inserts the action before the given one, or appends it when that is null.
    window.helpMenu()->insertAction(m_sideWindows->updateCommandPlace(), action);
    // Menu_UpdateClick: an installed update ends the program through its normal shutdown.
    QObject::connect(action, &QAction::triggered, &window, [&window, runUpdateCheck] {
        if (runUpdateCheck(window))
            window.close();
    });
}

std::unique_ptr<ProgramCommands> ProgramCommands::forProgram(TFormStormCalc& window) {
    return std::make_unique<ProgramCommands>(
        window, systemDesktopOpener(), standardErrorBox(&window),
        [](TFormStormCalc& main) { return RunUpdateCheck(&main, TFormStormCalc::ProgramVersion); });
}
