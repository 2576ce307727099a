#pragma once

#include "ui/side/desktopopener.h"
#include "ui/side/errorreporter.h"

#include <QObject>
#include <QPointer>
#include <functional>

class AreaWindowKeeper;
class FormulaPictureExport;
class HelpCommands;
class QAction;
class QMenu;
class QWidget;

// What the side windows need from the main window, handed over once at start-up.
struct SideWindowsContext {
    QWidget* mainWindow = nullptr;     // TFormStormCalc
    QWidget* panelFormula = nullptr;   // PanelFormula
    QMenu* editMenu = nullptr;         // "编辑(&E)": the picture commands go first
    QMenu* helpMenu = nullptr;         // "帮助(&H)"
    QMenu* formulaPopupMenu = nullptr; // PopupMenu1 of the formula labels: the picture commands go first
    QAction* showAreaDefine = nullptr; // menu_ShowAreaDefine
    QString dataFolder;                // the area pictures' "res/" and the manual; ends in a separator
    // Province and city of the last calculation run (CurrentInput), and the formula chooser's text.
    std::function<QStringList()> pictureNameParts;
    std::function<QString()> selectedProvince;
    // ProgramVersion, CatalogueFormulaCount, CatalogueUpdateDate and the coverage the About box lists.
    std::function<QStringList()> aboutValues;
};

// Adds the side windows' commands to the main window's menus and runs them: the picture export, the area
// window, the help pictures, the manual, the discussion group and the About box.
class SideWindows : public QObject {
    Q_OBJECT
public:
    SideWindows(SideWindowsContext context, DesktopOpener opener, ErrorReporter reportError,
                QObject* parent = nullptr);
    ~SideWindows() override;

    FormulaPictureExport& pictureExport() { return *m_pictureExport; }
    AreaWindowKeeper& areaWindow() { return *m_areaWindow; }
    // Where "检查更新..." belongs: insert it before this action (the separator before "加QQ讨论群").
    QAction* updateCommandPlace() const { return m_updateCommandPlace; }

public slots:
    void BMP1Click(int tag);
    void ShowAreaPicture(const QString& basePath);
    void menu_ShowAreaDefineClick(bool checked);
    void SpeedButton1Click(int tag);
    void Menu_help1Click();
    void Menu_AddQQClick();
    void Menu_AboutClick();

private:
    void addPictureCommands(QMenu* menu, const QStringList& objectNames);
    void addHelpCommands(QMenu* menu);

    SideWindowsContext m_context;
    std::unique_ptr<FormulaPictureExport> m_pictureExport;
    std::unique_ptr<AreaWindowKeeper> m_areaWindow;
    std::unique_ptr<HelpCommands> m_helpCommands;
    QPointer<QAction> m_updateCommandPlace;
};
