/*
 * Joins three CSV files into the legend content of each province. Each row of the storm table is
 * assigned to its province, its city is matched to a place by the longest fitting prefix, and its
 * area is added to the entry with that label. Cities that share a label thus share one entry, and
 * a city without a match gets an entry under its own name. Provinces, entries and areas keep the
 * order in which they first appear.
 */
#include "areamapcontent.h"

#include "csvtable.h"

namespace {
struct Place {
    QString match;
    QString label;
    QPointF lonLat;
    bool located = false; // false: the row names a zone whose place the sources do not give
};

// Groups the places by province. A row whose longitude or latitude is empty or not a number still
// supplies its label, but is not located.
QMap<QString, QList<Place>> readPlaces(const QString& path) {
    const CsvTable table(path);
    QMap<QString, QList<Place>> places;
    for (int row = 0; row < table.size(); ++row) {
        bool hasLongitude = false;
        bool hasLatitude = false;
        const QPointF lonLat(table.value(row, QStringLiteral("longitude")).toDouble(&hasLongitude),
                             table.value(row, QStringLiteral("latitude")).toDouble(&hasLatitude));
        places[table.value(row, QStringLiteral("province"))].append(
            {table.value(row, QStringLiteral("match")), table.value(row, QStringLiteral("label")), lonLat,
             hasLongitude && hasLatitude});
    }
    return places;
}

// Returns the place with the longest "match" that the city name starts with, or null. With matches
// "A" and "AB", city "ABC" gets "AB"; of two equally long matches the first wins.
const Place* longestMatch(const QList<Place>& places, const QString& city) {
    const Place* best = nullptr;
    for (const Place& place : places)
        if (city.startsWith(place.match) && (!best || place.match.size() > best->match.size()))
            best = &place;
    return best;
}

// Finds or appends the entry. The reference points into content.entries, so it must not be used
// after another append.
LegendEntry& entryFor(ProvinceContent& content, const QString& label) {
    for (LegendEntry& entry : content.entries)
        if (entry.label == label)
            return entry;
    content.entries.append({label, false, {}, {}});
    return content.entries.last();
}
} // namespace

QList<ProvinceContent> readAreaMapContent(const QString& stormCsv, const QString& provincesCsv,
                                          const QString& placesCsv) {
    const CsvTable storm(stormCsv);
    const CsvTable provinces(provincesCsv);
    const QMap<QString, QList<Place>> places = readPlaces(placesCsv);
    QMap<QString, QString> mapCodes;
    for (int row = 0; row < provinces.size(); ++row)
        mapCodes.insert(provinces.value(row, QStringLiteral("province")),
                        provinces.value(row, QStringLiteral("dcw")));

    QList<ProvinceContent> result;
    for (int row = 0; row < storm.size(); ++row) {
        const QString province = storm.value(row, QStringLiteral("province"));
        const QString city = storm.value(row, QStringLiteral("city"));
        const QString area = storm.value(row, QStringLiteral("area"));
        if (province.isEmpty())
            continue;
        auto content = std::find_if(result.begin(), result.end(),
                                    [&](const ProvinceContent& c) { return c.province == province; });
        if (content == result.end()) {
            // A province absent from the provinces file gets an empty map code, and its picture is
            // then drawn without a map.
            result.append({province, mapCodes.value(province), {}});
            content = result.end() - 1;
        }
        const Place* place = longestMatch(places.value(province), city);
        LegendEntry& entry = entryFor(*content, place ? place->label : city);
        if (place && place->located) {
            // An unlocated place leaves the entry as it is, so a position set by an earlier row
            // with the same label survives.
            entry.marked = true;
            entry.lonLat = place->lonLat;
        }
        if (!area.isEmpty() && !entry.areas.contains(area))
            entry.areas << area;
    }
    return result;
}
