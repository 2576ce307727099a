#pragma once

#include "catalogue/autocitylookup.h"
#include "catalogue/formulaobject.h"
#include "catalogue/stormpattern.h"

#include <QList>

#include <QStringList>

// The catalogue merged with the user-formula file, as a choice of formulas is offered: provinces, their
// cities and a city's formulas in the main window's order. The window's catalogue and pluvane-calc's
// implement it; the feature windows and commands ask only this.
class FormulaCatalogue {
public:
    virtual ~FormulaCatalogue() = default;
    virtual QStringList provinces() = 0;
    virtual QStringList cities(const QString& province) = 0;
    virtual FormulaList formulas(const QString& province, const QString& city) = 0;
    // The automatic cities and tabulated intensities.
    virtual const AutoCityLookup& lookup() const = 0;
    // The design-storm peak ratios published for a city; none for a city the catalogue does not hold.
    virtual QList<StormPatternRow> stormPatterns(const QString& province, const QString& city) {
        Q_UNUSED(province);
        Q_UNUSED(city);
        return {};
    }
};
