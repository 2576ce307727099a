#pragma once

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

// Where the sourced peak ratios come from. The built-in list reads the shipped storm_patterns.csv; a
// catalogue table with the same columns can stand behind this interface instead.
class StormPatternSource {
public:
    virtual ~StormPatternSource() = default;
    // Every pattern of the city, in the source's order.
    virtual QList<StormPattern> patterns(const QString& province, const QString& city) const = 0;
};

class CsvStormPatterns : public StormPatternSource {
public:
    // Reads CSV text with the header province,city,area,storm_duration,method,r,citation. Throws Error naming
    // the line and the field that is wrong.
    explicit CsvStormPatterns(const QByteArray& csv);
    // The list built into the program.
    static CsvStormPatterns builtIn();

    QList<StormPattern> patterns(const QString& province, const QString& city) const override;

private:
    QList<StormPattern> m_patterns;
};

// The pattern for exactly this storm length, or null.
const StormPattern* patternForDuration(const QList<StormPattern>& patterns, double T);
