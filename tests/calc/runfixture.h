#pragma once

#include "calc/calculationrun.h"
#include "calc/intensitysource.h"
#include "core/error.h"

#include <QMap>
#include <QStringList>
#include <tuple>

// A catalogue in memory: autocity rows by province and city, substorm rows by (id, year, minutes).
class FakeCatalogue : public AutoCityLookup {
public:
    QMap<QPair<QString, QString>, AutoCityRow> cities;
    QMap<std::tuple<int, int, int>, SubStormRow> table;
    // Mutable because subStorm is const; a test can read from it which rows were asked for, and in
    // what order.
    mutable QList<std::tuple<int, int, int>> tableQueries;
    QMap<QPair<QString, QString>, QList<TFormulaObject>> formulasOfCity; // what cityFormulas hands out
    QString failure; // when set, every statement fails with this message

    std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const override {
        // The throw comes before the lookup, so a failing statement differs from a city without a
        // row, which gives nullopt.
        if (!failure.isEmpty())
            throw Error(failure);
        const auto found = cities.find({province, city});
        return found == cities.end() ? std::nullopt : std::optional<AutoCityRow>(*found);
    }
    std::optional<SubStormRow> subStorm(int autocityid, int repeatYear, int stormTime) const override {
        // Recorded before the search, so a query that finds nothing is listed too.
        tableQueries.append({autocityid, repeatYear, stormTime});
        const auto found = table.find({autocityid, repeatYear, stormTime});
        return found == table.end() ? std::nullopt : std::optional<SubStormRow>(*found);
    }
    FormulaList cityFormulas(const QString& province, const QString& city) const override {
        FormulaList formulas;
        // A city without an entry gives an empty list. Each call makes new copies, which the
        // caller owns and may change without touching formulasOfCity.
        for (const TFormulaObject& formula : formulasOfCity.value({province, city}))
            formulas.push_back(std::make_unique<TFormulaObject>(formula));
        return formulas;
    }
};

// Measures like a 12 px font: 6 px for ASCII, 12 px for every other character.
inline int fakeTextWidth(const QString& text) {
    // "省 市" measures 12 + 6 + 12 = 30. The count goes by UTF-16 units, so a character outside the
    // basic plane counts twice.
    int width = 0;
    for (const QChar ch : text)
        width += ch.unicode() < 0x80 ? 6 : 12;
    return width;
}

inline std::unique_ptr<TFormulaObject> makeFormula(int type, const QString& a1, const QString& c,
                                                   const QString& b, const QString& n,
                                                   const QString& condition = {}) {
    auto formula = std::make_unique<TFormulaObject>();
    formula->Formula_Type = type;
    formula->a1 = a1;
    formula->c = c;
    formula->b = b;
    formula->n = n;
    formula->A_condition = condition;
    // The title falls back to 自定义 when there is no condition, while A_condition itself stays
    // empty.
    formula->A_title = condition.isEmpty() ? QStringLiteral("自定义") : condition;
    return formula;
}

// The inputs of a run in the worked example's city, P 2, t 10, k 1, F 500, psi 0.65.
struct RunFixture {
    FormulaList formulas;
    FakeCatalogue catalogue;
    TFormulaObject work;
    RunInputs inputs;

    // The pointers set here lead to this object's own members. A copied fixture would still point
    // at the first one's formulas, catalogue and work formula, so pass it by reference.
    RunFixture() {
        inputs.parameters.repeatYear = "2";
        inputs.parameters.stormTime = "10";
        inputs.parameters.flowK = "1";
        inputs.parameters.flowArea = "500";
        inputs.parameters.runoffCoefficient = "0.65";
        inputs.province = "省";
        inputs.city = "市";
        inputs.cityFormulas = &formulas;
        inputs.chosenEntry = 0;
        inputs.catalogue = &catalogue;
        inputs.textWidth = fakeTextWidth;
        inputs.workFormula = &work;
    }

    void makeAutomatic(int calcType, int id = 7) {
        // The key must match the province and city set in the constructor. A second call replaces
        // the first row.
        catalogue.cities.insert({"省", "市"}, AutoCityRow{id, CalcType(calcType)});
    }
    RunResult run() const { return runCalculation(inputs); }
};

// The fixture's city as the calculation windows take it: its formulas copied, its chosen entry, its
// catalogue.
inline IntensitySelection fixtureSelection(const RunFixture& fixture) {
    IntensitySelection selection;
    selection.label = QStringLiteral("省 市");
    selection.province = fixture.inputs.province;
    selection.city = fixture.inputs.city;
    selection.formulas = std::make_shared<FormulaList>();
    for (const auto& formula : fixture.formulas)
        selection.formulas->push_back(std::make_unique<TFormulaObject>(*formula));
    selection.chosenEntry = fixture.inputs.chosenEntry;
    // The formulas are copied, but the catalogue is borrowed: the fixture must outlive the
    // selection.
    selection.catalogue = &fixture.catalogue;
    return selection;
}

inline QStringList reportLines(const RunResult& result) {
    QStringList lines = result.report.split(u'\n');
    // A final line break leaves one empty part after the split, which is dropped here; blank lines
    // inside the report stay. An empty report gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
