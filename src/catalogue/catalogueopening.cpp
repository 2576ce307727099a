/*
 * Opens a catalogue copy, compares its version with the program's and reports the outcome as a
 * status, turning database errors into a message.
 */
#include "catalogue/catalogueopening.h"

#include "core/error.h"

#include <QFileInfo>

CatalogueOpening openCatalogue(const QString& copyPath, const QByteArray& password,
                               const QString& programVersion) {
    CatalogueOpening opening;
    // An empty copy would open as an empty database and fail on its first table: it is a damaged file.
    if (copyPath.isEmpty() || !QFileInfo::exists(copyPath) || QFileInfo(copyPath).size() == 0) {
        opening.status = CatalogueOpening::Status::CopyMissing;
        return opening;
    }
    try {
        // Held locally until every check has passed, so a version mismatch or an error closes the
        // connection on return and the result's database stays null.
        auto database = std::make_unique<CatalogueDatabase>(copyPath, password);
        const QStringList options = database->optionValues();
        if (options.isEmpty() || options.first() != programVersion) {
            opening.status = CatalogueOpening::Status::VersionMismatch;
            return opening;
        }
        // value(1) gives an empty date when the table has a single row, where an index would be
        // out of range.
        opening.updateDate = options.value(1);
        opening.formulaCount = database->formulaCount();
        opening.database = std::move(database);
        opening.status = CatalogueOpening::Status::Opened;
    } catch (const Error& error) {
        opening.status = CatalogueOpening::Status::OpenFailed;
        opening.message = error.message();
    }
    return opening;
}
