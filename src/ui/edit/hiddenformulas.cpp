/*
 * Runs a modal box on the stack: one list row per hidden formula, the id carried in the row's
 * data, and a restore button that follows the ticks. Once exec() returns Accepted, the ticked rows
 * are read from the list, which still exists because the dialog is destroyed only at the return.
 * An empty `hidden` leaves no row to tick, so the box can only be cancelled.
 */
#include "ui/edit/hiddenformulas.h"

#include "ui/edit/editingtexts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int IdRole = Qt::UserRole;
}

QStringList chooseFormulasToRestore(QWidget* owner, const QList<CatalogueFormulaPlace>& hidden) {
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("FormRestoreFormulas"));
    dialog.setWindowTitle(QStringLiteral("恢复隐藏的公式"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("以下目录公式已被删除（隐藏）。勾选要恢复的公式："), &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ListBoxHiddenFormulas"));
    for (const CatalogueFormulaPlace& place : hidden) {
        auto* entry = new QListWidgetItem(
            EditingTexts::hiddenFormulaEntry(place.id, place.province, place.city, place.title), list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
        // The visible text is for reading; the id kept in the row is what goes back to the caller.
        entry->setData(IdRole, place.id);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore = buttons->addButton(QStringLiteral("恢复"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("ButtonRestore"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Nothing ticked restores nothing: the button waits for a tick.
    restore->setEnabled(false);
    // Connected after the rows are filled, so setting them up does not run this. All rows are
    // looked at again at each change: with two ticked, clearing one keeps the button enabled and
    // clearing the other disables it.
    QObject::connect(list, &QListWidget::itemChanged, restore, [list, restore] {
        bool any = false;
        for (int row = 0; row < list->count(); ++row)
            any = any || list->item(row)->checkState() == Qt::Checked;
        restore->setEnabled(any);
    });
    dialog.resize(360, 260);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList ids;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            ids << list->item(row)->data(IdRole).toString();
    }
    return ids;
}
