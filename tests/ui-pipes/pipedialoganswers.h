#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the window's modal dialogs as a person would, each as it comes: the save question with one of its
// buttons, the file dialog with a typed name.
class DialogAnswers : public QObject {
public:
    DialogAnswers() {
        connect(&m_poll, &QTimer::timeout, this, &DialogAnswers::answer);
        m_poll.start(10);
    }
    QString question; // the text of the question asked, if any
    QString button;   // "ButtonSave", "ButtonDiscard" or "ButtonCancel"
    QString fileName; // typed into the file dialog; empty: the dialog is cancelled
    // Typed into the file dialogs in turn, before `fileName` is; an empty one cancels its dialog.
    QStringList fileNames;
    int fileDialogs = 0;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            if (auto* chosen = box->findChild<QPushButton*>(button))
                chosen->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            const QString typed = fileNames.isEmpty() ? fileName : fileNames.takeFirst();
            if (typed.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's own 保存 button does
        }
    }
    QTimer m_poll;
};

namespace {
// Copied from a spreadsheet: tabs, a header row with the column names.
const QString Network = QStringLiteral("id\tto\tarea_ha\tpsi\tsurfaces\tlength_m\tslope\tn\tt1_min\n"
                                       "A\tC\t2.0\t0.6\t\t120\t0.004\t0.013\t10\n"
                                       "B\tC\t\t\t0.9:1.0;0.2:0.5\t90\t0.005\t0.013\t8\n"
                                       "C\tD\t1.0\t0.5\t\t150\t0.003\t0.013\t\n"
                                       "D\t\t\t\t\t100\t0.02\t0.013\t\n");
} // namespace
