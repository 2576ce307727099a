#include "catalogueopening.h"

#include "error.h"

#include <QFileInfo>

CatalogueOpening openCatalogue(const QString& copyPath, const QByteArray& password,
                               const QString& programVersion) {
    CatalogueOpening opening;
    if (copyPath.isEmpty() || !QFileInfo::exists(copyPath)) {
        opening.status = CatalogueOpening::Status::CopyMissing;
        return opening;
    }
    try {
        auto database = std::make_unique<CatalogueDatabase>(copyPath, password);
        const QStringList options = database->optionValues();
        if (options.isEmpty() || options.first() != programVersion) {
            opening.status = CatalogueOpening::Status::VersionMismatch;
            return opening;
        }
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
