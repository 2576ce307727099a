#pragma once

#include <QString>
#include <QStringList>

class CatalogueDatabase;

// What the built-in catalogue holds, by province: "广东：深圳、广州", an entry's zone or family in brackets
// folded into its city ("深圳（西部流域和水系）" is 深圳). Built-in formulas only: the user's own are not
// coverage of the catalogue.
QStringList catalogueCoverageLines(const CatalogueDatabase& catalogue);

// The lines with a count and the hint for a city that is not among them, as `list coverage` and the About box
// show them.
QString catalogueCoverageText(const CatalogueDatabase& catalogue);
