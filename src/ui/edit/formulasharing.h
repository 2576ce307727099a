#pragma once

#include "update/sharestep.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ShareEntries;

// What a share sends: the dialog's message, source, contact number and attachments with every line of the
// user-formula file as saved.
ShareRequest shareRequestFrom(const ShareEntries& entries, const QStringList& userFormulaLines);

class QWidget;

// Packs, uploads and shows the reply or the failure; never throws (RunShareStep).
using ShareStepRunner =
    std::function<void(QWidget* parent, const ShareRequest& request, const ShareSettings& settings)>;

// The share after a saved formula, and the contact number it remembers in options.ini between runs.
class FormulaSharing {
public:
    FormulaSharing(QString settingsPath, ShareStepRunner run,
                   ShareSettings settings = defaultShareSettings());

    // Before the dialog is shown: the number last shared with.
    QString rememberedPhone() const;
    // Remembers the number, packs and uploads; the reply or the failure is shown, nothing is thrown.
    void share(const ShareEntries& entries, const QStringList& userFormulaLines) const;

private:
    QString m_settingsPath;
    ShareStepRunner m_run;
    ShareSettings m_settings;
};

class FormulaEditing;

// Makes `editing` offer the remembered number in the dialog and share after a save when asked.
void installFormulaSharing(FormulaEditing& editing, const QString& settingsPath, ShareStepRunner run,
                           const ShareSettings& settings = defaultShareSettings());
