/*
 * Builds the main window, fills in the outside services the caller left empty, and hooks the
 * commands of the other windows to its menus. The order of construction matters: the main window
 * first, then the fit modules, then the side windows, which tell the update command its place in
 * the help menu. Choosing a calculation command gathers a fresh context from the main window,
 * opens the calculation window on it and hands that window to the close filter. Closing the main
 * window runs through this filter, which can stop it.
 */
#include "app/program.h"

#include "app/calculationwindows.h"
#include "app/fitmodules.h"
#include "catalogue/cataloguecoverage.h"
#include "core/programmodule.h"
#include "ui/common/asksbeforeclosing.h"
#include "ui/common/reportexport.h"
#include "ui/edit/formulaediting.h"
#include "ui/edit/formulasharing.h"
#include "ui/main/formulapanel.h"
#include "ui/main/tformstormcalc.h"
#include "ui/side/sidewindows.h"
#include "ui/update/runsharestep.h"
#include "ui/update/runupdatecheck.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

// Closes the calculation windows before the main window. Every window with unsaved work is asked first, in
// the order they were opened, and none is closed until all have agreed: a question cancelled keeps every
// window, and so the program, running as it was.
class CalculationWindowsCloseFirst : public QObject {
public:
    // Being a child of the main window, it is deleted with it, and eventFilter relies on parent()
    // being the watched window.
    explicit CalculationWindowsCloseFirst(QWidget& mainWindow) : QObject(&mainWindow) {
        mainWindow.installEventFilter(this);
    }
    void add(QWidget* window) { m_windows << window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::Close)
            return false;
        // Windows deleted since they were added have left null entries behind; they are dropped
        // here.
        m_windows.removeAll(nullptr);
        const QList<QPointer<QWidget>> windows = m_windows; // a question's event loop may delete some
        // The first pass only asks. With three windows open, if the second refuses, the first has
        // agreed but is still open, and the third is not asked.
        for (const QPointer<QWidget>& window : windows) {
            auto* asking = dynamic_cast<AsksBeforeClosing*>(window.data());
            if (asking && !asking->mayClose())
                return refuse(event);
        }
        // The second pass closes. A window deleted since the first pass is null and falls through
        // both branches; an ordinary window that refuses close() still keeps the main window open.
        for (const QPointer<QWidget>& window : windows) {
            if (auto* asking = dynamic_cast<AsksBeforeClosing*>(window.data()))
                asking->closeAgreed();
            else if (window && !window->close())
                return refuse(event);
        }
        // False lets the event go on to the main window, which then handles its own close.
        return false;
    }

private:
    // Returning true keeps the event from the main window, and ignoring it makes the close() that
    // sent it return false.
    static bool refuse(QEvent* event) {
        event->ignore();
        return true;
    }

    // In the order of opening; an entry turns null by itself when its window is deleted.
    QList<QPointer<QWidget>> m_windows;
};

namespace {
// "检查更新..." with the build's vendor host and key; an installed copy only offers the vendor's page.
UpdateCheckRunner vendorUpdateCheck(DesktopOpener opener) {
    // The runner holds its own copy of the opener, so the caller may move the original away
    // afterwards.
    return [opener](TFormStormCalc& main) {
        return RunUpdateCheck(&main, TFormStormCalc::ProgramVersion, main.folders().installed, opener);
    };
}

// Menus and panel are handed over as pointers now, while the functions read the selection, input
// and catalogue whenever they are called. They refer to the window, so it must outlive the
// context's user.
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
    // Four strings, told apart by position; the last is empty while there is no catalogue.
    context.aboutValues = [&window] {
        return QStringList{TFormStormCalc::ProgramVersion, window.catalogueFormulaCount(),
                           window.catalogueUpdateDate(),
                           window.catalogue() ? catalogueCoverageText(*window.catalogue()) : QString()};
    };
    return context;
}
} // namespace

