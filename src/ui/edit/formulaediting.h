#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class FormulaEditingHost;
class TFormAddModifyFormula;
class TFormulaObject;

// The commands' Tag: buttonAdd and Menu_AddNew carry 1, ButtonModify and menu_modify 2.
enum EditCommandTag { AddFormulaTag = 1, ModifyFormulaTag = 2 };

// Saving and deleting user formulas for the main window: buttonAddClick shows the add/modify dialog, appends
// the entered formula's line to the user-formula file and refreshes the lists so that it is selected and
// calculated; Menu_DelCurrentFormulaClick removes the current formula's lines or hides a catalogue formula.
class FormulaEditing {
public:
    // Runs after a successful save when "分享更健康" is ticked, with the dialog still holding the entries and
    // the user-formula lines as saved.
    using ShareStep =
        std::function<void(const TFormAddModifyFormula& dialog, const QStringList& userFormulaLines)>;
    // Runs before the dialog is shown (e.g. to fill in the remembered contact number).
    using DialogPreparation = std::function<void(TFormAddModifyFormula& dialog)>;

    explicit FormulaEditing(FormulaEditingHost& host, ShareStep share = {}, DialogPreparation prepare = {});

    void buttonAddClick(int tag);
    void Menu_DelCurrentFormulaClick();

    void setShareStep(ShareStep share) { m_share = std::move(share); }
    void setDialogPreparation(DialogPreparation prepare) { m_prepare = std::move(prepare); }

    // The dialog, created at the first add or modify and kept; null before.
    TFormAddModifyFormula* dialog() const;

private:
    TFormAddModifyFormula& ensureDialog();
    void prepareForAdd(TFormAddModifyFormula& dialog);
    void prepareForModify(TFormAddModifyFormula& dialog, const TFormulaObject& current);
    bool appendAndSave(const TFormAddModifyFormula& dialog, const QString& id);
    void selectSavedFormula(const QString& province, const QString& city, const QString& id);

    FormulaEditingHost& m_host;
    ShareStep m_share;
    DialogPreparation m_prepare;
    QPointer<TFormAddModifyFormula> m_dialog;
};
