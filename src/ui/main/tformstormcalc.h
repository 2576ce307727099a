#pragma once

#include "calc/calculationrun.h"
#include "calc/export/reportdocument.h"
#include "calc/mainselection.h"
#include "catalogue/cataloguepreparation.h"
#include "catalogue/formulaobject.h"
#include "catalogue/inputdata.h"
#include "catalogue/userformulafile.h"
#include "core/programfolders.h"
#include "core/settingsfile.h"
#include "ui/edit/formulaeditinghost.h"
#include "ui/main/windowsetup.h"

#include <QMainWindow>
#include <QPair>
#include <QTimer>
#include <future>
#include <memory>

class CitySearch;
class ErrorBalloon;
class FormulaEditing;
class FormulaPanel;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The main window: province, city and formula browsing, the formula panel, the five parameter inputs and the
// report. It owns the unit-level state (CityFormulas, WorkFormula, the user-formula lines, CurrentInput) and
// the catalogue connection; the calculation itself is runCalculation's.
class TFormStormCalc : public QMainWindow, public FormulaEditingHost {
    Q_OBJECT

public:
    // The build's project name and version: "Pluvane", "1.05".
    static const QString ProductName;
    static const QString ProgramVersion;

    explicit TFormStormCalc(const WindowSetup& setup = WindowSetup(), QWidget* parent = nullptr);
    ~TFormStormCalc() override;

    // False when start-up ended (catalogue missing, unreadable or of another version): the program ends.
    bool startupFailed() const { return m_startupFailed; }

