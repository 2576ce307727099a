#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The design rainfall of 31 cities in the commentary of GB 50014-2021 (表1, after the sponge guide), shown
// only when the user asks and only under its label: the code has each city compute its own (附录 A) and the
// local plan set the rate, so these are never filled in.
struct ReferenceRainfall {
    QString city;
    QString province; // an annotation of the table file, not of the source
    double ratePercent = 0;
    double depthMm = 0;
};

// The label every reference value is shown with.
QString referenceLabel();

// The table shipped with the program (data/sponge/sponge-design-rainfall.csv, built in). Throws Error when it
// cannot be read, which a build that passed its tests does not meet.
std::vector<ReferenceRainfall> referenceRainfall();
// The same from a table text (the header city,province,rate_percent,design_rainfall_mm,…).
std::vector<ReferenceRainfall> parseReferenceRainfall(const QString& text);

// The cities in the table's order.
QStringList referenceCities(const std::vector<ReferenceRainfall>& table);
// The city's values at the table's rates (60, 70, 75, 80, 85 %), ascending.
std::vector<ReferenceRainfall> referenceFor(const std::vector<ReferenceRainfall>& table, const QString& city);
