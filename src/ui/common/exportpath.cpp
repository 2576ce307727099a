/*
 * Runs the save dialogs and keeps, by kind of file, the folder where the next one starts.
 * askExportPath finds the window's shared ExportFolders and hands it to askExportFile, which reads
 * the start folder, shows the dialog and remembers the folder only after a usable name was
 * accepted. The helpers at the end work on filter and path strings alone.
 */
#include "ui/common/exportpath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

ExportFolders::ExportFolders(QObject* parent, QStringList defaults)
    : QObject(parent), m_defaults(std::move(defaults)) {
    if (m_defaults.isEmpty())
        m_defaults << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath();
}

ExportFolders& ExportFolders::of(QObject* anchor) {
    QObject* root = anchor;
    while (root->parent())
        root = root->parent();
    // Only direct children are searched, since the shared object is created below as a child of
    // the root; Qt deletes it together with the root. The anchor must not be null.
    if (auto* folders = root->findChild<ExportFolders*>(QString(), Qt::FindDirectChildrenOnly))
        return *folders;
    return *new ExportFolders(root);
}

QString ExportFolders::startFolder(ExportKind kind) const {
    const QString folder = m_folders.value(kind);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : lastFolder();
}

QString ExportFolders::lastFolder() const {
    if (!m_last.isEmpty() && QDir(m_last).exists())
        return m_last;
    for (const QString& folder : m_defaults) {
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

void ExportFolders::remember(ExportKind kind, const QString& path) {
    m_last = QFileInfo(path).absolutePath();
    m_folders.insert(kind, m_last);
}

QString exportFilter(ExportKind kind) {
    switch (kind) {
    case ExportKind::Csv:
    case ExportKind::PipeNetwork:
        return QStringLiteral("CSV 文件 (*.csv)");
    case ExportKind::Xlsx:
        return QStringLiteral("Excel 工作簿 (*.xlsx)");
    case ExportKind::Png:
        return QStringLiteral("PNG 图片 (*.png)");
    case ExportKind::Svg:
        return QStringLiteral("SVG 图片 (*.svg)");
    case ExportKind::Pdf:
        return QStringLiteral("PDF 文件 (*.pdf)");
    case ExportKind::Docx:
        return QStringLiteral("Word 文档 (*.docx)");
    case ExportKind::SwmmInput:
        return QStringLiteral("SWMM 输入文本 (*.inp *.txt)");
    case ExportKind::PipeProject:
        return QStringLiteral("雨水管渠项目 (*.json)");
    // This kind has no filter of its own, so a request for it has to bring its filters.
    case ExportKind::FormulaPicture:
        break;
    }
    return {};
}

ExportChoice askExportFile(QWidget* parent, ExportFolders& folders, const ExportRequest& request) {
    const QString folder = folders.startFolder(request.kind);
    const QStringList filters =
        request.filters.isEmpty() ? QStringList{exportFilter(request.kind)} : request.filters;
    QFileDialog dialog(parent, request.title, folder);
    dialog.setObjectName(request.dialogName);
    // Qt's own dialog is forced whatever options the request holds, because addControls needs a
    // dialog made of widgets.
    dialog.setOptions(request.options | QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // An index out of range gives an empty string here, and so no default suffix.
    const QString chosen = filters.value(request.filter);
    dialog.selectNameFilter(chosen);
    // Set before the dialog accepts, so that its overwrite question is about the name written.
    dialog.setDefaultSuffix(filterSuffix(chosen));
    // Keeps the suffix in step with the filter the user picks: after a change from *.png to *.svg,
    // "plot" is saved as "plot.svg".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    if (!request.proposedName.isEmpty())
        dialog.selectFile(exportStartPath(folder, request.proposedName));
    if (request.addControls)
        request.addControls(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // Leaves before remember(), so a blank name does not change the start folder.
    if (isBlankFileName(path))
        return {};
    folders.remember(request.kind, path);
    return {path, int(filters.indexOf(dialog.selectedNameFilter()))};
}

QString askExportPath(QWidget* window, ExportKind kind, const QString& title, const QString& proposedName) {
    return askExportFile(window, ExportFolders::of(window), {kind, title, {}, 0, proposedName}).path;
}

QString filterSuffix(const QString& filter) {
    // The capture ends at a space, semicolon, star or closing bracket: "(*.tar.gz)" gives
    // "tar.gz", while "(*.*)" does not match and gives an empty suffix.
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([^\\s;)*]+)"));
    return firstPattern.match(filter).captured(1);
}

QString exportStartPath(const QString& folder, const QString& proposedName) {
    // filePath returns an absolute name unchanged, which is how a whole path is kept.
    return QDir(folder).filePath(proposedName);
}

bool isBlankFileName(const QString& path) {
    return QFileInfo(path).completeBaseName().trimmed().isEmpty();
}

QString exportFileName(const QString& label, const QString& what, const QString& suffix) {
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // simplified() runs first, so tabs and line breaks become single spaces and not underscores:
    // "a/b" and "c" with "csv" give "a_b c.csv". The suffix is passed without its dot.
    QString name = QString(label + u' ' + what).simplified();
    name.replace(refused, QStringLiteral("_"));
    return name + u'.' + suffix;
}