    // For the windows and dialogs built on this one.
    const ProgramFolders& folders() const { return m_folders; }
    // The catalogue with the user's formulas; null when start-up failed before the copy was written.
    CatalogueSession* catalogueSession() const { return m_session.get(); }
    // The open catalogue; null when it is closed.
    const CatalogueDatabase* catalogue() const { return m_session ? m_session->database() : nullptr; }
    UserFormulaFile& userFormulaFile() override;
    QString catalogueFormulaCount() const { return m_session ? m_session->formulaCount() : QString(); }
    QString catalogueUpdateDate() const { return m_session ? m_session->updateDate() : QString(); }
    const FormulaList& cityFormulas() const { return m_cityFormulas; }
    const TFormulaObject* currentFormula() const override { return m_currentFormula; }
    const TInputData& currentInput() const override { return m_currentInput; }
    QString selectedProvince() const;
    QString selectedCity() const;
    // Province, city, chooser entry and the city's formulas, copied for a window opened from this one.
    MainSelection mainSelection() const;
    // The five parameter edits' texts as typed.
    ParameterTexts parameterTexts() const;
    FormulaPanel* formulaPanel() const { return m_panelFormula; }
    ErrorBalloon* balloon() const { return m_balloon; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* formulaContextMenu() const { return m_formulaContextMenu; }
    // menu_ShowAreaDefine: the area window follows its check state.
    QAction* showAreaDefineAction() const { return m_menuShowAreaDefine; }
    // "i 与 q 的换算" as its menu is checked: every run here and every calculation window uses it.
    IntensityConversion intensityConversion() const;
    void setIntensityConversion(IntensityConversion conversion);
    // The state of ButtonModify, which the editing commands of the menus follow.
    bool editingCommandsEnabled() const;
    QListWidget* provinceList() const { return m_listBoxProvince; }
    QComboBox* formulaChooser() const { return m_comboBoxFormulaInCity; }
    CitySearch* citySearch() const { return m_citySearch; }
    // The 计算书 of the calculation shown (the same run again, with the inputs as they stand); throws Error
    // with the run's message when it gives no result.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock);
    // 文件 > 导出计算书…: PDF or Word, with the title block.
    void exportReport();
    // The application's standard error box with the error's own message.
    void showErrorBox(const QString& message);
    // BalloonHint1 pointing at a box that failed its check.
    void showBalloon(QWidget* box, const QString& text, int hideAfterMs = 5000);
    // Adding, modifying and deleting formulas (buttonAddClick, Menu_DelCurrentFormulaClick).
    FormulaEditing& formulaEditing() { return *m_formulaEditing; }
    // The rest of FormulaEditingHost.
    QWidget* editingWindow() override { return this; }
    ShownSelection shownSelection() const override;
    std::optional<CatalogueFormulaPlace> catalogueFormulaPlace(const QString& id) const override;
    QStringList provinceNames() const override;
    QStringList cityNames(const QString& province) const override;
    void showFormula(const QString& province, const QString& city, const QString& id) override;
    // After a deletion: a province or city that lost its last formula leaves the lists.
    void refreshCities() override;
    void showEditingError(const QString& message) override { showErrorBox(message); }
    void showEditingBalloon(QWidget* box, const QString& text, int hideAfterMs) override {
        showBalloon(box, text, hideAfterMs);
    }

signals:
    // ListBoxProvinceClick with menu_ShowAreaDefine checked: the area picture, path without extension.
    void areaPictureRequested(const QString& picturePath);
    // ListBoxCityClick enables or disables ButtonModify; menu_modify and menu_Del follow this.
    void editingCommandsEnabledChanged(bool enabled);
    // SpeedButton1..5: the help picture whose number is the button's tag.
    void helpPictureRequested(int tag);
    // After each run: false while no formula is shown, so nothing offers to export or modify one.
    void formulaShownChanged(bool shown);

public slots:
    // Reconnects and rebuilds the province list; also after a formula is saved. False: the program ends.
    bool OpenCatalogue();
    void ListBoxProvinceClick();
    void ListBoxCityClick();
    void ComboBoxFormulaInCityChange();
    // The command's Tag tells adding (1) from modifying (2).
    void buttonAddClick(QObject* command);
    void Menu_DelCurrentFormulaClick();
    void Menu_RestoreHiddenFormulasClick();
    void ComboBoxRepeatYearChange();
    void EditRepeatYearKeyUp();
    void RunCalculation();
    void Menu_ExitClick() { close(); }
    // A city found by the search box: the province's click, then the city's.
    void selectCity(const QString& province, const QString& city);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void FirstIdle();
    void ApplicationEvents1ShowHint();

private:
    // One action of the user's (a click, a saved formula, the start-up up to its first idle moment): an error
    // box it would show again with the same message (the malformed user line that fails the city list and
    // then the city's formulas) is shown once. Nested actions belong to the outermost one.
    class UserAction {
    public:
        enum Start { New, ContinuesLast };
        explicit UserAction(TFormStormCalc& window, Start start = New);
        ~UserAction() { --m_window.m_actionDepth; }
        UserAction(const UserAction&) = delete;
        UserAction& operator=(const UserAction&) = delete;

    private:
        TFormStormCalc& m_window;
    };

    void noteFirstExposure(QObject* watched, QEvent* event);
    void buildWindow();
    void buildUpperGroup();
    void buildParameterRows();
    void buildMenus();
    void placeOnDesktop();
    void connectHandlers();
    void anchorToGroupWidth();

    std::future<PreparedCatalogue> startCatalogue(const WindowSetup& setup);
    bool createFromSetup(PreparedCatalogue prepared);
    bool catalogueOpened(CatalogueOpening::Status status, const PreparedCatalogue* prepared);
    void LoadProvinceNames();
    void showProvinceNames(const QStringList& names, const QString& failure);
    void RestoreLastState();
    void SaveLastState();
    void shutdown();

    void ListBoxProvinceMouseMove(QListWidget* list, const QPoint& position);
    bool EditFlowKKeyPress(QKeyEvent* event);
    void setEditingCommandsEnabled(bool enabled);
    void showRepeatYearList(const QStringList& periods);
    void leaveRepeatYearList();
    QList<QPair<QString, QString>> listedCities();
    void showResult(const RunResult& result);
    // The inputs of a run as the window holds them, the work formula aside (the caller's to give).
    RunInputs runInputs() const;
    void showNoFormula();
    QList<QLineEdit*> parameterEdits() const;
    QLineEdit* editFor(Parameter parameter) const;
    void parameterPasteRejected(QLineEdit* edit);
    void failStartup(const QString& message, const QString& caption);

    // The controls; each objectName is the control name (m_listBoxProvince is "ListBoxProvince").
    QGroupBox* m_groupBox1 = nullptr;
    QListWidget* m_listBoxProvince = nullptr;
    QListWidget* m_listBoxCity = nullptr;
    QPushButton* m_buttonAdd = nullptr;
    QPushButton* m_buttonModify = nullptr;
    QComboBox* m_comboBoxFormulaInCity = nullptr;
    FormulaPanel* m_panelFormula = nullptr;
    QLabel* m_labelNotice = nullptr;
    QList<QPushButton*> m_speedButtons; // SpeedButton1..5
    QLineEdit* m_editRepeatYear = nullptr;
    QLineEdit* m_editStormTime = nullptr;
    QLineEdit* m_editFlowK = nullptr;
    QLineEdit* m_editFlowArea = nullptr;
    QLineEdit* m_editRunoffCoefficient = nullptr;
    QComboBox* m_comboBoxRepeatYear = nullptr;
    QPlainTextEdit* m_memoResult = nullptr;
    CitySearch* m_citySearch = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_formulaContextMenu = nullptr;
    QAction* m_menuShowAreaDefine = nullptr;
    QAction* m_menuConversion167 = nullptr;  // q = 167·i, checked unless the older factor is chosen
    QAction* m_menuConversion0006 = nullptr; // q = i ÷ 0.006
    QAction* m_menuExit = nullptr;
    QAction* m_menuAddNew = nullptr;
    QAction* m_menuModify = nullptr;
    QAction* m_menuDel = nullptr;
    QAction* m_menuDelCurrentFormula = nullptr;
    QAction* m_menuRestoreHidden = nullptr;
    ErrorBalloon* m_balloon = nullptr;
    QTimer m_hintTimer;
    QListWidget* m_hintList = nullptr;

    // Unit-level state.
    ProgramFolders m_folders;
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<CatalogueSession> m_session;
    // Stands in for the user-formula file while there is no session.
    UserFormulaFile m_noUserFormulaFile{QString()};
    FormulaList m_cityFormulas;
    TFormulaObject m_workFormula;
    // CurrentFormula as the last run evaluated it (the run's own copy, kept here).
    std::shared_ptr<const TFormulaObject> m_runFormula;
    const TFormulaObject* m_currentFormula = nullptr;
    TInputData m_currentInput;
    // The P the user typed or chose; a period list that does not offer it shows its own first period only
    // while its city is shown.
    QString m_userRepeatYear;
    bool m_periodListShown = false;
    // Province, city and entry whose formula the panel's labels show.
    QStringList m_panelShows;
    // PadToWidth measures in the window's font; the same measure as pluvane-calc's.
    TextWidthFunction m_reportTextWidth;

    std::unique_ptr<FormulaEditing> m_formulaEditing;

    // The last error box's message with the inputs that caused it.
    QString m_lastShownError;
    // The messages shown during the current user action.
    QStringList m_actionMessages;
    int m_actionDepth = 0;

    bool m_startupFailed = false;
    bool m_firstIdleDone = false;
    bool m_firstIdleAwaited = false; // shown, waiting for the window's first exposure
    bool m_shutDown = false;
};
