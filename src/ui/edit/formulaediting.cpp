#include "ui/edit/formulaediting.h"

#include "catalogue/userformulafile.h"
#include "catalogue/userformulalines.h"
#include "core/error.h"
#include "core/textutil.h"
#include "ui/edit/editingtexts.h"
#include "ui/edit/formulaeditinghost.h"
#include "ui/edit/hiddenformulas.h"
#include "ui/edit/tformaddmodifyformula.h"

#include <QMessageBox>
#include <optional>

namespace {
const int BalloonHideAfterMs = 1500;

// A formula's id as an integer; none for the scratch record of an automatic city, which has no id.
std::optional<int> formulaIdNumber(const TFormulaObject& formula) {
    bool ok = false;
    const int id = trimText(formula.id).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// What the modify dialog starts from: the current formula's type, coefficients and what the catalogue says of
// it (source, stated range, title, area), so that a modified catalogue formula keeps saying where it comes
// from and whether it is unchecked; the share area starts empty but for the source, as for any modification.
TFormulaObject recordToModify(const TFormulaObject& formula) {
    TFormulaObject shown;
    shown.id = formula.id;
    shown.Formula_Type = formula.Formula_Type;
    shown.a1 = formula.a1;
    shown.c = formula.c;
    shown.a1c = formula.a1c;
    shown.b = formula.b;
    shown.n = formula.n;
    shown.A_source = formula.A_source;
    shown.A_validity = formula.A_validity; // the range it was stated for stays with the edited coefficients
    shown.A_title = formula.A_title;
    shown.A_Area = formula.A_Area;
    return shown;
}
} // namespace

FormulaEditing::FormulaEditing(FormulaEditingHost& host, ShareStep share, OfferedPhone phone)
    : m_host(host), m_share(std::move(share)), m_phone(std::move(phone)) {}

TFormAddModifyFormula* FormulaEditing::dialog() const {
    return m_dialog;
}

TFormAddModifyFormula& FormulaEditing::ensureDialog() {
    if (!m_dialog) {
        m_dialog =
            new TFormAddModifyFormula(m_host.editingWindow(), [this](QWidget* box, const QString& text) {
                m_host.showEditingBalloon(box, text, BalloonHideAfterMs);
            });
        m_dialog->setUnsavableCharacter(
            [this](const QString& text) { return m_host.userFormulaFile().unsavableCharacter(text); });
        m_dialog->setNameSources([this] { return m_host.provinceNames(); },
                                 [this](const QString& province) { return m_host.cityNames(province); });
    }
    return *m_dialog;
}

// ---- Add or modify -------------------------------------------------------------------------------------

void FormulaEditing::buttonAddClick(int tag) {
    if (tag == AddFormulaTag) {
        addFormula(TFormulaObject());
        return;
    }
    if (tag != ModifyFormulaTag)
        return;
    const TFormulaObject* current = m_host.currentFormula();
    const std::optional<int> id = current ? formulaIdNumber(*current) : std::nullopt;
    if (!id)
        return; // nothing to modify
    ensureDialog().setFormula(TFormAddModifyFormula::Purpose::Modify, m_host.currentInput().Province,
                              m_host.currentInput().City, recordToModify(*current));
    runDialog(QString::number(*id));
}

void FormulaEditing::addFormula(const TFormulaObject& prefilled, const QString& province,
                                const QString& city) {
    // An added formula is the user's own, titled "自定义" whatever the window that worked it out called it.
    TFormulaObject added = prefilled;
    added.A_title.clear();
    added.A_Area.clear();
    added.userModified = false;
    ensureDialog().setFormula(TFormAddModifyFormula::Purpose::Add, province, city, added);
    runDialog(QString());
}

void FormulaEditing::runDialog(QString id) {
    TFormAddModifyFormula& dialog = *m_dialog;
    if (m_phone)
        dialog.offerPhone(m_phone());
    if (dialog.exec() != QDialog::Accepted)
        return;

    if (!appendAndSave(dialog, id))
        return;
    if (dialog.shareRequested() && m_share)
        m_share(dialog.shareEntries(), m_host.userFormulaFile().lines());
    m_host.showFormula(trimText(dialog.province()), trimText(dialog.city()), id);
}

// The line is appended to the lines in memory first: when the file cannot be written it stays there and goes
// out with the next write that succeeds; the file itself is replaced whole or not at all. Another copy of the
// program may have added a formula meanwhile: its line stays, its id is taken. The error is shown once the
// file is free for the other copies again.
bool FormulaEditing::appendAndSave(const TFormAddModifyFormula& dialog, QString& id) {
    UserFormulaFile& file = m_host.userFormulaFile();
    try {
        file.change([&](QStringList& lines) {
            if (id.isEmpty())
                id = QString::number(nextUserFormulaId(lines, file.path()));
            TFormulaObject formula = dialog.formula();
            formula.id = id;
            const QString line = userFormulaLine(formula, dialog.province(), dialog.city());
            file.requireSavable(line); // a line the file cannot hold would block every later save
            lines << line;
            return true;
        });
    } catch (const Error& error) {
        m_host.showEditingError(error.message());
        return false;
    }
    return true;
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
    const ShownSelection shown = m_host.shownSelection();
    const bool catalogueFormula = *idNumber < FirstUserFormulaId;
    const QString question =
        catalogueFormula
            ? EditingTexts::confirmCatalogueFormulaDeletion(shown.province, shown.city, shown.entry,
                                                            current->A_显示公式, current->userModified)
            : EditingTexts::confirmFormulaDeletion(shown.province, shown.city, shown.entry,
                                                   current->A_显示公式);
    QMessageBox confirmation(QMessageBox::Question, QStringLiteral("确认"), question,
                             QMessageBox::Ok | QMessageBox::Cancel, window);
    if (confirmation.exec() != QMessageBox::Ok)
        return;

    const QString id = current->id;
    // What another copy of the program saved meanwhile stays; both changes go out in one write, so the file
    // never holds the one without the other.
    try {
        m_host.userFormulaFile().change([&](QStringList& lines) {
            bool changed = removeUserFormulaLines(lines, id) > 0;
            // A catalogue formula is hidden, once: deleting it again (it may still be shown) adds nothing.
            if (catalogueFormula && !deletedFormulaIds(lines).contains(id)) {
                addDeletedFormulaId(lines, id);
                changed = true;
            }
            return changed;
        });
    } catch (const Error& error) {
        m_host.showEditingError(error.message());
        return;
    }
    m_host.refreshCities();
}

// ---- Restore hidden catalogue formulas ------------------------------------------------------------------

void FormulaEditing::Menu_RestoreHiddenFormulasClick() {
    QWidget* window = m_host.editingWindow();
    UserFormulaFile& file = m_host.userFormulaFile();
    try {
        file.reloadIfChanged();
    } catch (const Error& error) {
        m_host.showEditingError(error.message());
        return;
    }
    QList<CatalogueFormulaPlace> hidden;
    for (const QString& id : deletedFormulaIds(file.lines())) {
        if (trimText(id).isEmpty())
            continue; // "0|" with nothing after it hides nothing
        hidden << m_host.catalogueFormulaPlace(id).value_or(CatalogueFormulaPlace{id, {}, {}, {}});
    }
    if (hidden.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("信息"), EditingTexts::noHiddenFormulas(),
                        QMessageBox::Ok, window);
        box.exec();
        return;
    }
    const QStringList restored = chooseFormulasToRestore(window, hidden);
    if (restored.isEmpty())
        return;
    try {
        file.change([&](QStringList& lines) {
            for (const QString& id : restored)
                removeDeletedFormulaId(lines, id);
            return true;
        });
    } catch (const Error& error) {
        m_host.showEditingError(error.message());
        return;
    }
    m_host.refreshCities();
}
