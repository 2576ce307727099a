#include "formulaediting.h"

#include "editingtexts.h"
#include "error.h"
#include "formulaeditinghost.h"
#include "formulatype.h"
#include "textutil.h"
#include "tformaddmodifyformula.h"
#include "userformulafile.h"
#include "userformulalines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <optional>

namespace {
const int BalloonHideAfterMs = 1500;
const int FirstUserFormulaId = 50000; // ids below are the catalogue's

// A formula's id as an integer; none for the scratch record of an automatic city, which has no id.
std::optional<int> formulaIdNumber(const TFormulaObject& formula) {
    bool ok = false;
    const int id = trimText(formula.id).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// Selects the item that reads exactly `text` without running the list's click (the caller runs it).
bool selectItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    const QSignalBlocker blocker(list);
    list->setCurrentItem(found.first());
    return true;
}

QString currentText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}
} // namespace

FormulaEditing::FormulaEditing(FormulaEditingHost& host, ShareStep share, DialogPreparation prepare)
    : m_host(host), m_share(std::move(share)), m_prepare(std::move(prepare)) {}

TFormAddModifyFormula* FormulaEditing::dialog() const {
    return m_dialog;
}

TFormAddModifyFormula& FormulaEditing::ensureDialog() {
    if (!m_dialog) {
        m_dialog =
            new TFormAddModifyFormula(m_host.editingWindow(), [this](QWidget* box, const QString& text) {
                m_host.showEditingBalloon(box, text, BalloonHideAfterMs);
            });
    }
    return *m_dialog;
}

// ---- Add or modify -------------------------------------------------------------------------------------

