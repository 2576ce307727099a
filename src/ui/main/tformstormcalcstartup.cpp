// Start-up and shutdown of the main window: the catalogue session, the saved state, the first idle moment.
#include "ui/main/tformstormcalc.h"

#include "buildsettings.h"
#include "core/error.h"
#include "core/resourcefolder.h"
#include "core/savedstate.h"
#include "ui/main/citysearch.h"
#include "ui/main/errorballoon.h"
#include "ui/main/parameterkeys.h"
#include "ui/main/selectionwithoutclick.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <tuple>

namespace {
// When no paint has come by then, the previous run is restored anyway.
constexpr int FirstIdleAtTheLatestMs = 1000;
} // namespace

// ---- Start-up and shutdown -----------------------------------------------------------------------------

std::future<PreparedCatalogue> TFormStormCalc::startCatalogue(const WindowSetup& setup) {
    m_folders = resolveProgramFolders(setup.programFolder);
    m_settingsFile = std::make_unique<SettingsFile>(m_folders.settingsFile);
    if (!m_folders.installed) // the package manager owns an installed program's files
        prepareResourceFolder(m_folders.programFolder);
    // A malformed user line is shown and the lists keep what was built before it, the catalogue's included.
    return prepareCatalogueInBackground(
        CatalogueSessionSetup{setup.catalogueResource, m_folders.userFormulaFile,
                              CatalogueSessionSetup::MalformedLines::ReportAndSkip});
}

bool TFormStormCalc::createFromSetup(PreparedCatalogue prepared) {
    if (!prepared.session) {
        failStartup(prepared.copyError, ProductName);
        return false;
    }
    m_session = std::move(prepared.session);
    const UserAction startup(*this); // continued at the first idle moment
    // What the session reported while it was prepared is shown now, in order; later messages at once.
    for (const QString& message : m_session->reported())
        showErrorBox(message);
    m_session->setMessageSink([this](const QString& message) { showErrorBox(message); });
    return catalogueOpened(prepared.status, &prepared);
}

bool TFormStormCalc::OpenCatalogue() {
    if (!m_session)
        return false;
    const UserAction action(*this);
    return catalogueOpened(m_session->open(), nullptr);
}

// After an open: the failure ends the program; an open catalogue fills the province list (from `prepared`
// when it was read with the open) and selects.
bool TFormStormCalc::catalogueOpened(CatalogueOpening::Status status, const PreparedCatalogue* prepared) {
    switch (status) {
    case CatalogueOpening::Status::CopyMissing:
        failStartup(m_session->failureMessage(), QStringLiteral("信息"));
        return false;
    case CatalogueOpening::Status::OpenFailed:
        failStartup(m_session->failureMessage(), QStringLiteral("错误"));
        return false;
    case CatalogueOpening::Status::VersionMismatch:
        failStartup(QString(), QString()); // ends without a message
        return false;
    case CatalogueOpening::Status::Opened:
        break;
    }
    if (prepared)
        showProvinceNames(prepared->provinces, prepared->provincesError);
    else
        LoadProvinceNames();
    m_citySearch->invalidate();
    if (m_listBoxProvince->count() > 0) {
        if (m_listBoxProvince->currentRow() < 0)
            selectRow(m_listBoxProvince, 0);
        ListBoxProvinceClick();
    }
    return true;
}

// The program ends: after the message when there is one (a version mismatch ends silently).
void TFormStormCalc::failStartup(const QString& message, const QString& caption) {
    if (!message.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, this);
        box.exec();
    }
    m_startupFailed = true;
    if (m_session)
        m_session->close();
    if (isVisible())
        close();
}

void TFormStormCalc::LoadProvinceNames() {
    QStringList names;
    QString failure;
    try {
        names = m_session->provinces();
    } catch (const Error& error) {
        failure = error.message();
    }
    showProvinceNames(names, failure);
}

void TFormStormCalc::showProvinceNames(const QStringList& names, const QString& failure) {
    if (!failure.isEmpty())
        showErrorBox(failure);
    const QSignalBlocker blocker(m_listBoxProvince);
    m_listBoxProvince->clear();
    m_listBoxProvince->addItems(names);
}

// The first idle moment comes after the window has been shown on the display and painted there: the window
// shows the first city at once, and the previous run's selection follows. (A window is painted on the display
// when it is exposed; a zero timer started at show() would run first.) A window that is not exposed (started
// minimised, say) is restored a moment later all the same.
void TFormStormCalc::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_firstIdleDone || m_startupFailed || m_firstIdleAwaited)
        return;
    m_firstIdleAwaited = true;
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    QTimer::singleShot(FirstIdleAtTheLatestMs, this, &TFormStormCalc::FirstIdle);
}

// The zero timer runs once the exposure has been handled, and with it the painting.
void TFormStormCalc::noteFirstExposure(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || watched != windowHandle())
        return;
    watched->removeEventFilter(this);
    QTimer::singleShot(0, this, &TFormStormCalc::FirstIdle);
}

