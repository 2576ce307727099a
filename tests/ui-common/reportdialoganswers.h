#pragma once

// Answers the 计算书 export's dialogs as a person would, each as it comes: the title block with a project
// typed, the save dialog with a path typed (or cancelled), and any message box, recorded and closed.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class ReportDialogAnswers : public QObject {
public:
    ReportDialogAnswers() {
        connect(&m_poll, &QTimer::timeout, this, &ReportDialogAnswers::answer);
        m_poll.start(10);
    }
    QString project; // typed as 工程名称; empty: the title block is left as offered
    bool cancelTitle = false;
    QString path;           // typed into the save dialog; empty: it is cancelled
    QString offeredProject; // what the title block offered before anything was typed
    QString proposedName;   // what the save dialog proposed
    QStringList messages;
    bool cancelProgress = false; // 取消 on the progress dialog of a long write
    bool progressShown = false;

private:
    // Each answer is queued, so that a question the answer itself raises (the dialog's own "replace?")
    // is answered by the next poll instead of waiting behind this one.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        m_answered = modal;
        QTimer::singleShot(0, modal, [this, modal] { answerModal(modal); });
    }

    void answerModal(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            const QList<QAbstractButton*> buttons = box->buttons();
            if (!buttons.isEmpty())
                buttons.first()->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposedName = name->text();
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            name->setText(path);
            static_cast<QDialog*>(files)->accept(); // as the dialog's own 保存 button does
        } else if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            progressShown = true;
            if (auto* cancel = progress->findChild<QPushButton*>(); cancel && cancelProgress)
                cancel->click();
        } else if (modal->objectName() == u"DialogTitleBlock") {
            auto* dialog = static_cast<QDialog*>(modal);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("EditProject"));
            offeredProject = edit->text();
            if (cancelTitle) {
                dialog->reject();
                return;
            }
            if (!project.isEmpty())
                edit->setText(project);
            dialog->accept();
        }
    }
    QTimer m_poll;
    QPointer<QWidget> m_answered;
};

// The first bytes of a file: "%PDF-" for a PDF, "PK" for a .docx (a zip).
inline QByteArray fileStart(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}
