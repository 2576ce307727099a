#pragma once

#include "calc/intensitysource.h"
#include "catalogue/autocitylookup.h"
#include "catalogue/cataloguedatabase.h"
#include "catalogue/formulaobject.h"
#include "core/cataloguecopy.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// One city entry as the user picks it: its formulas in chooser order and its automatic path, if any.
struct CatalogueEntry {
    QString province;
    QString city;
    FormulaList formulas;
    std::optional<AutoCityRow> autoCity;

    QString name() const { return province + QLatin1Char('/') + city; }
};

// A row of table autocity or substorm as stored, for the checks that must see every row.
struct StoredAutoCity {
    QString province;
    QString city;
    int autocityid = 0;
    int calc_type = 0;
};
struct StoredSubStorm {
    int autocityid = 0;
    int repeatyear = 0;
    int stormtime = 0;
    int type = 0;
    double storm = 0;
};
struct StoredStormPattern {
    QString province;
    QString city;
    int stormtime = 0;
    QString method;
    double r = 0;
    QString citation;
};

// The catalogue as the program ships it: the encrypted resource ":/STORM", copied out and opened the
// program's way.
class BuiltCatalogue {
public:
    BuiltCatalogue();

    const CatalogueDatabase& database() const { return *m_database; }
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    const CatalogueEntry* entry(const QString& province, const QString& city) const;
    // The city with its chooser entry as the calculation windows take it, over this catalogue.
    IntensitySelection selectionOf(const CatalogueEntry& city, int chosenEntry) const;

    QStringList optionValues() const { return m_options; }
    const QList<StoredAutoCity>& autoCityRows() const { return m_autoCities; }
    const QList<StoredSubStorm>& subStormRows() const { return m_subStorms; }
    const QList<StoredStormPattern>& stormPatternRows() const { return m_stormPatterns; }
    // Every storm id as stored, one per row (duplicates kept).
    const QStringList& stormIds() const { return m_stormIds; }

private:
    void readRawTables(const QString& path);

    // The program keeps an exclusive lock on its connection, so the raw reads use a copy of their own.
    CatalogueCopy m_copy;
    CatalogueCopy m_rawCopy;
    std::unique_ptr<CatalogueDatabase> m_database;
    std::vector<CatalogueEntry> m_entries;
    QStringList m_options;
    QList<StoredAutoCity> m_autoCities;
    QList<StoredSubStorm> m_subStorms;
    QList<StoredStormPattern> m_stormPatterns;
    QStringList m_stormIds;
};

// The rows of a table with one row per catalogue formula, named after it: columns "entry" and "formula", the
// indexes into entries() and into that entry's formulas.
void addFormulaRows(const BuiltCatalogue& catalogue);
