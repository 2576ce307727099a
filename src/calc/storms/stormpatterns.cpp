/*
 * Gives the peak ratios r on record for a city, from a CSV table or from the catalogue, both as
 * the same StormPattern list. The CSV is parsed and checked whole in the constructor, which throws
 * at the first bad line, so its patterns() only filters; the catalogue is asked anew on each call.
 * patternForDuration then picks the entry for a storm length.
 */
#include "calc/storms/stormpatterns.h"

#include "core/error.h"

#include <QFile>
#include <QStringList>
#include <cmath>

namespace {
// The constructor reads the fields by position, so a change of order here must be made there as
// well.
const QStringList Header{"province", "city", "area", "storm_duration", "method", "r", "citation"};

// One CSV record: fields split at commas outside quotes, "" inside quotes is one quote.
QStringList csvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Tested before the single quote, which would otherwise close the field: a,"b,c","d ""e"""
        // gives the three fields a, b,c and d "e".
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

double number(const QString& text, int line, const QString& name) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw Error(QStringLiteral("雨型参数表第 %1 行的 %2 不是数值：%3").arg(line).arg(name, text));
    return value;
}
} // namespace

CsvStormPatterns::CsvStormPatterns(const QByteArray& csv) {
    // Lines are split before quotes are read, so a field cannot hold a line break. The trimming
    // below also takes off the CR of a CR LF file.
    const QStringList lines = QString::fromUtf8(csv).split(u'\n');
    if (lines.isEmpty() || csvFields(lines.first().trimmed()) != Header)
        throw Error(QStringLiteral("雨型参数表的表头应为 %1").arg(Header.join(u',')));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = csvFields(line);
        // Counted from 1 with the header and blank lines included, so the number in an error
        // matches the file.
        const int lineNumber = int(i) + 1;
        if (fields.size() != Header.size())
            throw Error(QStringLiteral("雨型参数表第 %1 行应有 %2 列，实有 %3 列")
                            .arg(lineNumber)
                            .arg(Header.size())
                            .arg(fields.size()));
        StormPattern pattern{fields[0], fields[1],
                             fields[2], number(fields[3], lineNumber, Header[3]),
                             fields[4], number(fields[5], lineNumber, Header[5]),
                             fields[6]};
        if (!(pattern.r > 0 && pattern.r < 1))
            throw Error(
                QStringLiteral("雨型参数表第 %1 行的 r 应在 0 与 1 之间：%2").arg(lineNumber).arg(fields[5]));
        m_patterns << pattern;
    }
}

QList<StormPattern> CatalogueStormPatterns::patterns(const QString& province, const QString& city) const {
    QList<StormPattern> found;
    for (const StormPatternRow& row : m_catalogue.stormPatterns(province, city)) {
        // The catalogue's own note on how the row was imported ("；入库：…") is for its maintainers.
        const QString citation = row.citation.section(QStringLiteral("；入库："), 0, 0);
        found << StormPattern{province, city, row.area, double(row.stormtime), row.method, row.r, citation};
    }
    return found;
}

QList<StormPattern> CsvStormPatterns::patterns(const QString& province, const QString& city) const {
    QList<StormPattern> found;
    for (const StormPattern& pattern : m_patterns) {
        // Names must match exactly; an unknown city gives an empty list, not an error.
        if (pattern.province == province && pattern.city == city)
            found << pattern;
    }
    return found;
}

// The first match wins, and null means there is none. The result points into the caller's list,
// which must outlive it and stay unchanged. For T = 120 a duration within 1.2e-7 minutes matches.
const StormPattern* patternForDuration(const QList<StormPattern>& patterns, double T) {
    for (const StormPattern& pattern : patterns) {
        if (std::abs(pattern.stormDuration - T) <= 1e-9 * T)
            return &pattern;
    }
    return nullptr;
}
