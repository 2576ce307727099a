/*
 * Reads the design-storm ratios of a city, for one duration or for all. Both queries first check
 * that the table exists, because preparing a SELECT on a missing table would throw; without it the
 * answer is nullopt or an empty list.
 */
#include "catalogue/cataloguedatabase.h"

namespace {
// The statement must stand on a row, so next has to have returned true. The values follow the
// member order of StormPatternRow.
StormPatternRow rowOf(const SqlStatement& statement) {
    return {statement.text("area"), static_cast<int>(statement.integer("stormtime")),
            statement.text("method"), statement.real("r"), statement.text("citation")};
}

// Small test catalogues are built without the table: no ratio, not an error.
bool hasPatternTable(const SqliteDatabase& db) {
    SqlStatement exists = db.prepare(QStringLiteral(
        "SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table' AND name = 'stormpattern'"));
    return exists.next() && exists.integer("tables") > 0;
}
} // namespace

std::optional<StormPatternRow> CatalogueDatabase::stormPattern(const QString& province, const QString& city,
                                                               int stormTime) const {
    if (!hasPatternTable(m_db))
        return std::nullopt;
    // Only the first row is read, so of several rows for one duration the lowest rowid wins.
    SqlStatement statement = m_db.prepare(QStringLiteral(
        "SELECT * FROM stormpattern WHERE province = ? AND city = ? AND stormtime = ? ORDER BY rowid"));
    statement.bind(1, province).bind(2, city).bind(3, qint64(stormTime));
    if (!statement.next())
        return std::nullopt;
    return rowOf(statement);
}

QList<StormPatternRow> CatalogueDatabase::stormPatterns(const QString& province, const QString& city) const {
    QList<StormPatternRow> rows;
    if (!hasPatternTable(m_db))
        return rows;
    SqlStatement statement = m_db.prepare(QStringLiteral(
        "SELECT * FROM stormpattern WHERE province = ? AND city = ? ORDER BY stormtime, rowid"));
    statement.bind(1, province).bind(2, city);
    while (statement.next())
        rows << rowOf(statement);
    return rows;
}