void TFormStormCalc::FirstIdle() {
    if (m_firstIdleDone || m_startupFailed)
        return;
    m_firstIdleDone = true;
    const UserAction startup(*this, UserAction::ContinuesLast);
    RestoreLastState();
    setWindowTitle(QStringLiteral("%1(Ver%2)").arg(ProductName, ProgramVersion));
}

void TFormStormCalc::RestoreLastState() {
    const SavedState state = readSavedState(*m_settingsFile);
    m_menuShowAreaDefine->setChecked(state.flag(StateKey::ShowAreaDefine, true));
    // A value other than the two keeps the standard's factor.
    setIntensityConversion(
        IntensityConversion::fromKey(state.text(StateKey::Conversion)).value_or(IntensityConversion()));

    // A value the inputs would refuse (a hand-edited or old file) keeps the box's default, silently.
    const QString repeatYear = state.text(StateKey::RepeatYear);
    if (present(repeatYear) && parameterTextUsable(repeatYear, true)) {
        const QSignalBlocker blocker(m_editRepeatYear);
        m_editRepeatYear->setText(repeatYear);
        m_userRepeatYear = repeatYear;
        selectEntry(m_comboBoxRepeatYear, m_comboBoxRepeatYear->findText(repeatYear, Qt::MatchExactly));
    }
    const std::tuple<StateKey, QLineEdit*, bool> others[] = {
        {StateKey::StormTime, m_editStormTime, true},
        {StateKey::FlowK, m_editFlowK, false},
        {StateKey::FlowArea, m_editFlowArea, true},
        {StateKey::RunoffCoefficient, m_editRunoffCoefficient, false}};
    for (const auto& [key, edit, positive] : others) {
        const QString value = state.text(key);
        if (present(value) && parameterTextUsable(value, positive)) {
            const QSignalBlocker blocker(edit);
            edit->setText(value);
        }
    }
    RunCalculation();

    const QString province = state.text(StateKey::Province);
    if (present(province)) {
        const QList<QListWidgetItem*> found = m_listBoxProvince->findItems(province, Qt::MatchExactly);
        selectRow(m_listBoxProvince, found.isEmpty() ? -1 : m_listBoxProvince->row(found.first()));
    }
    if (m_listBoxProvince->currentRow() < 0) {
        if (m_listBoxProvince->count() > 0) {
            selectRow(m_listBoxProvince, 0);
            ListBoxProvinceClick();
        }
        return;
    }
    ListBoxProvinceClick();

    const QString city = state.text(StateKey::City);
    if (present(city)) {
        const QList<QListWidgetItem*> found = m_listBoxCity->findItems(city, Qt::MatchExactly);
        selectRow(m_listBoxCity, found.isEmpty() ? -1 : m_listBoxCity->row(found.first()));
    }
    if (m_listBoxCity->currentRow() < 0) {
        if (m_listBoxCity->count() > 0) {
            selectRow(m_listBoxCity, 0);
            ListBoxCityClick();
        }
        return;
    }
    ListBoxCityClick();

    int entry = state.integer(StateKey::FormulaNumber, 0);
    // A saved number the city no longer has falls back to its first formula, so the run has an entry.
    if (entry < 0 || entry >= m_comboBoxFormulaInCity->count())
        entry = 0;
    selectEntry(m_comboBoxFormulaInCity, entry);
    RunCalculation();
}

void TFormStormCalc::SaveLastState() {
    SavedState state;
    state.setText(StateKey::Province, selectedProvince());
    state.setText(StateKey::City, selectedCity());
    state.setInteger(StateKey::FormulaNumber, m_comboBoxFormulaInCity->currentIndex());
    // The user's P, not the period a list shows in its place.
    state.setText(StateKey::RepeatYear, m_periodListShown ? m_userRepeatYear : m_editRepeatYear->text());
    state.setText(StateKey::StormTime, m_editStormTime->text());
    state.setText(StateKey::FlowK, m_editFlowK->text());
    state.setText(StateKey::FlowArea, m_editFlowArea->text());
    state.setText(StateKey::RunoffCoefficient, m_editRunoffCoefficient->text());
    state.setFlag(StateKey::ShowAreaDefine, m_menuShowAreaDefine->isChecked());
    state.setText(StateKey::Conversion, intensityConversion().key());
    try {
        writeSavedState(*m_settingsFile, state);
    } catch (const Error& error) {
        // The program is ending (possibly with the desktop session): no dialog can be waited for.
        qWarning("%s", error.what());
    }
}

void TFormStormCalc::closeEvent(QCloseEvent* event) {
    shutdown();
    event->accept();
}

void TFormStormCalc::shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_balloon->hide();
    if (m_session)
        m_session->close();
    // Only a state that was restored is saved: a start-up that failed leaves the last saved state alone.
    if (m_firstIdleDone)
        SaveLastState();
    m_session.reset(); // deletes the temporary copy
    m_currentFormula = nullptr;
    m_runFormula.reset();
    m_cityFormulas.clear();
}
