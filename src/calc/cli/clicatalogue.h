#pragma once

#include "cataloguecopy.h"
#include "cataloguedatabase.h"
#include "formulacatalogue.h"
#include "userformulafile.h"

#include <QStringList>
#include <memory>

// The built-in catalogue and the user-formula file beside the program, read as the window reads them.
class CliCatalogue : public FormulaCatalogue {
public:
    // Unpacks ":/STORM", opens it and reads the user-formula file. Throws Error when the catalogue cannot be
    // opened; a user-formula file that cannot be read is reported in warnings and left out.
    explicit CliCatalogue(const QString& programFolder);

    const CatalogueDatabase& database() const { return *m_database; }
    QStringList provinces() override;
    QStringList cities(const QString& province) override;
    FormulaList formulas(const QString& province, const QString& city) override;
    const AutoCityLookup& lookup() const override { return *m_database; }
    const QStringList& warnings() const { return m_warnings; }

private:
    // Runs a load with the user lines; when they are malformed, warns and loads the catalogue alone.
    template <typename Load> auto withUserLines(Load load);

    CatalogueCopy m_copy;
    std::unique_ptr<CatalogueDatabase> m_database;
    UserFormulaFile m_userFile;
    QStringList m_warnings;
};
