#include "app/program.h"

#include "app/fitmodules.h"
#include "app/programmodules.h"
#include "core/programmodule.h"
#include "ui/edit/formulaediting.h"
#include "ui/edit/formulasharing.h"
#include "ui/main/formulapanel.h"
#include "ui/main/tformstormcalc.h"
#include "ui/side/sidewindows.h"
#include "ui/update/updatemodule.h"
#include "ui/windows/calculationwindows.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

// Closes the calculation windows before the main window, each as its own close would: one that stays open
// (its save question cancelled) keeps the main window, and so the program, running.
class CalculationWindowsCloseFirst : public QObject {
public:
    explicit CalculationWindowsCloseFirst(QWidget& mainWindow) : QObject(&mainWindow) {
        mainWindow.installEventFilter(this);
    }
    void add(QWidget* window) { m_windows << window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::Close)
            return false;
        m_windows.removeAll(nullptr);
        const QList<QPointer<QWidget>> windows = m_windows; // a question's event loop may delete some
        for (const QPointer<QWidget>& window : windows) {
            if (window && !window->close()) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

namespace {
// "检查更新..." and the share run from the update module, loaded when first used.
UpdateCheckRunner updateCheckFromModule(std::shared_ptr<ProgramModules> modules, DesktopOpener opener) {
    return [modules, opener](TFormStormCalc& main) {
        auto* run = modules->entry<decltype(pluvane_run_update_check_v1)>(
            QStringLiteral(PLUVANE_UPDATE_MODULE_FILE), PLUVANE_UPDATE_CHECK_ENTRY,
            QStringLiteral("升级模块"));
        return run && run(&main, TFormStormCalc::ProgramVersion, main.folders().installed, opener);
    };
}

ShareStepRunner shareStepFromModule(std::shared_ptr<ProgramModules> modules) {
    return [modules](QWidget* parent, const ShareRequest& request, const ShareSettings& settings) {
        if (auto* run = modules->entry<decltype(pluvane_run_share_step_v1)>(
                QStringLiteral(PLUVANE_UPDATE_MODULE_FILE), PLUVANE_SHARE_STEP_ENTRY,
                QStringLiteral("升级模块")))
            run(parent, request, settings);
    };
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
    if (services.moduleFolders.isEmpty())
        services.moduleFolders = programModuleFolders(QCoreApplication::applicationDirPath());
    m_modules = std::make_shared<ProgramModules>(services.moduleFolders, services.reportError);
    m_fitModules = std::make_unique<FitModules>(services.moduleFolders);
    if (!services.runUpdateCheck)
        services.runUpdateCheck = updateCheckFromModule(m_modules, services.opener);
    if (!services.runShareStep)
        services.runShareStep = shareStepFromModule(m_modules);
    installFormulaSharing(window.formulaEditing(), window.folders().settingsFile,
                          std::move(services.runShareStep), services.shareSettings);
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
    m_closeFirst = new CalculationWindowsCloseFirst(window);
    // New calculation windows: one addWindowCommand line each, in menu order. They open from the calculation
    // windows module, loaded when the first is chosen.
    const auto openFromModule = [this](const char* command) {
        return
            [this, command](const WindowCommandContext& context) { openCalculationWindow(command, context); };
    };
    QAction* tables = addWindowCommand(QStringLiteral("Menu_Tables"), QStringLiteral("强度表与曲线..."),
                                       openFromModule("Menu_Tables"));
    window.formulaContextMenu()->addSeparator();
    window.formulaContextMenu()->addAction(tables);
    addWindowCommand(QStringLiteral("Menu_Storms"), QStringLiteral("设计暴雨雨型..."),
                     openFromModule("Menu_Storms"));
    addWindowCommand(QStringLiteral("Menu_Pipes"), QStringLiteral("雨水管渠计算表..."),
                     openFromModule("Menu_Pipes"));
    addWindowCommand(QStringLiteral("Menu_Fit"), QStringLiteral("公式拟合与校核..."),
                     openFromModule("Menu_Fit"));
}

QWidget* Program::openCalculationWindow(const char* command, const WindowCommandContext& context) {
    // Nothing opens while the catalogue is not open (start-up failed).
    if (!context.catalogue)
        return nullptr;
    auto* open = m_modules->entry<decltype(pluvane_open_calculation_window_v1)>(
        QStringLiteral(PLUVANE_WINDOWS_MODULE_FILE), PLUVANE_CALCULATION_WINDOWS_ENTRY,
        QStringLiteral("计算窗口模块"));
    if (!open)
        return nullptr;
    CalculationWindowRequest request;
    request.mainWindow = context.mainWindow;
    request.catalogue = context.catalogue;
    request.catalogueVersion = context.catalogue->updateDate();
    request.selection = context.selection;
    if (FormulaEditing* editing = context.editing)
        request.saveFormula = [editing](const TFormulaObject& formula) { editing->addFormula(formula); };
    request.fitSolver = &m_fitModules->solver;
    request.sheetReader = &m_fitModules->sheetReader;
    request.conversion = [window = m_window.get()] { return window->intensityConversion(); };
    QWidget* opened = open(command, &request);
    if (opened)
        m_closeFirst->add(opened);
    return opened;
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
