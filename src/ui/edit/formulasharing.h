#pragma once

#include "sharestep.h"

#include <QString>
#include <QStringList>

class TFormAddModifyFormula;

// What a share sends: the dialog's message, source, contact number and attachments with every line of the
// user-formula file as saved.
ShareRequest shareRequestFrom(const TFormAddModifyFormula& dialog, const QStringList& userFormulaLines);

// The share after a saved formula, and the contact number it remembers in options.ini between runs.
class FormulaSharing {
public:
    explicit FormulaSharing(QString settingsPath, ShareSettings settings = defaultShareSettings());

    // Before the dialog is shown: the number last shared with.
    void fillRememberedPhone(TFormAddModifyFormula& dialog) const;
    // Remembers the number, packs and uploads; the reply or the failure is shown, nothing is thrown.
    void share(const TFormAddModifyFormula& dialog, const QStringList& userFormulaLines) const;

private:
    QString m_settingsPath;
    ShareSettings m_settings;
};

class FormulaEditing;

// Makes `editing` offer the remembered number in the dialog and share after a save when asked.
void installFormulaSharing(FormulaEditing& editing, const QString& settingsPath,
                           const ShareSettings& settings = defaultShareSettings());
