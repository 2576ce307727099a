/*
 * Shows a modal form with one line per title block field and writes the entries back only on
 * acceptance. The form is filled from a copy, so after a cancel the caller's block is untouched,
 * its empty date included.
 */
#include "ui/common/titleblockdialog.h"

#include "calc/inputlimits.h"

#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

bool askTitleBlock(QWidget* parent, ReportTitleBlock& block) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DialogTitleBlock"));
    dialog.setWindowTitle(QStringLiteral("计算书标题栏"));
    auto* form = new QFormLayout(&dialog);
    ReportTitleBlock shown = block;
    if (shown.date.trimmed().isEmpty())
        shown.date = QDate::currentDate().toString(Qt::ISODate);
    // These pointers, the names below and shown.fields() are matched by index alone. A field added
    // or moved in one has to be added or moved in all three, or text lands in the wrong member.
    QString* const fields[] = {&block.project, &block.part,     &block.subject, &block.designer,
                               &block.checker, &block.reviewer, &block.date};
    const char* const names[] = {"EditProject", "EditPart",     "EditSubject", "EditDesigner",
                                 "EditChecker", "EditReviewer", "EditDate"};
    QList<QLineEdit*> edits;
    const auto labelled = shown.fields();
    for (qsizetype i = 0; i < labelled.size(); ++i) {
        auto* edit = new QLineEdit(labelled[i].second, &dialog);
        edit->setObjectName(QLatin1String(names[i]));
        edit->setMinimumWidth(320);
        // A prefilled text over the limit is cut here too.
        edit->setMaxLength(InputLimits::MaxTitleBlockField);
        form->addRow(labelled[i].first + QStringLiteral("："), edit);
        edits << edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Surrounding spaces are dropped, so a field of blanks comes back empty. A date offered as
    // today's is stored like typed text.
    for (qsizetype i = 0; i < edits.size(); ++i)
        *fields[i] = edits[i]->text().trimmed();
    return true;
}
