/*
 * Runs the SQL behind the catalogue's lists, formulas and automatic cities, and copies the rows
 * into plain values before a statement ends. List queries prepare a statement of their own for
 * each call. The two lookups of a calculation run each reuse one cached statement instead, which
 * they reset before binding and again after reading. That cached state changes inside const
 * methods, so calls to the same lookup on one object must not overlap.
 */
#include "catalogue/cataloguedatabase.h"

CatalogueDatabase::CatalogueDatabase(const QString& path, const QByteArray& password)
    : m_db(path, password) {}

// Callers read the values by position: openCatalogue takes the first as the version and the second
// as the update date, so the row order matters.
QStringList CatalogueDatabase::optionValues() const {
    QStringList values;
    SqlStatement statement = m_db.prepare(QStringLiteral("SELECT * FROM options"));
    while (statement.next())
        values << statement.text("value");
    return values;
}

QString CatalogueDatabase::formulaCount() const {
    SqlStatement statement = m_db.prepare(QStringLiteral("SELECT count(*) FROM storm"));
    return statement.next() ? statement.text(0) : QStringLiteral("0");
}

QStringList CatalogueDatabase::provinces() const {
    QStringList names;
    SqlStatement statement =
        m_db.prepare(QStringLiteral("SELECT distinct province FROM storm ORDER BY province"));
    while (statement.next())
        names << statement.text("province");
    return names;
}

QList<QPair<QString, QString>> CatalogueDatabase::cityIdPairs(const QString& province) const {
    QList<QPair<QString, QString>> pairs;
    // Distinct applies to the pair, not to the city: a city with formulas 5 and 6 comes back
    // twice. Callers fold the repeated names, and they need each id to tell whether the user
    // deleted that formula.
    SqlStatement statement =
        m_db.prepare(QStringLiteral("SELECT distinct city, id FROM storm WHERE province = ?"));
    statement.bind(1, province);
    while (statement.next())
        pairs.append({statement.text("city"), statement.text("id")});
    return pairs;
}

FormulaList CatalogueDatabase::cityFormulas(const QString& province, const QString& city) const {
    FormulaList formulas;
    SqlStatement statement =
        m_db.prepare(QStringLiteral("SELECT * FROM storm WHERE city = ? AND province = ? ORDER BY prior"));
    // The placeholders are numbered in the order of the SQL text, city first, which is the reverse
    // of the parameters.
    statement.bind(1, city).bind(2, province);
    while (statement.next()) {
        auto formula = std::make_unique<TFormulaObject>();
        // The id stays text because the merge with the user lines compares ids as text.
        formula->id = statement.text("id");
        formula->Formula_Type = static_cast<int>(statement.integer("type"));
        formula->a1 = statement.text("a1");
        formula->c = statement.text("c");
        formula->a1c = statement.text("a1c");
        formula->b = statement.text("b");
        formula->n = statement.text("n");
        formula->A_Area = statement.text("area");
        formula->A_source = statement.text("source");
        formula->A_title = statement.text("title");
        formula->A_condition = statement.text("condition");
        // Catalogues built before the column existed state no ranges.
        if (statement.hasColumn("validity"))
            formula->A_validity = statement.text("validity");
        formulas.push_back(std::move(formula));
    }
    return formulas;
}

std::optional<CatalogueFormulaPlace> CatalogueDatabase::formulaPlace(const QString& id) const {
    bool ok = false;
    // The whole trimmed text must be a number: " 12 " looks up formula 12, while "12a" or an empty
    // id gives none without a query. The place returned carries the id as the caller wrote it,
    // spaces included.
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    SqlStatement statement =
        m_db.prepare(QStringLiteral("SELECT province, city, title FROM storm WHERE id = ?"));
    statement.bind(1, number);
    if (!statement.next())
        return std::nullopt;
    return CatalogueFormulaPlace{id, statement.text("province"), statement.text("city"),
                                 statement.text("title")};
}

namespace {
// The cached statement, reset for a new run; the reset also releases the read of the previous run.
SqlStatement& cachedStatement(std::optional<SqlStatement>& cache, const SqliteDatabase& db,
                              const QString& sql) {
    // Prepared on first use and kept in the caller's optional, so the SQL text matters for the
    // first call only; each cache must therefore serve a single query.
    if (!cache)
        cache.emplace(db.prepare(sql));
    return cache->reset();
}
} // namespace

std::optional<AutoCityRow> CatalogueDatabase::autoCity(const QString& province, const QString& city) const {
    SqlStatement& statement = cachedStatement(
        m_autoCityStatement, m_db, QStringLiteral("SELECT * FROM autocity WHERE city = ? AND province = ?"));
    statement.bind(1, city).bind(2, province);
    std::optional<AutoCityRow> row;
    // The row is copied out before the reset below. A calc_type outside the named values is kept
    // as the number stored.
    if (statement.next())
        row = AutoCityRow{static_cast<int>(statement.integer("autocityid")),
                          CalcType(statement.integer("calc_type"))};
    // Ends the read now, not at the next lookup, which may come much later.
    statement.reset();
    return row;
}

// In stored order, the first of rows alike kept: the row subStorm() finds first.
std::optional<AutoCityLookup::SubStormTable> CatalogueDatabase::subStorms(int autocityid) const {
    SqlStatement statement =
        m_db.prepare(QStringLiteral("SELECT * FROM substorm WHERE autocityid = ? ORDER BY rowid"));
    statement.bind(1, autocityid);
    SubStormTable rows;
    while (statement.next())
        rows.emplace(
            std::make_pair(int(statement.integer("repeatyear")), int(statement.integer("stormtime"))),
            SubStormRow{static_cast<int>(statement.integer("type")), statement.real("storm")});
    return rows;
}

std::optional<SubStormRow> CatalogueDatabase::subStorm(int autocityid, int repeatYear, int stormTime) const {
    SqlStatement& statement = cachedStatement(
        m_subStormStatement, m_db,
        QStringLiteral("SELECT * FROM substorm WHERE autocityid = ? AND repeatyear = ? AND stormtime = ?"));
    // The three values are bound in the order of the placeholders. All are plain integers and
    // would be accepted if swapped, so a mix-up would show only as missing or wrong rows.
    statement.bind(1, autocityid).bind(2, repeatYear).bind(3, stormTime);
    std::optional<SubStormRow> row;
    if (statement.next())
        row = SubStormRow{static_cast<int>(statement.integer("type")), statement.real("storm")};
    statement.reset();
    return row;
}
