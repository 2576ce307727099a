// The window's files: network CSV, project, exports, and the question before unsaved changes are lost.
#include "core/fileerrortext.h"
#include "ui/pipes/tformpipes.h"

#include "calc/export/docxwriter.h"
#include "calc/export/pdf/reportpdf.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeexport.h"
#include "calc/pipes/pipeproject.h"
#include "calc/pipes/pipereport.h"
#include "core/atomicfile.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/formulachooser.h"
#include "ui/common/reportexport.h"
#include "ui/common/titleblockdialog.h"
#include "ui/pipes/pipecheckspanel.h"
#include "ui/pipes/pipeprofilepanel.h"
#include "ui/pipes/pipetablemodel.h"

#include <QChart>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
QByteArray readFile(const QString& path) {
    return readNetworkFile(path);
}
} // namespace

// The flag is cleared again in three places only: openNetwork, openProject and saveProject. Saving
// the network CSV or exporting leaves it set.
void TFormPipes::markModified() {
    m_modified = true;
}

// The file is read and parsed before setRows is called, so one that cannot be read leaves the
// grid, the project path and the modified flag as they were. The error is rethrown with the path
// in front because the caller shows the message as it stands.
void TFormPipes::openNetwork(const QString& path) {
    try {
        m_model->setRows(readNetworkCsv(readFile(path)));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
    // The grid is the file's now; a project saved before holds another network.
    m_projectPath.clear();
    // Cleared after setRows, so a change signalled while the rows are filled in does not leave a
    // freshly opened network marked as modified.
    m_modified = false;
}

// Writes the rows alone, not the design settings, checks or title block. It therefore does not
// count as saving the project, and closing still asks.
void TFormPipes::saveNetwork(const QString& path) const {
    writeFileAtomically(path, networkCsv(m_model->rows()));
}

// Everything is parsed into a local project first; the window is touched only once that has
// succeeded. From there the order matters: formula, design, checks and profile choice must be in
// place before setRows, which computes with them.
void TFormPipes::openProject(const QString& path) {
    PipeProject project;
    try {
        project = readProjectJson(readFile(path));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
    const FormulaSnapshot& formula = project.formula;
    m_projectFormula.reset();
    if (!formula.province.isEmpty()) {
        // Keeps the chooser's signals from reaching the window while the project is only half
        // shown. The block ends with this scope, so later choices by the user are heard again.
        const QSignalBlocker block(m_chooser);
        m_chooser->choose(formula.province, formula.city, formula.entry);
    }
    const IntensitySelection chosen = m_chooser->selection();
    // The snapshot is kept when the chooser could not be brought to the project's city, or when it
    // could but the formulas there differ from the saved ones. A project thus keeps computing on
    // the formula it was saved with, even if the same city's entry has since changed in the
    // catalogue.
    const bool sameCity = chosen.province == formula.province && chosen.city == formula.city;
    if (!sameCity || !sameFormulas(formula, chosen))
        m_projectFormula = selectionOfSnapshot(formula); // automatic cities need the catalogue: none then
    showDesign(project.design);
    m_checks->showDesign(project.checks);
    // One filled field is enough for the project's block to replace the current one as a whole,
    // its blank fields included.
    const auto& entered = project.titleBlock.fields();
    if (std::any_of(entered.cbegin(), entered.cend(),
                    [](const auto& field) { return !field.second.isEmpty(); }))
        m_titleBlock = project.titleBlock;          // an older project has none: the last one entered stays
    m_profile->setWantedId(project.profileThrough); // before the sheet it is drawn on
    m_model->setRows(project.rows);                 // computes
    m_projectPath = path;
    m_modified = false;
}

// The path and the flag change only after the write has succeeded. If it throws, the worksheet
// stays modified and still belongs to its former project file.
void TFormPipes::saveProject(const QString& path) {
    PipeProject project;
    project.rows = m_model->rows();
    project.design = designFromControls();
    project.checks = m_checks->design();
    // Stores the formula itself beside the catalogue version, which is what openProject later
    // compares with the catalogue.
    project.formula = snapshotOf(IntensitySource(currentSelection()), m_catalogueVersion);
    project.titleBlock = m_titleBlock;
    project.profileThrough = m_profile->wantedId();
    writeFileAtomically(path, projectJson(project));
    m_projectPath = path;
    m_modified = false;
}

// requireView is evaluated before the writer is entered, so without a computed sheet it throws and
// no file is touched.
void TFormPipes::exportCsv(const QString& path) const {
    writePipeSheetCsv(path, requireView());
}

void TFormPipes::exportXlsx(const QString& path) const {
    writePipeSheetXlsx(path, requireView());
}

void TFormPipes::exportPdf(const QString& path) const {
    writeReportPdf(path, reportDocument());
}

void TFormPipes::exportDocx(const QString& path) const {
    writeReportDocx(path, reportDocument());
}

ReportDocument TFormPipes::reportDocument() const {
    // A copy, so that the picked path goes into the report without altering the window's last
    // computation.
    PipeSheetView view = requireView();
    view.profilePath = m_profile->pickedPath();
    return pipeReportDocument(view, m_titleBlock, m_profile->mainPathPng(), 2, m_profile->pickedPathPng());
}

void TFormPipes::editTitleBlock() {
    if (askTitleBlock(this, m_titleBlock))
        markModified();
}

void TFormPipes::exportReportWithDialog() {
    // Without a computation the label is empty and the dialog still opens; the reason is then
    // shown by runFileAction, inside which reportDocument is called.
    const QString label = m_view ? m_view->formulaLabel : QString();
    // The title block is the project's (标题栏…), not asked again here.
    const QString path = askReportPath(this, label, QStringLiteral("雨水管渠水力计算书"));
    if (path.isEmpty())
        return;
    // Typeset off the window's thread: a long network is many pages. The path's extension picks the format.
    runFileAction(QStringLiteral("导出"), [&] { writeReportWithProgress(this, path, reportDocument()); });
}

// Runs the action before returning, so callers may capture locals by reference. Only Error and a
// failed allocation are turned into messages; other exceptions pass through.
bool TFormPipes::runFileAction(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& error) {
        QMessageBox::warning(this, title, error.message());
        return false;
    } catch (const std::bad_alloc&) {
        QMessageBox::warning(this, title, outOfMemoryText(title));
        return false;
    }
}

QString TFormPipes::askOpenPath(ExportKind kind, const QString& title, const QString& filter) {
    // Qt's own dialog, as the save dialogs are; a network opened is saved back beside it.
    ExportFolders& folders = ExportFolders::of(this);
    const QString path = QFileDialog::getOpenFileName(this, title, folders.startFolder(kind), filter, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty path and leaves the remembered folder alone.
    if (!path.isEmpty())
        folders.remember(kind, path);
    return path;
}

// Opening replaces the grid: changes not in a file are asked about first, as on closing.
void TFormPipes::ButtonOpenNetworkClick() {
    if (!askToSaveChanges())
        return;
    // Choosing 不保存 clears neither the grid nor the flag, so cancelling here still loses nothing.
    const QString path = askOpenPath(ExportKind::PipeNetwork, QStringLiteral("打开管网CSV"),
                                     QStringLiteral("CSV (*.csv *.txt)"));
    if (!path.isEmpty())
        runFileAction(QStringLiteral("打开管网CSV"), [&] { openNetwork(path); });
}

void TFormPipes::ButtonSaveNetworkClick() {
    const QString path = askSavePath(ExportKind::PipeNetwork, QStringLiteral("保存管网CSV"));
    if (!path.isEmpty())
        runFileAction(QStringLiteral("保存管网CSV"), [&] { saveNetwork(path); });
}

void TFormPipes::ButtonOpenProjectClick() {
    if (!askToSaveChanges())
        return;
    const QString path = askOpenPath(ExportKind::PipeProject, QStringLiteral("打开项目"),
                                     exportFilter(ExportKind::PipeProject));
    if (!path.isEmpty())
        runFileAction(QStringLiteral("打开项目"), [&] { openProject(path); });
}

void TFormPipes::ButtonSaveProjectClick() {
    saveProjectWithDialog();
}

// False covers both a cancelled dialog and a failed write, which askToSaveChanges relies on to
// keep the worksheet open.
bool TFormPipes::saveProjectWithDialog() {
    const QString path = askSavePath(ExportKind::PipeProject, QStringLiteral("保存项目"), m_projectPath);
    return !path.isEmpty() && runFileAction(QStringLiteral("保存项目"), [&] { saveProject(path); });
}

void TFormPipes::exportWithDialog(ExportKind kind, const QString& what,
                                  void (TFormPipes::*write)(const QString&) const) {
    const QString label = m_view ? m_view->formulaLabel : QString();
    const QString path = askSavePath(kind, QStringLiteral("导出"),
                                     exportFileName(label, what, filterSuffix(exportFilter(kind))));
    if (!path.isEmpty())
        runFileAction(QStringLiteral("导出"), [&] { (this->*write)(path); });
}

QString TFormPipes::askSavePath(ExportKind kind, const QString& title, const QString& proposed) {
    ExportRequest request{kind, title, {}, 0, proposed};
    request.dialogName = QStringLiteral("DialogSave");
    return askExportFile(this, ExportFolders::of(this), request).path;
}

// 保存 writes the project's file, asking for one when there is none yet; a save not done keeps the worksheet.
// An empty grid has nothing worth a question.
bool TFormPipes::askToSaveChanges() {
    if (!m_modified || m_model->rowCount() == 0)
        return true;
    QMessageBox question(QMessageBox::Question, windowTitle(), QStringLiteral("保存对管渠表的修改吗？"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("MessageSaveChanges"));
    question.button(QMessageBox::Save)->setText(QStringLiteral("保存"));
    question.button(QMessageBox::Save)->setObjectName(QStringLiteral("ButtonSave"));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("不保存"));
    question.button(QMessageBox::Discard)->setObjectName(QStringLiteral("ButtonDiscard"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    question.button(QMessageBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
    case QMessageBox::Save:
        // The path handed over is a reference to m_projectPath itself, so saveProject must not
        // change that member before the file is written.
        return m_projectPath.isEmpty()
                   ? saveProjectWithDialog()
                   : runFileAction(QStringLiteral("保存项目"), [this] { saveProject(m_projectPath); });
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// Only asks and closes nothing; closeAgreed does the closing afterwards without a second question.
bool TFormPipes::mayClose() {
    return askToSaveChanges();
}

void TFormPipes::closeAgreed() {
    // Set before close(), which delivers closeEvent at once and reads the flag there. If the
    // window stays open after all, it is reset so that the next close asks again.
    m_closeAgreed = true;
    if (!close())
        m_closeAgreed = false;
}

void TFormPipes::closeEvent(QCloseEvent* event) {
    // An agreed close skips the question. The series is saved only when the window really goes.
    event->setAccepted(m_closeAgreed || askToSaveChanges());
    if (event->isAccepted())
        saveSeries();
}
