#pragma once

#include "calc/export/reportdocument.h"
#include "calc/intensitysource.h"
#include "calc/pipes/pipeoutput.h"
#include "catalogue/formulacatalogue.h"
#include "core/settingsfile.h"
#include "ui/common/asksbeforeclosing.h"
#include "ui/common/exportpath.h"
#include "ui/pipes/pipeswmmdialog.h"

#include <QWidget>
#include <optional>

class BackgroundRun;
class FormulaChooser;
class PipeChecksPanel;
class PipeProfilePanel;
class PipeTableModel;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "雨水管渠计算表": the network as an editable table, computed segment by segment on the chosen formula
// with every edit, results and warnings beside the inputs, the main path's profile below.
class TFormPipes : public QWidget, public AsksBeforeClosing {
    Q_OBJECT

public:
    explicit TFormPipes(FormulaCatalogue& catalogue, QWidget* parent = nullptr);

    // Opens on the main window's selection.
    void choose(const QString& province, const QString& city, int entry);
    // Stored in project files beside the formula's snapshot, e.g. the catalogue's update date.
    void setCatalogueVersion(const QString& version) { m_catalogueVersion = version; }
    // The series typed is kept in options.ini at `settingsPath` (when it is edited and when the window
    // closes) and shown when the window opens without one.
    void rememberSeriesIn(const QString& settingsPath);

    PipeTableModel& model() { return *m_model; }
    // The last computation, or why there is none.
    const std::optional<PipeSheetView>& view() const { return m_view; }
    const QString& failure() const { return m_failure; }
    // The worksheet's calculation, on a worker for a large network.
    BackgroundRun& run() const { return *m_run; }
    // Changes not in a file since the network was opened or the project saved: closing, and opening a file
    // in their place, asks to save them.
    bool isModified() const { return m_modified; }

    bool mayClose() override;
    void closeAgreed() override;

    // The file actions behind the buttons; each throws Error naming the file and the fault.
    void openNetwork(const QString& path);
    void saveNetwork(const QString& path) const;
    void openProject(const QString& path);
    // Also makes `path` the project's file, saved to when closing asks.
    void saveProject(const QString& path);
    void exportCsv(const QString& path) const;
    void exportXlsx(const QString& path) const;
    void exportPdf(const QString& path) const;
    void exportDocx(const QString& path) const;
    // 导出计算书: PDF or Word, as the dialog's type or the typed name's extension says.
    void exportReportWithDialog();
    // 标题栏…: the 计算书's title block, kept with the project.
    void editTitleBlock();
    // 导出SWMM模型: the last computation as a SWMM 5 model, the choice's storm at its P (tformpipesswmm.cpp).
    void exportSwmm(const QString& path, const PipeSwmmChoice& choice) const;
    SwmmModel swmmModel(const PipeSwmmChoice& choice) const;
    // The dialog of the storm and SWMM settings, then the file's name.
    void exportSwmmWithDialog();
    // The same model written to `path` on a worker (its progress and 取消 under the table); a fault is
    // shown in a message box once it is back, and a cancelled export leaves no file.
    void exportSwmmInBackground(const QString& path, const PipeSwmmChoice& choice);
    BackgroundRun& swmmRun() const { return *m_swmmRun; }
    // The 计算书 of the last computation, with the main path's profile drawn when it has its elevations, and
    // the path picked in the 纵断面 tab with its table and drawing.
    ReportDocument reportDocument() const;

signals:
    // A storage tank at a segment's outlet, from the table's context menu (pipestoragemenu.h).
    void segmentStorageRequested(const QString& province, const QString& city, int entry, double areaHa,
                                 double psi, double tcMin, const QString& note);

public slots:
    void compute();
    void pasteClipboard();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectControls();
    QPushButton* addButton(const QString& name, const QString& text);
    PipeDesign designFromControls() const;
    // The elevation and flow-rule choices (tformpipesoptions.cpp).
    QHBoxLayout* buildElevationControls();
    void connectElevationControls();
    void readElevationControls(PipeDesign& design) const;
    void showElevationControls(const PipeDesign& design);
    void saveSeries();
    void showDesign(const PipeDesign& design);
    IntensitySelection currentSelection() const;
    void showFailure(const QString& message);
    void showFormula(const IntensitySource& source);
    // The checks after sizing; their faults show in their panel and leave the sheet as computed.
    struct Computed;
    void showComputed(Computed& computed);
    const PipeSheetView& requireView() const;
    // What the SWMM model is made of, taken on the window's thread; throws Error as swmmModel does.
    struct SwmmParts;
    SwmmParts swmmParts(const PipeSwmmChoice& choice) const;
    // Builds the model of `choice` on the worker; `then` gets it on the window's thread if it could be
    // made and written (to `path` unless empty).
    void runSwmm(const QString& what, const QString& path, const PipeSwmmChoice& choice,
                 std::function<void()> then);
    void markModified();
    // False when the action failed; the message has been shown.
    bool runFileAction(const QString& title, const std::function<void()>& action);
    // A file name to open or save to, starting in the folder of the kind's last file; empty when
    // cancelled. A name typed without extension gets the kind's.
    QString askOpenPath(ExportKind kind, const QString& title, const QString& filter);
    QString askSavePath(ExportKind kind, const QString& title, const QString& proposed = {});
    bool saveProjectWithDialog();
    // "保存对管渠表的修改吗？" when there are changes to lose; false when they must stay (取消, or 保存 not
    // done).
    bool askToSaveChanges();

    void ButtonAddRowClick();
    void ButtonDeleteRowClick();
    void moveCurrentRow(int step);
    void ButtonOpenNetworkClick();
    void ButtonSaveNetworkClick();
    void ButtonOpenProjectClick();
    void ButtonSaveProjectClick();
    // what: the proposed name's part that says what the file holds.
    void exportWithDialog(ExportKind kind, const QString& what,
                          void (TFormPipes::*write)(const QString&) const);

    FormulaCatalogue& m_catalogue;
    FormulaChooser* m_chooser = nullptr;
    QLabel* m_formula = nullptr;
    QLineEdit* m_P = nullptr;
    QLineEdit* m_K = nullptr;
    QLineEdit* m_series = nullptr;
    QCheckBox* m_legacy = nullptr;
    QLineEdit* m_m = nullptr;
    QCheckBox* m_severalOutlets = nullptr;
    QPushButton* m_seriesPreset = nullptr;
    QComboBox* m_matching = nullptr;
    QLineEdit* m_minCover = nullptr;
    QLineEdit* m_maxDepth = nullptr;
    QCheckBox* m_carryUpstream = nullptr;
    std::optional<SettingsFile> m_settings;
    QTableView* m_table = nullptr;
    PipeTableModel* m_model = nullptr;
    PipeProfilePanel* m_profile = nullptr;
    PipeChecksPanel* m_checks = nullptr;
    QLabel* m_status = nullptr;
    BackgroundRun* m_run = nullptr;
    BackgroundRun* m_swmmRun = nullptr; // of its own: an edit during the export does not stop it
    QList<QPushButton*> m_buttons;
    std::optional<IntensitySelection>
        m_projectFormula; // a project's snapshot, until another formula is chosen
    std::optional<PipeSheetView> m_view;
    QString m_failure;
    QString m_catalogueVersion;
    // The 计算书's title block: the project's, else the one last entered in this window.
    ReportTitleBlock m_titleBlock;
    PipeSwmmChoice m_swmmChoice; // the SWMM dialog's last choice, offered again
    QString m_projectPath;       // the project file the worksheet was opened from or saved to
    bool m_modified = false;
    bool m_closeAgreed = false; // asked already, by the program ending
};
