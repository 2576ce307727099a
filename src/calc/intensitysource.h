#pragma once

#include "calc/formulaconditions.h"
#include "calc/formulanotes.h"
#include "calc/formulaprogram.h"
#include "calc/intensityconversion.h"
#include "catalogue/autocitylookup.h"
#include "catalogue/formulacatalogue.h"
#include "catalogue/formulaobject.h"

#include <QString>
#include <memory>
#include <optional>

// One choice of formula as the main window holds it: a catalogue or user city with its chooser entry, or a
// formula given by hand (no province and city, no catalogue).
struct IntensitySelection {
    QString label; // what headers and file names call it, e.g. "广东 深圳（东部流域和水系） 公式一"
    QString province; // empty for a formula given by hand
    QString city;
    std::shared_ptr<FormulaList> formulas; // the city's formulas in chooser order, or the one formula
    int chosenEntry = 0;
    const AutoCityLookup* catalogue = nullptr; // null: no automatic selection, no table look-up
    IntensityConversion conversion =
        IntensityConversion(); // the window's or command's choice, used by the run and every engine
};

// q at one (P, t), or why there is none.
struct IntensityValue {
    std::optional<double> q; // L/(s·ha), unrounded, as the run computed it
    QString reason;          // the run's message when q is empty
    QString formulaTitle;    // title of the formula the run used (e.g. "P=5" for an interpolated one)
    // A formula chosen by hand whose own condition does not hold at (P, t): the value stands, marked.
    bool outsideCondition = false;
    // A formula chosen by hand at a P or t outside the range it states: the run's report notes after
    // "注意：", «P 超出本公式适用范围（P=2年）», «t 超出本公式适用范围（t 5～1440分钟）»; the value stands.
    QStringList rangeWarnings;
};

// The intensity of a selection at any (P, t), exactly the q the main window's calculation run reports for the
// same P and t, so that a table cell, a storm block or a fit check is the window's number. A formula chosen
// by hand is evaluated by the run's own text path without the report around it; everything else, and every
// value that ends in a message, goes through the whole run.
class IntensitySource {
public:
    explicit IntensitySource(IntensitySelection selection);

    IntensityValue at(double P, double t) const;
    // The run itself, every time: what at() must equal.
    IntensityValue runAt(double P, double t) const;

    const IntensitySelection& selection() const { return m_selection; }
    const IntensityConversion& conversion() const { return m_selection.conversion; }
    // Whether the city picks its formula from P and t (automatic selection or table look-up).
    bool isAutomatic() const { return m_automatic; }
    // The formula the chooser shows, or null when the entry is out of range.
    const TFormulaObject* chosenFormula() const;

private:
    std::optional<IntensityValue> chosenFormulaAt(double P, double t) const;

    IntensitySelection m_selection;
    bool m_automatic = false;
    // The chosen formula's text path, scanned once (null: the text is written and read at every point).
    std::shared_ptr<const FormulaProgram> m_program;
    std::shared_ptr<const ConditionCheck> m_condition; // the chosen formula's, read once; null when empty
    std::shared_ptr<const FormulaRangeWarnings> m_rangeWarnings; // the chosen formula's, read once
};

// A formula given by hand as its own selection.
IntensitySelection selectionOfFormula(const TFormulaObject& formula, const QString& label);

// A city of the catalogue with its chooser entry (0-based); the label names the province, the city and the
// chosen formula as the chooser shows it.
IntensitySelection selectionOfCity(FormulaCatalogue& catalogue, const QString& province, const QString& city,
                                   int entry);
