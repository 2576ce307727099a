#pragma once

#include "catalogue/formulacatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A peak ratio r that a source gives for a city, area and storm length, with its citation.
struct StormPattern {
    QString province;
    QString city;
    QString area;
    double stormDuration = 0; // min
    QString method;           // e.g. "K.C" (Keifer–Chu)
    double r = 0;
    QString citation;
};

// Where the sourced peak ratios come from: the catalogue's table stormpattern, or a list read from CSV.
class StormPatternSource {
public:
    virtual ~StormPatternSource() = default;
    // Every pattern of the city, in the source's order.
    virtual QList<StormPattern> patterns(const QString& province, const QString& city) const = 0;
};

// The ratios the catalogue publishes (table stormpattern), as the design-storm window and command offer them.
class CatalogueStormPatterns : public StormPatternSource {
public:
    explicit CatalogueStormPatterns(FormulaCatalogue& catalogue) : m_catalogue(catalogue) {}
    // Throws Error when the catalogue cannot be read.
    QList<StormPattern> patterns(const QString& province, const QString& city) const override;

private:
    FormulaCatalogue& m_catalogue;
};

// A list of ratios in CSV text.
class CsvStormPatterns : public StormPatternSource {
public:
    // Reads CSV text with the header province,city,area,storm_duration,method,r,citation. Throws Error naming
    // the line and the field that is wrong.
    explicit CsvStormPatterns(const QByteArray& csv);

    QList<StormPattern> patterns(const QString& province, const QString& city) const override;

private:
    QList<StormPattern> m_patterns;
};

// The pattern for exactly this storm length, or null.
const StormPattern* patternForDuration(const QList<StormPattern>& patterns, double T);
