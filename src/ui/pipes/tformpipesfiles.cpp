// The window's files: network CSV, project, exports, and the question before unsaved changes are lost.
#include "core/fileerrortext.h"
#include "ui/pipes/tformpipes.h"

#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeexport.h"
#include "calc/pipes/pipeproject.h"
#include "core/atomicfile.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/formulachooser.h"
#include "ui/pipes/pipesheetpdf.h"
#include "ui/pipes/pipetablemodel.h"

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

const QString ProjectFilter = QStringLiteral("雨水管渠项目 (*.json)");
} // namespace

void TFormPipes::markModified() {
    m_modified = true;
}

void TFormPipes::openNetwork(const QString& path) {
    try {
        m_model->setRows(readNetworkCsv(readFile(path)));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
    // The grid is the file's now; a project saved before holds another network.
    m_projectPath.clear();
    m_modified = false;
}

void TFormPipes::saveNetwork(const QString& path) const {
    writeFileAtomically(path, networkCsv(m_model->rows()));
}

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
        const QSignalBlocker block(m_chooser);
        m_chooser->choose(formula.province, formula.city, formula.entry);
    }
    const IntensitySelection chosen = m_chooser->selection();
    const bool sameCity = chosen.province == formula.province && chosen.city == formula.city;
    if (!sameCity || !sameFormulas(formula, chosen))
        m_projectFormula = selectionOfSnapshot(formula); // automatic cities need the catalogue: none then
    showDesign(project.design);
    m_model->setRows(project.rows); // computes
    m_projectPath = path;
    m_modified = false;
}

void TFormPipes::saveProject(const QString& path) {
    PipeProject project;
    project.rows = m_model->rows();
    project.design = designFromControls();
    project.formula = snapshotOf(IntensitySource(currentSelection()), m_catalogueVersion);
    writeFileAtomically(path, projectJson(project));
    m_projectPath = path;
    m_modified = false;
}

void TFormPipes::exportCsv(const QString& path) const {
    writePipeSheetCsv(path, requireView());
}

void TFormPipes::exportXlsx(const QString& path) const {
    writePipeSheetXlsx(path, requireView());
}

void TFormPipes::exportPdf(const QString& path) const {
    writePipeSheetPdf(path, requireView());
}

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

QString TFormPipes::askSavePath(const QString& title, const QString& filter, const QString& suffix,
                                const QString& proposed) {
    QFileDialog dialog(this, title, m_folder, filter);
    dialog.setObjectName(QStringLiteral("DialogSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension gets the filter's, before the overwrite question, as the open dialog
    // lists only files with it.
    dialog.setDefaultSuffix(suffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().first();
    m_folder = QFileInfo(path).absolutePath();
    return path;
}

void TFormPipes::ButtonOpenNetworkClick() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开管网CSV"), m_folder,
                                                      QStringLiteral("CSV (*.csv *.txt)"));
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    runFileAction(QStringLiteral("打开管网CSV"), [&] { openNetwork(path); });
}

void TFormPipes::ButtonSaveNetworkClick() {
    const QString path =
        askSavePath(QStringLiteral("保存管网CSV"), QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty())
        runFileAction(QStringLiteral("保存管网CSV"), [&] { saveNetwork(path); });
}

void TFormPipes::ButtonOpenProjectClick() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("打开项目"), m_folder, ProjectFilter);
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    runFileAction(QStringLiteral("打开项目"), [&] { openProject(path); });
}

void TFormPipes::ButtonSaveProjectClick() {
    saveProjectWithDialog();
}

bool TFormPipes::saveProjectWithDialog() {
    const QString path =
        askSavePath(QStringLiteral("保存项目"), ProjectFilter, QStringLiteral("json"), m_projectPath);
    return !path.isEmpty() && runFileAction(QStringLiteral("保存项目"), [&] { saveProject(path); });
}

void TFormPipes::exportWithDialog(const QString& filter, const QString& suffix,
                                  void (TFormPipes::*write)(const QString&) const) {
    const QString path = askSavePath(QStringLiteral("导出"), filter, suffix);
    if (!path.isEmpty())
        runFileAction(QStringLiteral("导出"), [&] { (this->*write)(path); });
}

// 保存 writes the project's file, asking for one when there is none yet; a save not done keeps the window.
// An empty grid has nothing worth a question.
void TFormPipes::closeEvent(QCloseEvent* event) {
    if (!m_modified || m_model->rowCount() == 0) {
        event->accept();
        return;
    }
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
    bool close = false;
    switch (question.exec()) {
    case QMessageBox::Save:
        close = m_projectPath.isEmpty()
                    ? saveProjectWithDialog()
                    : runFileAction(QStringLiteral("保存项目"), [this] { saveProject(m_projectPath); });
        break;
    case QMessageBox::Discard:
        close = true;
        break;
    default:
        break;
    }
    event->setAccepted(close);
}
