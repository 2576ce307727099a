#pragma once

#include <QString>

// Where a catalogue formula stands, for naming it outside its city's list (a hidden formula, say).
struct CatalogueFormulaPlace {
    QString id;
    QString province;
    QString city;
    QString title;
};
