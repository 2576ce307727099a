#pragma once

#include "blockinghttp.h"
#include "updateenvironment.h"
#include "updateinstaller.h"

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ProgramStarter;

// "自动升级": checks the vendor's description when created, shows what is new, and installs on "升级".
// Transfers block inside a local event loop, so "取消" works while they run.
class TFormUpdate : public QDialog {
    Q_OBJECT

public:
    TFormUpdate(UpdateEnvironment environment, ProgramStarter& starter, QWidget* parent = nullptr);

    // False only when the server's version is not newer: then the dialog is not shown.
    bool updateDialogWanted() const { return m_updateDialogWanted; }
    // True once an update is installed and its script started: the program must end now.
    bool programShouldEnd() const { return m_programShouldEnd; }
    const QString& downloadAddress() const { return m_iniDownZipUrl; }

    void reject() override; // closing the window cancels like "取消"

public slots:
    void FormCreate();
    void Button_OKClick();
    void Button_CancleClick();
    void IdHTTP1WorkBegin(qint64 maximum);
    void IdHTTP1Work(qint64 position);
    void IdHTTP1WorkEnd();

private:
    void buildLayout();
    void connectHandlers();
    void showError(const QString& message);
    void pauseBeforeEnding();

    UpdateEnvironment m_environment;
    BlockingHttp m_checkHttp;
    UpdateInstaller m_installer;
    QString m_iniDownZipUrl;
    bool m_updateDialogWanted = true;
    bool m_programShouldEnd = false;
    bool m_userAbort = false;

    QPlainTextEdit* m_memoWhatNew = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_buttonOk = nullptr;
    QPushButton* m_buttonCancel = nullptr;
};
