#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class FormulaEditingHost;
class TFormAddModifyFormula;
class TFormulaObject;
struct ShareEntries;

// The commands' Tag: buttonAdd and Menu_AddNew carry 1, ButtonModify and menu_modify 2.
enum EditCommandTag { AddFormulaTag = 1, ModifyFormulaTag = 2 };

// Saving and deleting user formulas for the main window: buttonAddClick shows the add/modify dialog, appends
// the entered formula's line to the user-formula file and has the host show it selected and calculated;
// Menu_DelCurrentFormulaClick removes the current formula's lines or hides a catalogue formula, and
// Menu_RestoreHiddenFormulasClick shows hidden ones again.
class FormulaEditing {
public:
    // Runs after a successful save when "分享更健康" is ticked, with the share area's entries and the
    // user-formula lines as saved.
    using ShareStep = std::function<void(const ShareEntries& entries, const QStringList& userFormulaLines)>;
    // The contact number the dialog offers each time it is shown (remembered from the last share).
    using OfferedPhone = std::function<QString()>;

    explicit FormulaEditing(FormulaEditingHost& host, ShareStep share = {}, OfferedPhone phone = {});

    void buttonAddClick(int tag);
    // Opens the add dialog filled with `prefilled` (type, coefficients, source; province and city when
    // given), then saves what the user confirms as an add does: a new user-formula id, the line appended,
    // the share when asked, the saved formula shown. A window that worked a formula out calls this.
    void addFormula(const TFormulaObject& prefilled, const QString& province = QString(),
                    const QString& city = QString());
    void Menu_DelCurrentFormulaClick();
    // "恢复隐藏的公式...": lists the catalogue formulas the deleted-formula line hides and takes the ones the
    // user picks off it, so that they are listed again.
    void Menu_RestoreHiddenFormulasClick();

    void setShareStep(ShareStep share) { m_share = std::move(share); }
    void setOfferedPhone(OfferedPhone phone) { m_phone = std::move(phone); }

    // The dialog, created at the first add or modify and kept; null before.
    TFormAddModifyFormula* dialog() const;

private:
    TFormAddModifyFormula& ensureDialog();
    // Shows the prepared dialog and saves its formula under `id`, or under the next free id when empty.
    void runDialog(QString id);
    bool appendAndSave(const TFormAddModifyFormula& dialog, QString& id);

    FormulaEditingHost& m_host;
    ShareStep m_share;
    OfferedPhone m_phone;
    QPointer<TFormAddModifyFormula> m_dialog;
};