void FormulaEditing::buttonAddClick(int tag) {
    if (tag != AddFormulaTag && tag != ModifyFormulaTag)
        return;
    QString modifiedId;
    if (tag == ModifyFormulaTag) {
        const TFormulaObject* current = m_host.currentFormula();
        const std::optional<int> id = current ? formulaIdNumber(*current) : std::nullopt;
        if (!id)
            return; // nothing to modify
        modifiedId = QString::number(*id);
        prepareForModify(ensureDialog(), *current);
    } else {
        prepareForAdd(ensureDialog());
    }
    TFormAddModifyFormula& dialog = *m_dialog;
    if (m_prepare)
        m_prepare(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;

    QString id = modifiedId;
    if (id.isEmpty()) {
        try {
            UserFormulaFile& file = m_host.userFormulaFile();
            id = QString::number(nextUserFormulaId(file.lines(), file.fileName()));
        } catch (const Error& error) {
            m_host.showEditingError(error.message());
            return;
        }
    }
    if (!appendAndSave(dialog, id))
        return;
    if (dialog.CheckBoxShare()->isChecked() && m_share)
        m_share(dialog, m_host.userFormulaFile().lines());
    selectSavedFormula(trimText(dialog.EditProvince()->text()), trimText(dialog.EditCity()->text()), id);
}

void FormulaEditing::prepareForAdd(TFormAddModifyFormula& dialog) {
    dialog.setWindowTitle(QStringLiteral("添加"));
    dialog.EditProvince()->setEnabled(true);
    dialog.EditCity()->setEnabled(true);
    dialog.setChoices(FormulaChoices());
    dialog.PanelExpression_1()->show();
    for (QLineEdit* box : {dialog.EditProvince(), dialog.EditCity(), dialog.Edit_a1_1(), dialog.Edit_c_1(),
                           dialog.Edit_b_1(), dialog.Edit_n_1()})
        box->clear();
    dialog.ComboBoxType_YangShiChange();
}

void FormulaEditing::prepareForModify(TFormAddModifyFormula& dialog, const TFormulaObject& current) {
    dialog.setWindowTitle(QStringLiteral("修改"));
    dialog.EditProvince()->setEnabled(false);
    dialog.EditCity()->setEnabled(false);
    dialog.EditProvince()->setText(m_host.currentInput().Province);
    dialog.EditCity()->setText(m_host.currentInput().City);
    const int type = current.Formula_Type;
    dialog.setChoices(choicesForTypeCode(type, dialog.choices()));
    dialog.ComboBoxType_YangShiChange();
    dialog.Edit_a1_1()->setText(current.a1);
    dialog.Edit_c_1()->setText((type & FormulaType::StyleTwo) ? current.a1c : current.c);
    dialog.Edit_b_1()->setText(current.b);
    dialog.Edit_n_1()->setText(current.n);
}

// The line is appended to the lines in memory first: when the file cannot be written it stays there and goes
// out with the next write that succeeds; the file itself is replaced whole or not at all.
bool FormulaEditing::appendAndSave(const TFormAddModifyFormula& dialog, const QString& id) {
    TFormulaObject formula;
    formula.id = id;
    formula.Formula_Type = formulaTypeCode(dialog.choices());
    formula.a1 = dialog.Edit_a1_1()->text();
    const bool styleTwo = formula.Formula_Type & FormulaType::StyleTwo;
    (styleTwo ? formula.a1c : formula.c) = dialog.Edit_c_1()->text();
    formula.b = dialog.Edit_b_1()->text();
    formula.n = dialog.Edit_n_1()->text();
    UserFormulaFile& file = m_host.userFormulaFile();
    try {
        file.lines() << userFormulaLine(formula, dialog.EditProvince()->text(), dialog.EditCity()->text());
        file.save();
    } catch (const Error& error) {
        m_host.showEditingError(error.message());
        return false;
    }
    return true;
}

// Reopens the catalogue and walks the clicks down to the saved formula, which is then calculated.
void FormulaEditing::selectSavedFormula(const QString& province, const QString& city, const QString& id) {
    if (!m_host.OpenCatalogue())
        return;
    if (!selectItem(m_host.provinceList(), province))
        return;
    m_host.ListBoxProvinceClick();
    if (!selectItem(m_host.cityList(), city))
        return;
    m_host.ListBoxCityClick();
    QComboBox* chooser = m_host.formulaChooser();
    const FormulaList& formulas = m_host.cityFormulas();
    // Entries past the city's formulas ("临时") carry no formula.
    const int withFormula = std::min(chooser->count(), static_cast<int>(formulas.size()));
    for (int entry = 0; entry < withFormula; ++entry) {
        if (formulas[std::size_t(entry)]->id == id) {
            {
                const QSignalBlocker blocker(chooser);
                chooser->setCurrentIndex(entry);
            }
            m_host.ComboBoxFormulaInCityChange();
            return;
        }
    }
}

// ---- Delete --------------------------------------------------------------------------------------------

void FormulaEditing::Menu_DelCurrentFormulaClick() {
    const TFormulaObject* current = m_host.currentFormula();
    if (!current)
        return;
    QWidget* window = m_host.editingWindow();
    const std::optional<int> idNumber = formulaIdNumber(*current);
    if (!idNumber) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("信息"), EditingTexts::noFormulaToDelete(),
                        QMessageBox::Ok, window);
        box.exec();
        return;
    }
    const QString question = EditingTexts::confirmFormulaDeletion(
        currentText(m_host.provinceList()), currentText(m_host.cityList()),
        m_host.formulaChooser()->currentText(), current->A_显示公式);
    QMessageBox confirmation(QMessageBox::Question, QStringLiteral("确认"), question,
                             QMessageBox::Ok | QMessageBox::Cancel, window);
    if (confirmation.exec() != QMessageBox::Ok)
        return;

    const QString id = current->id;
    UserFormulaFile& file = m_host.userFormulaFile();
    bool changed = removeUserFormulaLines(file.lines(), id) > 0;
    // A catalogue formula is hidden, once: deleting it again (it may still be shown) adds nothing.
    if (*idNumber < FirstUserFormulaId && !deletedFormulaIds(file.lines()).contains(id)) {
        addDeletedFormulaId(file.lines(), id);
        changed = true;
    }
    // Both changes go out in one write, so the file never holds the one without the other.
    if (changed) {
        try {
            file.save();
        } catch (const Error& error) {
            m_host.showEditingError(error.message());
            return;
        }
    }
    m_host.ListBoxProvinceClick();
}
