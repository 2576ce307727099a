/*
 * Connects the main window's menus and buttons to three helpers: the picture export, the area
 * window and the help commands. The constructor builds the helpers, then adds actions to whichever
 * menus the context supplies. A triggered action reaches a slot here, which asks the context's
 * callbacks for the values it needs and passes them to its helper, so they are read at the moment
 * of the click. Menus, callbacks and list entries may be missing; SpeedButton1Click() does need
 * the main window.
 */
#include "ui/side/sidewindows.h"

#include "ui/side/areawindowkeeper.h"
#include "ui/side/formulapictureexport.h"
#include "ui/side/helpcommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {
const QString PictureCaptions[] = {QStringLiteral("保存公式图片(BMP格式)"),
                                   QStringLiteral("保存公式图片(JPG格式)"),
                                   QStringLiteral("保存公式图片(PNG格式)")};

QAction* newAction(QMenu* menu, const QString& objectName, const QString& caption) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(objectName);
    return action;
}
} // namespace

// The helpers are built from m_context, not from the parameter it was moved from, so m_context
// must stay declared before them in the class.
SideWindows::SideWindows(SideWindowsContext context, DesktopOpener opener, ErrorReporter reportError,
                         QObject* parent)
    : QObject(parent), m_context(std::move(context)),
      m_pictureExport(std::make_unique<FormulaPictureExport>(m_context.panelFormula, m_context.mainWindow,
                                                             opener, reportError)),
      m_areaWindow(std::make_unique<AreaWindowKeeper>(m_context.mainWindow, reportError)),
      m_helpCommands(std::make_unique<HelpCommands>(m_context.mainWindow, m_context.dataFolder, opener)) {
    if (m_context.formulaPopupMenu)
        addPictureCommands(m_context.formulaPopupMenu,
                           {QStringLiteral("BMP1"), QStringLiteral("JPG1"), QStringLiteral("PNG1")});
    if (m_context.editMenu)
        addPictureCommands(m_context.editMenu,
                           {QStringLiteral("BMP2"), QStringLiteral("mniJPG2"), QStringLiteral("mniPNG2")});
    if (m_context.helpMenu)
        addHelpCommands(m_context.helpMenu);
    if (m_context.showAreaDefine)
        connect(m_context.showAreaDefine, &QAction::triggered, this, &SideWindows::menu_ShowAreaDefineClick);
}

// Defined here because the unique_ptr members need the helpers' full types to delete them, and the
// header only declares those types.
SideWindows::~SideWindows() = default;

// The three commands first, then a separator before whatever the menu holds already or gets later.
void SideWindows::addPictureCommands(QMenu* menu, const QStringList& objectNames) {
    // value(0) gives null for an empty menu, and insertActions() with null appends, so both cases
    // share one path.
    QAction* before = menu->actions().value(0);
    QList<QAction*> actions;
    // The tag picks the entry in both lists: tag 2 takes index 1, the JPG caption and the second
    // object name. objectNames must hold three names.
    for (int tag = 1; tag <= 3; ++tag) {
        QAction* action = newAction(menu, objectNames[tag - 1], PictureCaptions[tag - 1]);
        action->setProperty("Tag", tag);
        connect(action, &QAction::triggered, this, [this, tag] { BMP1Click(tag); });
        actions << action;
    }
    // One separator between the picture commands and what follows; the menu may already start with it.
    if (!before || !before->isSeparator()) {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        actions << separator;
    }
    menu->insertActions(before, actions);
}

// "帮助" first; a separator, "加QQ讨论群", a separator and "关于" last. "检查更新..." goes between.
void SideWindows::addHelpCommands(QMenu* menu) {
    QAction* help = newAction(menu, QStringLiteral("Menu_help1"), QStringLiteral("帮助"));
    // A menu already holding X ends up as 帮助, X, separator, 加QQ讨论群, separator, 关于. An action later
    // inserted before m_updateCommandPlace lands after X.
    menu->insertAction(menu->actions().value(0), help);
    m_updateCommandPlace = menu->addSeparator();
    QAction* group = menu->addAction(QStringLiteral("加QQ讨论群"));
    group->setObjectName(QStringLiteral("Menu_AddQQ"));
    menu->addSeparator();
    QAction* about = menu->addAction(QStringLiteral("关于"));
    about->setObjectName(QStringLiteral("Menu_About"));
    connect(help, &QAction::triggered, this, &SideWindows::Menu_help1Click);
    connect(group, &QAction::triggered, this, &SideWindows::Menu_AddQQClick);
    connect(about, &QAction::triggered, this, &SideWindows::Menu_AboutClick);
}

void SideWindows::BMP1Click(int tag) {
    const QStringList parts = m_context.pictureNameParts ? m_context.pictureNameParts() : QStringList();
    // value() yields an empty string for an entry the list lacks, so a short list needs no check.
    m_pictureExport->BMP1Click(tag, parts.value(0), parts.value(1), parts.value(2));
}

void SideWindows::ShowAreaPicture(const QString& basePath) {
    m_areaWindow->ShowAreaPicture(basePath);
}

void SideWindows::menu_ShowAreaDefineClick(bool checked) {
    const QString province = m_context.selectedProvince ? m_context.selectedProvince() : QString();
    // dataFolder ends in a separator, so D:/app/ and province P give D:/app/res/P.
    m_areaWindow->menu_ShowAreaDefineClick(checked, m_context.dataFolder + QStringLiteral("res/") + province);
}

// The window's caption is the button's own, so it is read from the button of that Tag.
void SideWindows::SpeedButton1Click(int tag) {
    const auto* button =
        m_context.mainWindow->findChild<QAbstractButton*>(QStringLiteral("SpeedButton%1").arg(tag));
    // Without a button of that name the caption is empty; the picture is still chosen by tag.
    m_helpCommands->SpeedButton1Click(tag, button ? button->text() : QString());
}

void SideWindows::Menu_help1Click() {
    m_helpCommands->Menu_help1Click();
}

void SideWindows::Menu_AddQQClick() {
    m_helpCommands->Menu_AddQQClick();
}

void SideWindows::Menu_AboutClick() {
    const QStringList values = m_context.aboutValues ? m_context.aboutValues() : QStringList();
    // A list of three values leaves the coverage empty, which hides that part of the box.
    m_helpCommands->ShowAboutBox(values.value(0), values.value(1), values.value(2), values.value(3));
}
