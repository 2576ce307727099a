/*
 * Reads the built-in table of reference rainfall and picks cities and rows from it, keeping the
 * table's order. Each call of referenceRainfall reads and parses the resource again, so a caller
 * gets the table once and hands it to referenceCities and referenceFor.
 */
#include "calc/sponge/spongereference.h"

#include "calc/decimaltext.h"
#include "core/error.h"

#include <QFile>
#include <QStringTokenizer>

QString referenceLabel() {
    return QStringLiteral("参考值（GB 50014-2021 条文说明表1，转引《海绵城市建设技术指南》，1983—2012年资料；"
                          "以当地规划为准）");
}

std::vector<ReferenceRainfall> referenceRainfall() {
    QFile file(QStringLiteral(":/sponge/sponge-design-rainfall.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("程序内置的设计降雨量参考表无法读取"));
    return parseReferenceRainfall(QString::fromUtf8(file.readAll()));
}

std::vector<ReferenceRainfall> parseReferenceRainfall(const QString& text) {
    std::vector<ReferenceRainfall> table;
    int line = 0;
    for (QStringView raw : QStringTokenizer(text, u'\n')) {
        // Counts blank lines and the header too, so the number in the error is the line in the
        // text.
        ++line;
        // Trimming also removes the carriage return of a CRLF line end.
        const QStringView content = raw.trimmed();
        if (line == 1 || content.isEmpty())
            continue;
        // The first four fields are plain; the citation after them is quoted and may hold commas.
        const QList<QStringView> fields = content.split(u',');
        // A row with too few fields gives nullopt and so ends in the same error as a bad number.
        const std::optional<double> rate =
            fields.size() >= 4 ? parseDecimal(fields[2].toString()) : std::nullopt;
        const std::optional<double> depth =
            fields.size() >= 4 ? parseDecimal(fields[3].toString()) : std::nullopt;
        if (!rate || !depth)
            throw Error(QStringLiteral("设计降雨量参考表第%1行读不出").arg(line));
        table.push_back({fields[0].toString(), fields[1].toString(), *rate, *depth});
    }
    return table;
}

QStringList referenceCities(const std::vector<ReferenceRainfall>& table) {
    QStringList cities;
    for (const ReferenceRainfall& row : table) {
        if (!cities.contains(row.city))
            cities << row.city;
    }
    return cities;
}

// The name must match exactly; an unknown city gives an empty list, not an error.
std::vector<ReferenceRainfall> referenceFor(const std::vector<ReferenceRainfall>& table,
                                            const QString& city) {
    std::vector<ReferenceRainfall> rows;
    for (const ReferenceRainfall& row : table) {
        if (row.city == city)
            rows.push_back(row);
    }
    return rows;
}
