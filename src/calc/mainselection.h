#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <memory>

// The five parameter texts as typed in the main window: P, t, k, F, psi.
struct ParameterTexts {
    QString repeatYear;
    QString stormTime;
    QString flowK;
    QString flowArea;
    QString runoffCoefficient;
};

// What the main window has selected, copied out so that a window opened from it keeps it after the main
// window moves on.
struct MainSelection {
    QString province;        // empty: none selected
    QString city;            // empty: none selected
    int chosenEntry = -1;    // the formula chooser's entry; may be the extra last entry (== formulas->size())
    QString chosenEntryText; // the chooser's text, e.g. "公式一 北京公式"
    std::shared_ptr<FormulaList> formulas = std::make_shared<FormulaList>(); // the city's, chooser order
};
