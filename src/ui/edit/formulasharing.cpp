#include "formulasharing.h"

#include "error.h"
#include "formulaediting.h"
#include "runsharestep.h"
#include "settingsfile.h"
#include "sharephone.h"
#include "tformaddmodifyformula.h"

#include <QLineEdit>
#include <memory>

ShareRequest shareRequestFrom(const TFormAddModifyFormula& dialog, const QStringList& userFormulaLines) {
    ShareRequest request;
    request.phone = dialog.EditPhone()->text().trimmed();
    request.memo = dialog.EditMemo()->text(); // as typed
    request.source = dialog.EditFormulaSourth()->text();
    request.userFormulaLines = userFormulaLines;
    request.attachmentPaths = dialog.attachmentPaths();
    return request;
}

FormulaSharing::FormulaSharing(QString settingsPath, ShareSettings settings)
    : m_settingsPath(std::move(settingsPath)), m_settings(std::move(settings)) {}

void FormulaSharing::fillRememberedPhone(TFormAddModifyFormula& dialog) const {
    dialog.EditPhone()->setText(readSharePhone(SettingsFile(m_settingsPath)));
}

void FormulaSharing::share(const TFormAddModifyFormula& dialog, const QStringList& userFormulaLines) const {
    const ShareRequest request = shareRequestFrom(dialog, userFormulaLines);
    try {
        SettingsFile settings(m_settingsPath);
        writeSharePhone(settings, request.phone);
    } catch (const Error& error) {
        // Only the next run's default is lost; the share itself goes ahead.
        qWarning("%s", error.what());
    }
    // The reply box belongs to the application: the dialog is closed by now.
    RunShareStep(nullptr, request, m_settings);
}

void installFormulaSharing(FormulaEditing& editing, const QString& settingsPath,
                           const ShareSettings& settings) {
    auto sharing = std::make_shared<FormulaSharing>(settingsPath, settings);
    editing.setDialogPreparation(
        [sharing](TFormAddModifyFormula& dialog) { sharing->fillRememberedPhone(dialog); });
    editing.setShareStep([sharing](const TFormAddModifyFormula& dialog, const QStringList& lines) {
        sharing->share(dialog, lines);
    });
}
