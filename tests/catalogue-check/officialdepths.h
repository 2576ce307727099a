#pragma once

#include <QList>
#include <QString>

// One official check point: a published design rainfall depth H (mm) of a zone for P years and t minutes.
struct OfficialDepth {
    QString province;
    QString zone; // the catalogue city entry the table belongs to, e.g. "深圳（中部流域和水系）"
    int repeatYear = 0;
    int stormTime = 0;
    QString depth; // as printed, three decimals, e.g. "11.426"
    QString table; // the publication's table, e.g. "表9"

    // The publication's q = 167·H/t in L/(s·ha).
    double officialQ() const;
    // What the catalogue stores for the table path: 167·H/t rounded half up to four decimals.
    double storedQ() const;
    QString name() const;
};

// The check points kept beside the checks (official-depths.csv), so a wrong table value in the catalogue is
// caught.
QList<OfficialDepth> readOfficialDepths();
