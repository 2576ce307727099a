#include "cataloguedatabase.h"

std::optional<StormPatternRow> CatalogueDatabase::stormPattern(const QString& province, const QString& city,
                                                               int stormTime) const {
    // Small test catalogues are built without the table: no ratio, not an error.
    SqlStatement exists = m_db.prepare(QStringLiteral(
        "SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table' AND name = 'stormpattern'"));
    if (!exists.next() || exists.integer("tables") == 0)
        return std::nullopt;
    SqlStatement statement = m_db.prepare(QStringLiteral(
        "SELECT * FROM stormpattern WHERE province = ? AND city = ? AND stormtime = ? ORDER BY rowid"));
    statement.bind(1, province).bind(2, city).bind(3, qint64(stormTime));
    if (!statement.next())
        return std::nullopt;
    return StormPatternRow{statement.text("area"), static_cast<int>(statement.integer("stormtime")),
                           statement.text("method"), statement.real("r"), statement.text("citation")};
}
