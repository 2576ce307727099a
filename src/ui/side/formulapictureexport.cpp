#include "ui/side/formulapictureexport.h"

#include "core/error.h"
#include "ui/side/formulapicturename.h"
#include "ui/side/formulapicturewriter.h"

#include <QFileInfo>
#include <QMessageBox>

FormulaPictureExport::FormulaPictureExport(QWidget* panel, QWidget* dialogParent, DesktopOpener opener,
                                           ErrorReporter reportError, QObject* parent)
    : QObject(parent), m_panel(panel), m_dialogParent(dialogParent), m_open(std::move(opener)),
      m_reportError(std::move(reportError)) {}

void FormulaPictureExport::BMP1Click(int tag, const QString& province, const QString& city,
                                     const QString& formulaEntry) {
    const Choice choice = askFileName(defaultFormulaPictureName(province, city, formulaEntry, tag), tag);
    if (QFileInfo(choice.fileName).fileName().trimmed().isEmpty() || choice.typeIndex == 0)
        return;
    const QString fileName = withPictureTypeExtension(choice.fileName, choice.typeIndex);
    // The dialog asked about the name as typed; a different file that the new extension points at is asked
    // about here.
    if (fileName != choice.fileName && QFileInfo::exists(fileName) && !confirmReplacingOther(fileName))
        return;
    try {
        if (SaveFormulaPicture(m_panel, fileName))
            m_open(QUrl::fromLocalFile(fileName));
    } catch (const Error& error) {
        m_reportError(error.message());
    }
}

FormulaPictureExport::Choice FormulaPictureExport::askFileName(const QString& proposedName,
                                                               int typeIndex) const {
    QFileDialog dialog(m_dialogParent);
    dialog.setOptions(m_dialogOptions);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = pictureTypeFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.at(typeIndex - 1));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), pictureTypeIndexOfFilter(dialog.selectedNameFilter())};
}

bool FormulaPictureExport::confirmReplacingOther(const QString& fileName) const {
    const auto answer =
        QMessageBox::question(m_dialogParent, QStringLiteral("确认"),
                              QStringLiteral("%1 已存在。\n要替换它吗？").arg(QFileInfo(fileName).fileName()),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Ok;
}
