#pragma once

#include "calc/intensitysource.h"

#include <QWidget>
#include <functional>

class QComboBox;

// Province, city and formula, chosen as in the main window, for the windows that work on a formula: tables,
// design storms, fits and the pipe worksheet. An automatic city offers one entry, "按P、t自动选择".
class FormulaChooser : public QWidget {
    Q_OBJECT

public:
    explicit FormulaChooser(FormulaCatalogue& catalogue, QWidget* parent = nullptr);

    // Selects a city and chooser entry; names that are not listed leave the first ones chosen.
    void choose(const QString& province, const QString& city, int entry);
    // The current choice; no formulas when nothing can be chosen.
    IntensitySelection selection() const;
    bool hasFormula() const;
    // The main window's choice of how i becomes q, asked each time a selection is taken, so a window
    // computes with the choice of the moment; unset, q = 167·i.
    void setConversion(std::function<IntensityConversion()> conversion) {
        m_conversion = std::move(conversion);
    }
    IntensityConversion conversion() const { return m_conversion ? m_conversion() : IntensityConversion(); }

signals:
    void selectionChanged();

private:
    void fillCities();
    void fillFormulas();
    // A change of province or city: the lists refilled, or on a catalogue Error nothing chosen and the
    // message shown over the window; selectionChanged either way.
    void refill(void (FormulaChooser::*fill)());

    FormulaCatalogue& m_catalogue;
    QComboBox* m_provinces;
    QComboBox* m_cities;
    QComboBox* m_formulas;
    bool m_filling = false;
    std::function<IntensityConversion()> m_conversion;
};
