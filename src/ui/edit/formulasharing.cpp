/*
 * Turns what the user entered for sharing into a request and hands it to the runner given at
 * construction. The contact number travels through the settings file: share() writes it first, and
 * rememberedPhone() opens the file anew at each call, so a number just shared is offered the next
 * time. installFormulaSharing() ties both ends to the editing object.
 */
#include "ui/edit/formulasharing.h"

#include "core/error.h"
#include "core/settingsfile.h"
#include "ui/edit/formulaediting.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "update/sharephone.h"

#include <memory>

ShareRequest shareRequestFrom(const ShareEntries& entries, const QStringList& userFormulaLines) {
    ShareRequest request;
    // Trimmed once here; share() stores this same value, so the number sent and the number
    // remembered agree.
    request.phone = entries.phone.trimmed();
    request.memo = entries.memo; // as typed
    request.source = entries.source;
    request.userFormulaLines = userFormulaLines;
    request.attachmentPaths = entries.attachmentPaths;
    return request;
}

FormulaSharing::FormulaSharing(QString settingsPath, ShareStepRunner run, ShareSettings settings)
    : m_settingsPath(std::move(settingsPath)), m_run(std::move(run)), m_settings(std::move(settings)) {}

QString FormulaSharing::rememberedPhone() const {
    return readSharePhone(SettingsFile(m_settingsPath));
}

void FormulaSharing::share(const ShareEntries& entries, const QStringList& userFormulaLines) const {
    const ShareRequest request = shareRequestFrom(entries, userFormulaLines);
    try {
        SettingsFile settings(m_settingsPath);
        writeSharePhone(settings, request.phone);
    } catch (const Error& error) {
        // Only the next run's default is lost; the share itself goes ahead.
        qWarning("%s", error.what());
    }
    // The reply box belongs to the application: the dialog is closed by now.
    if (m_run)
        m_run(nullptr, request, m_settings);
}

void installFormulaSharing(FormulaEditing& editing, const QString& settingsPath, ShareStepRunner run,
                           const ShareSettings& settings) {
    // Both callbacks hold the shared pointer, so the object lives until the last of them is
    // dropped.
    auto sharing = std::make_shared<FormulaSharing>(settingsPath, std::move(run), settings);
    editing.setOfferedPhone([sharing] { return sharing->rememberedPhone(); });
    editing.setShareStep(
        [sharing](const ShareEntries& entries, const QStringList& lines) { sharing->share(entries, lines); });
}
