#pragma once

#include "catalogue/autocitylookup.h"
#include "catalogue/catalogueformulaplace.h"
#include "catalogue/formulaobject.h"
#include "catalogue/sqlitedatabase.h"
#include "catalogue/stormpattern.h"

#include <QList>
#include <QPair>
#include <QStringList>

// The statements run against the built-in catalogue. Names are always bound values, never spliced into SQL.
class CatalogueDatabase : public AutoCityLookup {
public:
    // Opens the (encrypted) catalogue file; throws Error with the database's message.
    CatalogueDatabase(const QString& path, const QByteArray& password);

    // "SELECT * FROM options": the values in stored row order (version, update date).
    QStringList optionValues() const;
    // "SELECT count(*) FROM storm", as text.
    QString formulaCount() const;
    // Distinct provinces of table storm.
    QStringList provinces() const;
    // The distinct (city, id) pairs of a province.
    QList<QPair<QString, QString>> cityIdPairs(const QString& province) const;
    // The formulas of a city in ascending prior, as new records.
    FormulaList cityFormulas(const QString& province, const QString& city) const override;
    // The province, city and title of the formula of that id; none when the catalogue has no such formula.
    std::optional<CatalogueFormulaPlace> formulaPlace(const QString& id) const;

    // The design-storm peak ratio of a city's storm of stormTime minutes (table stormpattern), if published.
    std::optional<StormPatternRow> stormPattern(const QString& province, const QString& city,
                                                int stormTime) const;
    // Every peak ratio published for the city, by storm duration.
    QList<StormPatternRow> stormPatterns(const QString& province, const QString& city) const;

    std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const override;
    std::optional<SubStormRow> subStorm(int autocityid, int repeatYear, int stormTime) const override;
    std::optional<SubStormTable> subStorms(int autocityid) const override;

private:
    SqliteDatabase m_db;
    // Every calculation run asks these two; preparing them once keeps a run cheap.
    mutable std::optional<SqlStatement> m_autoCityStatement;
    mutable std::optional<SqlStatement> m_subStormStatement;
};
