// The share area of the add/modify dialog: the message, contact number and attachments sent with a share.
#include "ui/edit/tformaddmodifyformula.h"

#include "ui/edit/addmodifylayout.h"
#include "ui/edit/editingtexts.h"
#include "ui/edit/formulainfofields.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace AddModifyLayout;

namespace {
// The list shows bare file names; the full path is kept under this role, and attachmentPaths reads
// it back from there.
const int PathRole = Qt::UserRole;
// One entry that lists every file: "*.*" would hide files without an extension here.
const QString AttachmentFilter = QStringLiteral("暴雨强度公式相关文件(*)");
} // namespace

// Builds the area once, hidden, at fixed coordinates inside the group; CheckBoxShareClick later
// shows it and makes room for it.
void TFormAddModifyFormula::buildShareArea() {
    m_groupBoxShare = new QGroupBox(this);
    m_groupBoxShare->setObjectName(QStringLiteral("GroupBox_Share"));
    m_groupBoxShare->hide();
    QWidget* group = m_groupBoxShare;
    const int fieldX = 56;
    const int fieldWidth = DesignWidth - fieldX - 16;
    addLabel(group, QStringLiteral("留言："), QRect(LabelX, 14, 48, 16));
    m_editMemo = addEdit(group, QStringLiteral("EditMemo"), QRect(fieldX, 12, fieldWidth, RowHeight));
    // The source goes with the share from the formula's own rows above. The contact number goes with the
    // share only; the caller remembers it between runs.
    addLabel(group, QStringLiteral("手机："), QRect(LabelX, 38, 48, 16));
    m_editPhone = addEdit(group, QStringLiteral("EditPhone"), QRect(fieldX, 36, fieldWidth, RowHeight));
    addLabel(group, QStringLiteral("附件："), QRect(LabelX, 62, 48, 16));
    m_listAboutFiles = new QListWidget(group);
    m_listAboutFiles->setObjectName(QStringLiteral("ListBoxAboutFiles"));
    m_listAboutFiles->setToolTip(QStringLiteral("公式有关的图片、文件等"));
    m_listAboutFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list gives up 34 of the field's width: 30 for the two buttons and a gap of 4. The
    // buttons, 23 high at y 60 and 87, end at 110, level with the list's lower edge.
    m_listAboutFiles->setGeometry(fieldX, 60, fieldWidth - 34, 50);
    m_buttonAddFile = new QPushButton(QStringLiteral("+"), group);
    m_buttonAddFile->setObjectName(QStringLiteral("ButtonAdd"));
    m_buttonAddFile->setToolTip(QStringLiteral("添加公式相关的文件，如图片、WORD、PDF等"));
    m_buttonAddFile->setGeometry(fieldX + fieldWidth - 30, 60, 30, 23);
    m_buttonDelFile = new QPushButton(QStringLiteral("-"), group);
    m_buttonDelFile->setObjectName(QStringLiteral("ButtonDel"));
    m_buttonDelFile->setToolTip(QStringLiteral("删除列表中选中的文件"));
    m_buttonDelFile->setGeometry(fieldX + fieldWidth - 30, 87, 30, 23);

    // One dialog is kept for the life of the window and run again by each click on the add button.
    m_openDialog = new QFileDialog(this, QString(), QString(), AttachmentFilter);
    m_openDialog->setObjectName(QStringLiteral("OpenDialog1"));
    m_openDialog->setFileMode(QFileDialog::ExistingFiles);
    m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: the same on every desktop, without a read-only check box, resizable.
    m_openDialog->setOption(QFileDialog::DontUseNativeDialog);
    m_openDialog->setSizeGripEnabled(true);
}

// Height and visibility both follow the box's current state rather than toggling, so a repeated
// call changes nothing.
void TFormAddModifyFormula::CheckBoxShareClick() {
    const bool open = m_checkBoxShare->isChecked();
    setOuterHeight(open ? OpenHeight : ClosedHeight);
    m_groupBoxShare->setVisible(open);
}

void TFormAddModifyFormula::ButtonAddClick() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    addAttachments(m_openDialog->selectedFiles());
}

// Paths already listed are skipped. The list is read again for each path, so a path that occurs
// twice in the same call is also added once. The comparison is by exact text: "a.pdf" and "A.pdf"
// both stay.
void TFormAddModifyFormula::addAttachments(const QStringList& paths) {
    for (const QString& path : paths) {
        if (attachmentPaths().contains(path, Qt::CaseSensitive))
            continue;
        // Passing the list to the constructor appends the entry and makes the list its owner.
        auto* entry = new QListWidgetItem(QFileInfo(path).fileName(), m_listAboutFiles);
        entry->setData(PathRole, path);
        entry->setToolTip(path);
    }
}

QStringList TFormAddModifyFormula::attachmentPaths() const {
    QStringList paths;
    for (int row = 0; row < m_listAboutFiles->count(); ++row)
        paths << m_listAboutFiles->item(row)->data(PathRole).toString();
    return paths;
}

// A list can have a current entry that is not selected; both are required, so that the entry asked
// about is the one the user sees highlighted.
void TFormAddModifyFormula::ButtonDelClick() {
    QListWidgetItem* entry = m_listAboutFiles->currentItem();
    if (!entry || !entry->isSelected())
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("确认"),
                    EditingTexts::confirmAttachmentRemoval(entry->text()),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // Deleting the item also takes it out of the list widget, so no separate removal is needed.
    if (box.exec() == QMessageBox::Ok)
        delete entry;
}

bool TFormAddModifyFormula::shareRequested() const {
    return m_checkBoxShare->isChecked();
}

// The first three values are all texts: their order must match the fields of ShareEntries, as a
// swap would still compile.
ShareEntries TFormAddModifyFormula::shareEntries() const {
    return {m_editMemo->text(), m_info->sourceBox()->text(), m_editPhone->text(), attachmentPaths()};
}

// Replaces whatever the box holds, so a call after the user has typed a number would lose it.
void TFormAddModifyFormula::offerPhone(const QString& phone) {
    m_editPhone->setText(phone);
}
