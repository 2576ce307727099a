#pragma once

#include "update/blockinghttp.h"
#include "update/updateenvironment.h"
#include "update/updateinstaller.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ProgramStarter;

// "自动升级": check() asks the vendor's description, the dialog shows what is new and installs on "升级".
// Transfers block inside a local event loop, so "取消" works while they run.
class TFormUpdate : public QDialog {
    Q_OBJECT

public:
    TFormUpdate(UpdateEnvironment environment, ProgramStarter& starter, QWidget* parent = nullptr);

    // Opens the vendor's page for a copy managed by the package manager ("打开软件主页" in place of "升级").
    void setPageOpener(std::function<void(const QUrl&)> open) { m_openPage = std::move(open); }

    // FormCreate: asks the server, right after construction and before the dialog is shown; a version that is
    // not newer is told in a message box, a failure (no server, no usable description) in the error box,
    // naming the address and the reason.
    void check();

    // False when there is nothing to offer (the server's version is not newer, or the check failed): then the
    // dialog is not shown.
    bool updateDialogWanted() const { return m_state == State::Offered; }
    // True once an update is installed and its script started: the program must end now.
    bool programShouldEnd() const { return m_state == State::Installed; }
    const QString& downloadAddress() const { return m_iniDownZipUrl; }

    void reject() override; // closing the window cancels like "取消"

private:
    enum class State { Offered, UpToDate, CheckFailed, Cancelled, Installed };

    void buildLayout();
    void connectHandlers();
    void showError(const QString& message);
    void Button_OKClick();
    void IdHTTP1WorkBegin(qint64 maximum);
    void IdHTTP1Work(qint64 position);

    UpdateEnvironment m_environment;
    BlockingHttp m_checkHttp;
    UpdateInstaller m_installer;
    QString m_iniDownZipUrl;
    QString m_announcedVersion; // the package must state the same
    State m_state = State::Offered;
    std::function<void(const QUrl&)> m_openPage;

    QPlainTextEdit* m_memoWhatNew = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_buttonOk = nullptr;
    QPushButton* m_buttonCancel = nullptr;
};
