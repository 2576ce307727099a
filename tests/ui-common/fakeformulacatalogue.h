/*
 * Keeps formulas, automatic cities and storm patterns in maps that a test fills directly or
 * through add, and answers catalogue queries from them. One object plays both the catalogue and
 * its automatic city lookup, so both views read the same data. Unknown names give empty lists or
 * no value. Only the city and formula queries pass through the failure check; the others go on
 * answering while failure is set.
 */
#pragma once

#include "catalogue/formulacatalogue.h"
#include "core/error.h"

#include <QMap>

// A catalogue in memory for the feature windows' tests: cities with their formulas, automatic cities by name.
class FakeFormulaCatalogue : public FormulaCatalogue, public AutoCityLookup {
public:
    QMap<QString, QMap<QString, QList<TFormulaObject>>> entries; // province → city → formulas
    QMap<QPair<QString, QString>, AutoCityRow> automatic;
    QMap<QPair<QString, QString>, QList<StormPatternRow>> patterns;
    // Set: cities and formulas throw it, as a catalogue whose file went bad after the window opened.
    QString failure;

    QStringList provinces() override { return entries.keys(); }
    QStringList cities(const QString& province) override {
        failIfSet();
        return entries.value(province).keys();
    }
    FormulaList formulas(const QString& province, const QString& city) override {
        failIfSet();
        FormulaList list;
        // Each formula is copied into its own heap object, so a caller that changes or drops its
        // list leaves entries as it was.
        for (const TFormulaObject& formula : entries.value(province).value(city))
            list.push_back(std::make_unique<TFormulaObject>(formula));
        return list;
    }
    // The reference is to this object, so it lasts only as long as the catalogue does.
    const AutoCityLookup& lookup() const override { return *this; }
    QList<StormPatternRow> stormPatterns(const QString& province, const QString& city) override {
        return patterns.value({province, city});
    }

    std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const override {
        const auto found = automatic.find({province, city});
        return found == automatic.end() ? std::nullopt : std::optional<AutoCityRow>(*found);
    }
    std::optional<SubStormRow> subStorm(int, int, int) const override { return std::nullopt; }

    // Missing provinces and cities are created by the indexing; a repeated call appends a second
    // formula instead of replacing the first.
    void add(const QString& province, const QString& city, int type, const QString& a1, const QString& c,
             const QString& b, const QString& n, const QString& title, const QString& condition = {}) {
        TFormulaObject formula;
        formula.Formula_Type = type;
        formula.a1 = a1;
        formula.c = c;
        formula.b = b;
        formula.n = n;
        formula.A_title = title;
        formula.A_condition = condition;
        entries[province][city].append(formula);
    }

private:
    void failIfSet() const {
        if (!failure.isEmpty())
            throw Error(failure);
    }
};
