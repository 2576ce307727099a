#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

// One entry of a province's legend: a city or zone of the catalogue, where the map marks it (when known)
// and the areas of application its formulas name.
struct LegendEntry {
    QString label;
    bool marked = false;
    QPointF lonLat;
    QStringList areas;
};

struct ProvinceContent {
    QString province;
    QString mapCode; // "CN.GD"; empty when no outline map is known
    QList<LegendEntry> entries;
};

// Groups the catalogue (storm.csv) by province, matching its cities to the marks of places.csv.
QList<ProvinceContent> readAreaMapContent(const QString& stormCsv, const QString& provincesCsv,
                                          const QString& placesCsv);
