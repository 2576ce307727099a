/*
 * Checks for a newer version, shows what it brings and installs it on request. check() runs while
 * the dialog is hidden and leaves its outcome in m_state, from which the caller learns whether to
 * show the dialog and, later, whether the program must end. The button handler works with the
 * address and version that check() stored, so check() has to come first. The check and the
 * installer drive the same progress bar.
 */
#include "ui/update/tformupdate.h"

#include "core/error.h"
#include "update/updatecheck.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
// The bar counts in int; a package beyond 2 GB would only make it coarse.
int barValue(qint64 value) {
    // 3000000000 bytes, for example, become 2147483647, where a plain cast would turn negative.
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

// The check runs before the dialog is shown, when nothing could cancel it; clicks on the main window wait,
// so it cannot be closed under the running check.
HttpSettings checkSettings(HttpSettings settings) {
    settings.handleUserInput = false;
    return settings;
}
const QString ManagedCopyNote = QStringLiteral("\r\n本程序是由系统的软件包管理器安装的，不能在程序内自动升级"
                                               "。请用软件包管理器升级，或到软件主页下载新版本。");
} // namespace

// m_environment is declared first and so initialised first; the other members must read it, as the
// parameter has already been moved from.
TFormUpdate::TFormUpdate(UpdateEnvironment environment, ProgramStarter& starter, QWidget* parent)
    : QDialog(parent), m_environment(std::move(environment)), m_checkHttp(checkSettings(m_environment.http)),
      m_installer(m_environment, starter) {
    buildLayout();
    connectHandlers();
}

void TFormUpdate::buildLayout() {
    setObjectName(QStringLiteral("FormUpdate"));
    setWindowTitle(QStringLiteral("自动升级"));
    auto* group = new QGroupBox(QStringLiteral("更新内容"), this);
    m_memoWhatNew = new QPlainTextEdit(QStringLiteral("已经是最新版本"), group);
    m_memoWhatNew->setObjectName(QStringLiteral("Memo_WhatNew"));
    m_memoWhatNew->setReadOnly(true);
    m_memoWhatNew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_memoWhatNew);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setValue(0);
    m_buttonOk = new QPushButton(QStringLiteral("升级"), this);
    m_buttonOk->setObjectName(QStringLiteral("Button_OK"));
    m_buttonOk->setDefault(true);
    m_buttonCancel = new QPushButton(QStringLiteral("取消"), this);
    m_buttonCancel->setObjectName(QStringLiteral("Button_Cancle"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_buttonOk);
    buttons->addWidget(m_buttonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_progressBar);
    layout->addLayout(buttons);
    resize(420, 300);
    // Fixed at the larger of hint and 420×300 in each direction: a hint of 380×340 gives 420×340.
    setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
}

void TFormUpdate::connectHandlers() {
    connect(m_buttonOk, &QPushButton::clicked, this, &TFormUpdate::Button_OKClick);
    connect(m_buttonCancel, &QPushButton::clicked, this, &TFormUpdate::reject);
    // BlockingHttp reports 0 for an unannounced length, and a range of 0 to 0 would turn the bar
    // into a busy indicator; the addition makes it 1000000, and a length of 5000 becomes 1005000.
    connect(&m_checkHttp, &BlockingHttp::transferBegin, this,
            [this](qint64 length) { IdHTTP1WorkBegin(length + 1000000); });
    connect(&m_checkHttp, &BlockingHttp::transferProgress, this, &TFormUpdate::IdHTTP1Work);
    connect(&m_installer, &UpdateInstaller::progressStarted, this, &TFormUpdate::IdHTTP1WorkBegin);
    connect(&m_installer, &UpdateInstaller::progressChanged, this, &TFormUpdate::IdHTTP1Work);
    connect(&m_installer, &UpdateInstaller::errorReported, this, &TFormUpdate::showError);
}

// During check() the dialog is still hidden, so the box is then placed over the parent window.
void TFormUpdate::showError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), QStringLiteral("出错：%1").arg(message),
                    QMessageBox::Ok, isVisible() ? this : parentWidget());
    box.exec();
}

void TFormUpdate::check() {
    // Offered until shown otherwise: only a newer version leaves it so when check() ends.
    m_state = State::Offered;
    try {
        const UpdateCheckResult result =
            checkForUpdate(m_checkHttp, m_environment.descriptionAddress, m_environment.ownVersion);
        // Only a copy that can install by itself has its package address checked; an Error thrown
        // here counts as a failed check.
        if (result.newer && !m_environment.packageManaged)
            checkPackageAddress(result, m_environment.descriptionAddress);
        m_progressBar->setValue(0);
        m_iniDownZipUrl = result.description.packageAddress;
        m_announcedVersion = result.description.version;
        if (result.newer && m_environment.packageManaged) {
            m_memoWhatNew->setPlainText(result.description.whatsNewText() + ManagedCopyNote);
            m_buttonOk->setText(QStringLiteral("打开软件主页"));
        } else if (result.newer) {
            m_memoWhatNew->setPlainText(result.description.whatsNewText());
        } else {
            m_state = State::UpToDate;
            QMessageBox box(QMessageBox::Information, QStringLiteral("提示"),
                            QStringLiteral("已经是最新版本了"), QMessageBox::Ok, parentWidget());
            box.exec();
        }
    } catch (const Error& error) {
        // Without a description nothing is known about a newer version: nothing is offered, and the dialog,
        // which would say "已经是最新版本", is not shown.
        if (m_state == State::Cancelled)
            return;
        m_state = State::CheckFailed;
        showError(QStringLiteral("未能从升级服务器取得升级信息，无法检查更新。\n%1").arg(error.message()));
    }
}

void TFormUpdate::Button_OKClick() {
    // This branch leaves m_state at Offered, so programShouldEnd() stays false.
    if (m_environment.packageManaged) {
        if (m_openPage)
            m_openPage(QUrl(m_environment.vendorPage));
        accept();
        return;
    }
    QMessageBox notice(
        QMessageBox::Information, QStringLiteral("提示"),
        QStringLiteral("防护软件可能影响自动升级\n如不能正常升级，请关闭防护软件或直接到网站下载"),
        QMessageBox::Ok, this);
    notice.exec();
    // Disabled before install(), whose local event loop still takes clicks: a second one would
    // start another installation inside the first.
    m_buttonOk->setEnabled(false); // never enabled again, whatever the outcome
    if (m_installer.install(m_iniDownZipUrl, m_announcedVersion) != UpdateInstaller::Outcome::Finished)
        return;
    // The script and the new program run detached: this one ends through the main window's shutdown.
    m_state = State::Installed;
    accept();
}

// The state is set before the aborts because an aborted request makes get() throw, and check()
// stays silent only if it then finds Cancelled. Installed is kept, so a later close cannot hide
// that the program must end.
void TFormUpdate::reject() {
    if (m_state != State::Installed)
        m_state = State::Cancelled;
    m_installer.cancel();
    m_checkHttp.abort();
    QDialog::reject();
}

void TFormUpdate::IdHTTP1WorkBegin(qint64 maximum) {
    m_progressBar->setRange(0, barValue(maximum));
    // The bar is shared and may still hold the previous transfer's position.
    m_progressBar->setValue(0);
}

// QProgressBar ignores values outside its range, so bytes beyond the maximum leave the bar where
// it stands.
void TFormUpdate::IdHTTP1Work(qint64 position) {
    m_progressBar->setValue(barValue(position));
}
