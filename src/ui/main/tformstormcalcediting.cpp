#include "ui/main/tformstormcalc.h"

#include "catalogue/cataloguedatabase.h"
#include "core/error.h"
#include "ui/edit/formulaediting.h"
#include "ui/main/citysearch.h"
#include "ui/main/selectionwithoutclick.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

// The main window's side of formula editing: what the lists show, and showing a saved formula.

namespace {
// Selects the item that reads exactly `text` without running the list's click (the caller runs it).
bool selectListed(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    const QSignalBlocker blocker(list);
    list->setCurrentItem(found.first());
    return true;
}
} // namespace

void TFormStormCalc::refreshCities() {
    const UserAction action(*this);
    const QString province = selectedProvince();
    LoadProvinceNames();
    m_citySearch->invalidate();
    if (selectListed(m_listBoxProvince, province)) {
        ListBoxProvinceClick();
        return;
    }
    // The province went with its last formula: nothing is selected, and nothing of it stays on the screen.
    selectRow(m_listBoxProvince, -1);
    {
        const QSignalBlocker blocker(m_listBoxCity);
        m_listBoxCity->clear();
    }
    leaveRepeatYearList();
    showNoFormula();
}

void TFormStormCalc::selectCity(const QString& province, const QString& city) {
    const UserAction action(*this);
    if (!selectListed(m_listBoxProvince, province))
        return;
    ListBoxProvinceClick();
    if (selectListed(m_listBoxCity, city))
        ListBoxCityClick();
}

// Every listed city for the search box; a province whose cities cannot be read (the lists show why) is left
// out.
QList<QPair<QString, QString>> TFormStormCalc::listedCities() {
    QList<QPair<QString, QString>> listed;
    if (!m_session || !catalogue())
        return listed;
    for (int row = 0; row < m_listBoxProvince->count(); ++row) {
        const QString province = m_listBoxProvince->item(row)->text();
        try {
            for (const QString& city : m_session->cities(province))
                listed.append({province, city});
        } catch (const Error&) {
            continue;
        }
    }
    return listed;
}

ShownSelection TFormStormCalc::shownSelection() const {
    return {selectedProvince(), selectedCity(), m_comboBoxFormulaInCity->currentText()};
}

std::optional<CatalogueFormulaPlace> TFormStormCalc::catalogueFormulaPlace(const QString& id) const {
    const CatalogueDatabase* database = catalogue();
    if (!database)
        return std::nullopt;
    try {
        return database->formulaPlace(id);
    } catch (const Error&) {
        return std::nullopt; // listed by its id alone
    }
}

QStringList TFormStormCalc::provinceNames() const {
    QStringList names;
    for (int row = 0; row < m_listBoxProvince->count(); ++row)
        names << m_listBoxProvince->item(row)->text();
    return names;
}

QStringList TFormStormCalc::cityNames(const QString& province) const {
    if (!m_session || province.isEmpty())
        return {};
    try {
        return m_session->cities(province);
    } catch (const Error&) {
        return {}; // the malformed line is reported where the lists are filled
    }
}

void TFormStormCalc::Menu_RestoreHiddenFormulasClick() {
    const UserAction action(*this);
    m_formulaEditing->Menu_RestoreHiddenFormulasClick();
}

// Reopens the catalogue and walks the clicks down to the formula, which is then calculated.
void TFormStormCalc::showFormula(const QString& province, const QString& city, const QString& id) {
    const UserAction action(*this);
    if (!OpenCatalogue())
        return;
    if (!selectListed(m_listBoxProvince, province))
        return;
    ListBoxProvinceClick();
    if (!selectListed(m_listBoxCity, city))
        return;
    ListBoxCityClick();
    // Entries past the city's formulas ("临时") carry no formula.
    const int withFormula =
        std::min(m_comboBoxFormulaInCity->count(), static_cast<int>(m_cityFormulas.size()));
    for (int entry = 0; entry < withFormula; ++entry) {
        if (m_cityFormulas[std::size_t(entry)]->id == id) {
            selectEntry(m_comboBoxFormulaInCity, entry);
            ComboBoxFormulaInCityChange();
            return;
        }
    }
}
