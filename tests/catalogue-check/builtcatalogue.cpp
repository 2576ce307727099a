/*
 * Loads the built-in catalogue into memory for the checks that go through it. The constructor
 * reads whole tables by plain SQL from one copy of the resource, then opens the other as a
 * CatalogueDatabase and builds the city entries from it with the loading functions. addFormulaRows
 * turns those entries into test rows, and selectionOf packs one of them as input for a
 * calculation. Pointers handed out by entry() and selectionOf() lead into this object, so it must
 * outlive their users.
 */
#include "builtcatalogue.h"

#include "catalogue/cataloguekey.h"
#include "catalogue/formulaloading.h"
#include "catalogue/sqlitedatabase.h"
#include "checkgrid.h"
#include "core/error.h"

#include <QTest>

namespace {
const QString ResourcePath = QStringLiteral(":/STORM");
} // namespace

// The raw connection is closed again before the CatalogueDatabase opens. Members are destroyed in
// reverse order of declaration, so m_database goes before the copy it reads; keep m_copy declared
// ahead of it.
BuiltCatalogue::BuiltCatalogue() : m_copy(ResourcePath), m_rawCopy(ResourcePath) {
    readRawTables(m_rawCopy.path());
    m_database = std::make_unique<CatalogueDatabase>(m_copy.path(), builtinCatalogueKey());
    m_options = m_database->optionValues();
    for (const QString& province : m_database->provinces()) {
        // The program's own loading, with an empty user-formula file.
        for (const QString& city : loadCityNames(*m_database, province, {}, QString())) {
            CatalogueEntry entry;
            entry.province = province;
            entry.city = city;
            entry.formulas = loadCityFormulas(*m_database, province, city, {}, QString());
            entry.autoCity = m_database->autoCity(province, city);
            // The formulas are held by unique_ptr, so an entry can be moved but not copied.
            m_entries.push_back(std::move(entry));
        }
    }
}

// Both names must match exactly; an unknown pair gives nullptr. The pointer stays good for the
// catalogue's lifetime, as m_entries is filled in the constructor and not changed afterwards.
const CatalogueEntry* BuiltCatalogue::entry(const QString& province, const QString& city) const {
    for (const CatalogueEntry& candidate : m_entries)
        if (candidate.province == province && candidate.city == city)
            return &candidate;
    return nullptr;
}

// The statements are declared after db and so are destroyed before the connection they belong to.
void BuiltCatalogue::readRawTables(const QString& path) {
    SqliteDatabase db(path, builtinCatalogueKey());
    SqlStatement autoCities = db.prepare(QStringLiteral("SELECT * FROM autocity"));
    while (autoCities.next())
        m_autoCities.append({autoCities.text("province"), autoCities.text("city"),
                             static_cast<int>(autoCities.integer("autocityid")),
                             static_cast<int>(autoCities.integer("calc_type"))});
    SqlStatement subStorms = db.prepare(QStringLiteral("SELECT * FROM substorm"));
    while (subStorms.next())
        m_subStorms.append({static_cast<int>(subStorms.integer("autocityid")),
                            static_cast<int>(subStorms.integer("repeatyear")),
                            static_cast<int>(subStorms.integer("stormtime")),
                            static_cast<int>(subStorms.integer("type")), subStorms.real("storm")});
    SqlStatement patterns = db.prepare(QStringLiteral("SELECT * FROM stormpattern"));
    while (patterns.next())
        m_stormPatterns.append({patterns.text("province"), patterns.text("city"),
                                static_cast<int>(patterns.integer("stormtime")), patterns.text("method"),
                                patterns.real("r"), patterns.text("citation")});
    SqlStatement ids = db.prepare(QStringLiteral("SELECT id FROM storm"));
    while (ids.next())
        m_stormIds << ids.text("id");
}

// A row carries indexes, not the formula itself: e = 3, f = 1 means the second formula of the
// fourth entry. The test must look them up in the same catalogue that was passed here.
void addFormulaRows(const BuiltCatalogue& catalogue) {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("formula");
    const auto& entries = catalogue.entries();
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        for (int f = 0; f < static_cast<int>(entries[e].formulas.size()); ++f)
            QTest::newRow(qPrintable(formulaName(*entries[e].formulas[f], entries[e].name()))) << e << f;
}

IntensitySelection BuiltCatalogue::selectionOf(const CatalogueEntry& city, int chosenEntry) const {
    IntensitySelection selection;
    selection.label = city.name();
    selection.province = city.province;
    selection.city = city.city;
    selection.formulas = std::make_shared<FormulaList>();
    // Copied in the same order, so an index into city.formulas names the same formula in the
    // selection, and a run that rewrites its records leaves the entry untouched.
    for (const auto& formula : city.formulas)
        selection.formulas->push_back(std::make_unique<TFormulaObject>(*formula));
    selection.chosenEntry = chosenEntry;
    selection.catalogue = &database();
    return selection;
}