// Commands are attached even when start-up failed, so they have to cope with a missing catalogue.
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
    // The opener is settled first because the default update check copies it, and it is moved into
    // the side windows further down.
    if (!services.opener)
        services.opener = systemDesktopOpener();
    if (!services.reportError)
        services.reportError = standardErrorBox(&window);
    if (services.moduleFolders.isEmpty())
        services.moduleFolders = programModuleFolders(QCoreApplication::applicationDirPath());
    // Made before any command can run, since windowCommandContext hands out a plain pointer to it.
    m_fitModules = std::make_unique<FitModules>(services.moduleFolders);
    if (!services.runUpdateCheck)
        services.runUpdateCheck = vendorUpdateCheck(services.opener);
    if (!services.runShareStep)
        services.runShareStep = &RunShareStep;
    // The 计算书's title block is offered as last entered, in every window and the next run.
    ReportTitleBlocks::of(&window).rememberIn(window.folders().settingsFile);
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
        // A name with no matching action is skipped.
        if (auto* command = window.findChild<QAction*>(QString::fromLatin1(name)))
            QObject::connect(&window, &TFormStormCalc::formulaShownChanged, command, &QAction::setEnabled);
    }
    attachUpdateCommand(std::move(services.runUpdateCheck));
    m_closeFirst = new CalculationWindowsCloseFirst(window);
    // The calculation windows, in menu order (calculationwindows.cpp).
    for (const CalculationWindow& calculation : calculationWindows()) {
        // The entry is captured by value: the list in this loop is a temporary, gone by the time
        // the command is chosen.
        QAction* command = addWindowCommand(calculation.command, calculation.caption,
                                            [this, calculation](const WindowCommandContext& context) {
                                                openCalculationWindow(calculation, context);
                                            });
        // Both menus share one action, so either place runs the same command.
        if (calculation.inFormulaMenu) {
            window.formulaContextMenu()->addSeparator();
            window.formulaContextMenu()->addAction(command);
        }
    }
}

QWidget* Program::openCalculationWindow(const CalculationWindow& calculation,
                                        const WindowCommandContext& context) {
    // Nothing opens while the catalogue is not open (start-up failed).
    if (!context.catalogue || !calculation.open)
        return nullptr;
    QWidget* opened = calculation.open(context);
    // m_closeFirst is set by now, because attachCommands makes it before adding the calculation
    // commands.
    if (opened)
        m_closeFirst->add(opened);
    return opened;
}

void Program::attachUpdateCommand(UpdateCheckRunner runUpdateCheck) {
    TFormStormCalc& window = *m_window;
    auto* action = new QAction(QStringLiteral("检查更新..."), window.helpMenu());
    action->setObjectName(QStringLiteral("Menu_Update"));
    // The command goes in before the given action, or last if that is null.
    window.helpMenu()->insertAction(m_sideWindows->updateCommandPlace(), action);
    // Menu_UpdateClick: an installed update ends the program through its normal shutdown.
    QObject::connect(action, &QAction::triggered, &window, [&window, runUpdateCheck] {
        // This close passes the close filter like any other, so a calculation window with unsaved
        // work can still keep the program running.
        if (runUpdateCheck(window))
            window.close();
    });
}

QMenu* Program::calculationMenu() {
    // Created on the first call and reused, so commands appear in the order they are added.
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
    // The context is built when the action fires, not here, so it reflects the selection at that
    // moment.
    QObject::connect(action, &QAction::triggered, m_window.get(),
                     [this, open = std::move(open)] { open(windowCommandContext()); });
    return action;
}

WindowCommandContext Program::windowCommandContext() const {
    WindowCommandContext context;
    context.mainWindow = m_window.get();
    context.catalogue = m_window->catalogueSession();
    context.selection = m_window->mainSelection();
    context.editing = &m_window->formulaEditing();
    context.fit = m_fitModules.get();
    // The selection is taken once, but this is a function, so a window left open gets the current
    // setting each time it calls it.
    context.conversion = [window = m_window.get()] { return window->intensityConversion(); };
    context.settingsFile = m_window->folders().settingsFile;
    return context;
}
