#include "ui/main/tformstormcalc.h"

#include "buildsettings.h"
#include "calc/formulaentrytext.h"
#include "calc/formulanotes.h"
#include "calc/reportwidth.h"
#include "core/error.h"
#include "core/resourcefolder.h"
#include "core/savedstate.h"
#include "core/textutil.h"
#include "ui/edit/formulaediting.h"
#include "ui/main/browsingtexts.h"
#include "ui/main/errorballoon.h"
#include "ui/main/formulapanel.h"
#include "ui/main/parameterkeys.h"
#include "ui/main/rowdelegates.h"
#include "ui/main/selectionwithoutclick.h"
#include "ui/text/fontsetup.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

const QString TFormStormCalc::ProductName = QString::fromUtf8(BuildSettings::ProductName);
const QString TFormStormCalc::ProgramVersion = QString::fromUtf8(BuildSettings::ProgramVersion);

TFormStormCalc::TFormStormCalc(const WindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_reportTextWidth(reportTextWidth()) {
    m_formulaEditing = std::make_unique<FormulaEditing>(*this);
    // The catalogue is copied and opened on a worker thread while the widgets are built.
    std::future<PreparedCatalogue> catalogue = startCatalogue(setup);
    // The order matters: the menu bar must exist before placeOnDesktop measures it, and the
    // handlers are connected only after the controls have their initial texts, so that building
    // them starts no run.
    buildWindow();
    buildMenus();
    placeOnDesktop();
    connectHandlers();
    // get() blocks until the worker thread has delivered, so the catalogue is first used here,
    // with every control built and wired.
    m_startupFailed = !createFromSetup(catalogue.get());
}

TFormStormCalc::~TFormStormCalc() {
    // Called from the destructor body, while the members and the child widgets still exist.
    shutdown();
}

// ---- Browsing ------------------------------------------------------------------------------------------

// The current row is the selection of these single-selection lists; a click reports the new current row
// before the view has marked it selected.
QString TFormStormCalc::selectedProvince() const {
    // Null for an empty list or when no row is current; callers then get an empty name rather than
    // an error.
    const QListWidgetItem* item = m_listBoxProvince->currentItem();
    return item ? item->text() : QString();
}

QString TFormStormCalc::selectedCity() const {
    const QListWidgetItem* item = m_listBoxCity->currentItem();
    return item ? item->text() : QString();
}

MainSelection TFormStormCalc::mainSelection() const {
    MainSelection selection;
    selection.province = selectedProvince();
    selection.city = selectedCity();
    selection.chosenEntry = m_comboBoxFormulaInCity->currentIndex();
    selection.chosenEntryText = m_comboBoxFormulaInCity->currentText();
    for (const auto& formula : m_cityFormulas)
        selection.formulas->push_back(std::make_unique<TFormulaObject>(*formula));
    return selection;
}

ParameterTexts TFormStormCalc::parameterTexts() const {
    return {m_editRepeatYear->text(), m_editStormTime->text(), m_editFlowK->text(), m_editFlowArea->text(),
            m_editRunoffCoefficient->text()};
}

UserFormulaFile& TFormStormCalc::userFormulaFile() {
    return m_session ? m_session->userFormulaFile() : m_noUserFormulaFile;
}

bool TFormStormCalc::editingCommandsEnabled() const {
    return m_buttonModify->isEnabled();
}

// The button itself stores the state that editingCommandsEnabled reads. The signal goes out even
// when nothing changed, which lets the menu commands follow it without a state of their own.
void TFormStormCalc::setEditingCommandsEnabled(bool enabled) {
    m_buttonModify->setEnabled(enabled);
    emit editingCommandsEnabledChanged(enabled);
}

// The depth is tested before it is raised, so only an outermost action clears the remembered
// messages. A province click enters at depth 0 and clears; the city click it calls enters at depth
// 1 and keeps them, so an error both meet appears once. ContinuesLast keeps the list even at depth
// 0.
TFormStormCalc::UserAction::UserAction(TFormStormCalc& window, Start start) : m_window(window) {
    if (m_window.m_actionDepth++ == 0 && start == New)
        m_window.m_actionMessages.clear();
}

void TFormStormCalc::showErrorBox(const QString& message) {
    if (m_actionDepth > 0) {
        if (m_actionMessages.contains(message))
            return;
        m_actionMessages << message;
    }
    QMessageBox::critical(this, ProductName, message);
}

void TFormStormCalc::showBalloon(QWidget* box, const QString& text, int hideAfterMs) {
    m_balloon->showFor(box, text, hideAfterMs);
}

void TFormStormCalc::ListBoxProvinceClick() {
    if (m_listBoxProvince->count() == 0 || !catalogue())
        return;
    const UserAction action(*this);
    if (m_listBoxProvince->currentRow() < 0)
        selectRow(m_listBoxProvince, 0);
    const QString province = selectedProvince();
    QStringList cities;
    try {
        cities = m_session->cities(province);
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    {
        const QSignalBlocker blocker(m_listBoxCity);
        m_listBoxCity->clear();
        m_listBoxCity->addItems(cities);
    }
    if (m_listBoxCity->count() > 0) {
        selectRow(m_listBoxCity, 0);
        ListBoxCityClick();
    } else {
        leaveRepeatYearList();
        showNoFormula();
    }
    if (m_menuShowAreaDefine->isChecked())
        emit areaPictureRequested(m_folders.dataFolder + QStringLiteral("res/") + province);
}

void TFormStormCalc::ListBoxCityClick() {
    if (m_listBoxCity->count() == 0 || !catalogue())
        return;
    const UserAction action(*this);
    if (m_listBoxCity->currentRow() < 0)
        selectRow(m_listBoxCity, 0);
    const QString province = selectedProvince();
    const QString city = selectedCity();
    try {
        FormulaList formulas = m_session->formulas(province, city);
        m_currentFormula = nullptr;
        m_runFormula.reset();
        m_cityFormulas = std::move(formulas);
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    {
        const QSignalBlocker blocker(m_comboBoxFormulaInCity);
        m_comboBoxFormulaInCity->clear();
        for (size_t i = 0; i < m_cityFormulas.size(); ++i) {
            m_comboBoxFormulaInCity->addItem(
                formulaEntryText(static_cast<int>(i) + 1, m_cityFormulas[i]->A_title));
            // The stated ranges and the doubt, as the report and `pluvane-calc list formulas` give them.
            m_comboBoxFormulaInCity->setItemData(static_cast<int>(i), formulaNoteText(*m_cityFormulas[i]),
                                                 Qt::ToolTipRole);
        }
    }
    leaveRepeatYearList();
    m_comboBoxFormulaInCity->setEnabled(true);
    setEditingCommandsEnabled(true);
    const int formulaCount = static_cast<int>(m_cityFormulas.size());
    m_labelNotice->setText(formulaCountNote(formulaCount, false));

    std::optional<AutoCityRow> autoCity;
    try {
        autoCity = catalogue()->autoCity(province, city);
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    if (autoCity) {
        m_labelNotice->setText(formulaCountNote(formulaCount, true));
        const QSignalBlocker blocker(m_comboBoxFormulaInCity);
        m_comboBoxFormulaInCity->addItem(QStringLiteral("临时"));
        m_comboBoxFormulaInCity->setEnabled(false);
        setEditingCommandsEnabled(false);
    }
    if (autoCity && autoCity->calc_type == CalcType::ConditionWithPeriods) {
        try {
            showRepeatYearList(repeatYearPeriods(m_cityFormulas));
        } catch (const Error& error) {
            showErrorBox(error.message());
            return;
        }
    }
    if (m_comboBoxFormulaInCity->count() > 0)
        selectEntry(m_comboBoxFormulaInCity, 0);
    ComboBoxFormulaInCityChange();
}

// The period list of a calc_type 4 city takes the place of EditRepeatYear, which stays the run's source of P.
// The user's P stays when the list offers it; otherwise the first period stands in while the city is shown.
void TFormStormCalc::showRepeatYearList(const QStringList& periods) {
    if (!m_periodListShown)
        m_userRepeatYear = m_editRepeatYear->text();
    m_periodListShown = true;
    bool typed = false;
    const double userPeriod = trimText(m_userRepeatYear).toDouble(&typed);
    qsizetype chosen = 0;
    for (qsizetype i = 0; typed && i < periods.size(); ++i) {
        if (periods[i].toDouble() == userPeriod) {
            chosen = i;
            break;
        }
    }
    {
        // The run follows the city's click, not each text set here.
        const QSignalBlocker blocker(m_comboBoxRepeatYear);
        const QSignalBlocker editBlocker(m_editRepeatYear);
        m_comboBoxRepeatYear->clear();
        m_comboBoxRepeatYear->addItems(periods);
        if (!periods.isEmpty()) {
            m_comboBoxRepeatYear->setCurrentIndex(int(chosen));
            m_editRepeatYear->setText(periods[chosen]);
        }
    }
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
    m_comboBoxRepeatYear->show();
    m_editRepeatYear->hide();
}

// Back to EditRepeatYear with the user's P, whatever period the list put in its place.
void TFormStormCalc::leaveRepeatYearList() {
    m_comboBoxRepeatYear->hide();
    m_editRepeatYear->show();
    if (!m_periodListShown)
        return;
    m_periodListShown = false;
    const QSignalBlocker blocker(m_editRepeatYear);
    m_editRepeatYear->setText(m_userRepeatYear);
}

void TFormStormCalc::ComboBoxFormulaInCityChange() {
    if (m_comboBoxFormulaInCity->count() > 0)
        RunCalculation();
    else
        showNoFormula();
}

// No formula chosen (the city's last one deleted): nothing is shown that could be taken for a result.
void TFormStormCalc::showNoFormula() {
    {
        const QSignalBlocker blocker(m_comboBoxFormulaInCity);
        m_comboBoxFormulaInCity->clear();
    }
    m_cityFormulas.clear();
    m_currentFormula = nullptr;
    m_runFormula.reset();
    m_currentInput = TInputData();
    m_panelFormula->showCaption(QString());
    m_panelShows.clear();
    // A listed city without formulas has none; no city at all, no count.
    m_labelNotice->setText(m_listBoxCity->currentItem() ? formulaCountNote(0, false) : QString());
    m_memoResult->clear();
    m_lastShownError.clear();
    for (QLineEdit* edit : parameterEdits())
        m_balloon->hideFor(edit);
    setEditingCommandsEnabled(false);
    emit formulaShownChanged(false);
}

// Serves both lists. The position is in viewport coordinates, as itemAt expects, and over empty
// space the hint becomes empty. Each move restarts the timer, so a visible hint is refreshed only
// once the pointer has rested for the full interval.
void TFormStormCalc::ListBoxProvinceMouseMove(QListWidget* list, const QPoint& position) {
    const QListWidgetItem* item = list->itemAt(position);
    list->setToolTip(item ? item->text() : QString());
    m_hintList = list;
    if (QToolTip::isVisible())
        m_hintTimer.start();
}

// While the pointer stays on a list its hint is re-evaluated after 100 ms, so it follows the item under it.
void TFormStormCalc::ApplicationEvents1ShowHint() {
    if (!m_hintList || !QToolTip::isVisible())
        return;
    const QString hint = m_hintList->toolTip();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), hint, m_hintList);
}

// ---- Formula editing ----------------------------------------------------------------------------------

void TFormStormCalc::buttonAddClick(QObject* command) {
    // Buttons and menu actions share this slot; the dynamic property on the sender, not its type,
    // says which command is meant.
    const UserAction action(*this);
    m_formulaEditing->buttonAddClick(command->property("Tag").toInt());
}

void TFormStormCalc::Menu_DelCurrentFormulaClick() {
    const UserAction action(*this);
    m_formulaEditing->Menu_DelCurrentFormulaClick();
}

// ---- Parameter inputs ----------------------------------------------------------------------------------

bool TFormStormCalc::EditFlowKKeyPress(QKeyEvent* event) {
    // Inverts the key rule, because the event filter returns this value and true there means the
    // key is swallowed.
    return !parameterKeyPasses(*event);
}

// A paste or drop the box refuses (a letter, a comma, a minus) leaves the box as it was; the balloon says the
// value was not taken, so the run does not go on silently with the old one.
void TFormStormCalc::parameterPasteRejected(QLineEdit* edit) {
    const QList<QLineEdit*> edits = parameterEdits();
    // The position in parameterEdits() is cast straight to Parameter, so the two orders must
    // agree. An edit that is not in the list is ignored.
    const qsizetype index = edits.indexOf(edit);
    if (index >= 0)
        showBalloon(edit, parameterRejectedMessage(Parameter(index)));
}

// Every change of a parameter text runs, however it came (typing, paste, drop, a program's setText);
// a key that changes nothing (Enter closing a message box, say) does not.
void TFormStormCalc::EditRepeatYearKeyUp() {
    RunCalculation();
}

void TFormStormCalc::ComboBoxRepeatYearChange() {
    {
        const QSignalBlocker blocker(m_editRepeatYear);
        m_editRepeatYear->setText(m_comboBoxRepeatYear->currentText());
    }
    m_userRepeatYear = m_comboBoxRepeatYear->currentText();
    RunCalculation();
}

// The order is relied on: parameterPasteRejected turns a position in this list into a Parameter
// value.
QList<QLineEdit*> TFormStormCalc::parameterEdits() const {
    return {m_editRepeatYear, m_editStormTime, m_editFlowK, m_editFlowArea, m_editRunoffCoefficient};
}

bool TFormStormCalc::eventFilter(QObject* watched, QEvent* event) {
    noteFirstExposure(watched, event);
    const bool parameterEdit = watched == m_editRepeatYear || watched == m_editStormTime ||
                               watched == m_editFlowK || watched == m_editFlowArea ||
                               watched == m_editRunoffCoefficient;
    if (parameterEdit && event->type() == QEvent::KeyPress)
        return EditFlowKKeyPress(static_cast<QKeyEvent*>(event));
    for (QListWidget* list : {m_listBoxProvince, m_listBoxCity}) {
        if (watched != list->viewport())
            continue;
        // The move only updates the hint and goes on to the base class, whereas the tooltip event
        // is consumed, since Qt's own handling would follow it otherwise.
        if (event->type() == QEvent::MouseMove)
            ListBoxProvinceMouseMove(list, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::ToolTip) {
            if (list->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(QCursor::pos(), list->toolTip(), list);
            return true;
        }
    }
    // The closed chooser hints the notes of the entry it shows; the open list hints each entry's own.
    if (watched == m_comboBoxFormulaInCity && event->type() == QEvent::ToolTip) {
        const QString note = m_comboBoxFormulaInCity->currentData(Qt::ToolTipRole).toString();
        if (note.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), note, m_comboBoxFormulaInCity);
        return true;
    }
    // The group box's children have no layout, so their widths are adjusted here on each resize.
    // The event itself is passed on.
    if (watched == m_groupBox1 && event->type() == QEvent::Resize)
        anchorToGroupWidth();
    return QMainWindow::eventFilter(watched, event);
}

// ---- The run -------------------------------------------------------------------------------------------

IntensityConversion TFormStormCalc::intensityConversion() const {
    return m_menuConversion0006 && m_menuConversion0006->isChecked() ? IntensityConversion::legacy()
                                                                     : IntensityConversion::standard();
}

void TFormStormCalc::setIntensityConversion(IntensityConversion conversion) {
    const bool legacy = conversion == IntensityConversion::legacy();
    m_menuConversion0006->setChecked(legacy);
    m_menuConversion167->setChecked(!legacy);
}

void TFormStormCalc::RunCalculation() {
    if (!catalogue())
        return;
    if (m_comboBoxFormulaInCity->count() == 0) {
        showNoFormula();
        return;
    }
    m_memoResult->clear();
    m_panelFormula->showLabels();

    RunInputs inputs = runInputs();
    inputs.workFormula = &m_workFormula;
    showResult(runCalculation(inputs));
}

void TFormStormCalc::showResult(const RunResult& result) {
    m_currentInput = result.input;
    m_runFormula = result.formula;
    m_currentFormula = m_runFormula.get();
    const int entries = m_comboBoxFormulaInCity->count();
    if (result.lastEntryText && entries > 0)
        m_comboBoxFormulaInCity->setItemText(entries - 1, *result.lastEntryText);
    if (result.selectEntry)
        selectEntry(m_comboBoxFormulaInCity, *result.selectEntry);
    // A run that stopped before the formula's texts (P empty, say) keeps the labels of the same formula only:
    // another city's or entry's formula is not left standing over this one.
    const QStringList shown{selectedProvince(), selectedCity(),
                            QString::number(m_comboBoxFormulaInCity->currentIndex())};
    if (result.panel) {
        m_panelFormula->setTexts(*result.panel);
        m_panelShows = shown;
    } else if (result.panelLabelsVisible && m_panelShows != shown) {
        m_panelFormula->showCaption(QString());
        m_panelShows.clear();
    }
    if (!result.panelLabelsVisible) {
        m_panelFormula->showCaption(result.panelCaption);
        m_panelShows.clear();
    }

    emit formulaShownChanged(m_currentFormula != nullptr);
    if (result.status != RunStatus::ParameterRejected) {
        for (QLineEdit* edit : parameterEdits())
            m_balloon->hideFor(edit);
    }
    if (result.status != RunStatus::Failed)
        m_lastShownError.clear();

    switch (result.status) {
    case RunStatus::Completed: {
        QString report = result.report;
        if (report.endsWith(QLatin1Char('\n')))
            report.chop(1);
        m_memoResult->setPlainText(report);
        break;
    }
    case RunStatus::ParameterRejected: {
        QLineEdit* edit = editFor(result.rejectedParameter);
        // Typing in another box keeps its focus: the balloon names the box that is wrong.
        if (!parameterEdits().contains(qobject_cast<QLineEdit*>(focusWidget())))
            edit->setFocus();
        showBalloon(edit, result.message);
        break;
    }
    case RunStatus::Failed: {
        // One box per error and inputs: a run that repeats them (a focus change, say) stays quiet.
        QStringList inputs{result.message, selectedProvince(), selectedCity(),
                           QString::number(m_comboBoxFormulaInCity->currentIndex())};
        for (const QLineEdit* edit : parameterEdits())
            inputs << edit->text();
        const QString shown = inputs.join(u'\n');
        if (shown != m_lastShownError) {
            m_lastShownError = shown;
            showErrorBox(result.message);
        }
        break;
    }
    case RunStatus::NoReport:
        break;
    }
}

QLineEdit* TFormStormCalc::editFor(Parameter parameter) const {
    switch (parameter) {
    case Parameter::RepeatYear:
        return m_editRepeatYear;
    case Parameter::StormTime:
        return m_editStormTime;
    case Parameter::FlowK:
        return m_editFlowK;
    case Parameter::FlowArea:
        return m_editFlowArea;
    case Parameter::RunoffCoefficient:
        return m_editRunoffCoefficient;
    }
    // Reached only for a value outside the enumerators above; callers use the result without a
    // null check, so an edit is returned.
    return m_editRepeatYear;
}
