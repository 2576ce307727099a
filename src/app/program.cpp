#include "program.h"

#include "formulaediting.h"
#include "formulapanel.h"
#include "formulasharing.h"
#include "runupdatecheck.h"
#include "sidewindows.h"
#include "tformdesignstorm.h"
#include "tformfit.h"
#include "tformintensitytable.h"
#include "tformpipes.h"
#include "tformstormcalc.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {
// A calculation window: a window of its own over the main window, opened on the main window's selection and
// deleted when closed. Nothing opens while the catalogue is not open (start-up failed).
template <typename Window> Window* openCalculationWindow(const WindowCommandContext& context) {
    if (!context.catalogue)
        return nullptr;
    auto* window = new Window(*context.catalogue, context.mainWindow);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const MainSelection& selection = context.selection;
    // The extra last entry of an automatic city ("临时") stands for the city as a whole.
    const int entry = selection.chosenEntry < int(selection.formulas->size()) ? selection.chosenEntry : 0;
    window->choose(selection.province, selection.city, std::max(entry, 0));
    window->show();
    return window;
}

SideWindowsContext sideWindowsContext(TFormStormCalc& window) {
    SideWindowsContext context;
    context.mainWindow = &window;
    context.panelFormula = window.formulaPanel();
    context.editMenu = window.editMenu();
    context.helpMenu = window.helpMenu();
    context.formulaPopupMenu = window.formulaContextMenu();
    context.showAreaDefine = window.showAreaDefineAction();
    context.dataFolder = window.folders().dataFolder;
    context.pictureNameParts = [&window] {
        return QStringList{window.currentInput().Province, window.currentInput().City,
                           window.mainSelection().chosenEntryText};
    };
    context.selectedProvince = [&window] { return window.selectedProvince(); };
    context.aboutValues = [&window] {
        return QStringList{TFormStormCalc::ProgramVersion, window.catalogueFormulaCount(),
                           window.catalogueUpdateDate()};
    };
    return context;
}
} // namespace

Program::Program(const WindowSetup& setup, ProgramServices services)
    : m_window(std::make_unique<TFormStormCalc>(setup)) {
    attachCommands(std::move(services));
}

Program::~Program() {
    // The side windows hold pointers into the main window: they go first.
    m_sideWindows.reset();
}

bool Program::startupFailed() const {
    return m_window->startupFailed();
}

// Every command of the other windows is attached here, in menu order.
void Program::attachCommands(ProgramServices services) {
    TFormStormCalc& window = *m_window;
    if (!services.opener)
        services.opener = systemDesktopOpener();
    if (!services.reportError)
        services.reportError = standardErrorBox(&window);
    if (!services.runUpdateCheck)
        services.runUpdateCheck = [opener = services.opener](TFormStormCalc& main) {
            return RunUpdateCheck(&main, TFormStormCalc::ProgramVersion, main.folders().installed, opener);
        };
    installFormulaSharing(window.formulaEditing(), window.folders().settingsFile, services.shareSettings);
    m_sideWindows = std::make_unique<SideWindows>(sideWindowsContext(window), std::move(services.opener),
                                                  std::move(services.reportError));
    QObject::connect(&window, &TFormStormCalc::areaPictureRequested, m_sideWindows.get(),
                     &SideWindows::ShowAreaPicture);
    QObject::connect(&window, &TFormStormCalc::helpPictureRequested, m_sideWindows.get(),
                     &SideWindows::SpeedButton1Click);
    // The picture commands export the shown formula: none while no formula is shown.
    for (const char* name : {"BMP1", "JPG1", "PNG1", "BMP2", "mniJPG2", "mniPNG2"}) {
        if (auto* command = window.findChild<QAction*>(QString::fromLatin1(name)))
            QObject::connect(&window, &TFormStormCalc::formulaShownChanged, command, &QAction::setEnabled);
    }
    attachUpdateCommand(std::move(services.runUpdateCheck));
    // New calculation windows: one addWindowCommand line each, in menu order.
    QAction* tables = addWindowCommand(
        QStringLiteral("Menu_Tables"), QStringLiteral("强度表与曲线..."),
        [](const WindowCommandContext& context) { openCalculationWindow<TFormIntensityTable>(context); });
    window.formulaContextMenu()->addSeparator();
    window.formulaContextMenu()->addAction(tables);
    addWindowCommand(
        QStringLiteral("Menu_Storms"), QStringLiteral("设计暴雨雨型..."),
        [](const WindowCommandContext& context) { openCalculationWindow<TFormDesignStorm>(context); });
    addWindowCommand(QStringLiteral("Menu_Pipes"), QStringLiteral("雨水管渠计算表..."),
                     [](const WindowCommandContext& context) {
                         if (auto* pipes = openCalculationWindow<TFormPipes>(context))
                             pipes->setCatalogueVersion(context.catalogue->updateDate());
                     });
    // "保存为自定义公式" goes through the add dialog and the user-formula file like any added formula.
    addWindowCommand(QStringLiteral("Menu_Fit"), QStringLiteral("公式拟合与校核..."),
                     [](const WindowCommandContext& context) {
                         auto* fit = openCalculationWindow<TFormFit>(context);
                         FormulaEditing* editing = context.editing;
                         if (fit && editing)
                             QObject::connect(
                                 fit, &TFormFit::saveRequested, fit,
                                 [editing](const TFormulaObject& formula) { editing->addFormula(formula); });
                     });
}

void Program::attachUpdateCommand(UpdateCheckRunner runUpdateCheck) {
    TFormStormCalc& window = *m_window;
    auto* action = new QAction(QStringLiteral("检查更新..."), window.helpMenu());
    action->setObjectName(QStringLiteral("Menu_Update"));
    window.helpMenu()->insertAction(m_sideWindows->updateCommandPlace(), action);
    // Menu_UpdateClick: an installed update ends the program through its normal shutdown.
    QObject::connect(action, &QAction::triggered, &window, [&window, runUpdateCheck] {
        if (runUpdateCheck(window))
            window.close();
    });
}

QMenu* Program::calculationMenu() {
    if (!m_calculationMenu) {
        m_calculationMenu = new QMenu(QStringLiteral("计算(&C)"), m_window.get());
        m_calculationMenu->setObjectName(QStringLiteral("menu_Calc"));
        m_window->menuBar()->insertMenu(m_window->helpMenu()->menuAction(), m_calculationMenu);
    }
    return m_calculationMenu;
}

QAction* Program::addWindowCommand(const QString& objectName, const QString& caption, WindowOpener open) {
    QAction* action = calculationMenu()->addAction(caption);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, m_window.get(),
                     [this, open = std::move(open)] { open(windowCommandContext()); });
    return action;
}

WindowCommandContext Program::windowCommandContext() const {
    WindowCommandContext context;
    context.mainWindow = m_window.get();
    context.catalogue = m_window->catalogueSession();
    context.selection = m_window->mainSelection();
    context.inputs = m_window->parameterTexts();
    context.editing = &m_window->formulaEditing();
    return context;
}
