#pragma once

#include <QString>

// A design-storm peak ratio (table stormpattern): where the peak of a city's design storm of one duration
// lies, as the source publishes it, with the source's own words for the citation.
struct StormPatternRow {
    QString area;      // the area the source names, e.g. "苏州市区"
    int stormtime = 0; // storm duration, minutes
    QString method;    // "K.C": Keifer–Chu (the Chicago storm)
    double r = 0;      // peak position ratio, 0 < r < 1
    QString citation;
};
