#pragma once

#include "calc/intensityconversion.h"
#include "calc/mainselection.h"
#include "catalogue/formulaobject.h"

#include <QString>
#include <functional>

class FormulaCatalogue;
class LeastSquaresSolver;
class QWidget;
class SheetReader;

// The calculation windows (tables and curves, design storms, the pipe worksheet, fitting) are one module,
// loaded when the first of them is opened, so that Qt Charts, GSL and libxlsxwriter are not loaded at every
// start. The module carries its own copy of the layers below the windows; only what is declared here, the
// catalogue's and the fit's interfaces and Qt's own types pass between it and the program.

// What a calculation window opens on.
struct CalculationWindowRequest {
    QWidget* mainWindow = nullptr;         // the new window's parent
    FormulaCatalogue* catalogue = nullptr; // the main window's catalogue with the user's formulas
    QString catalogueVersion;              // the catalogue's update date, printed on the pipe worksheet
    MainSelection selection;               // the window opens on this province, city and formula
    // Saves a formula the window worked out through the main window's add dialog (the fitting window).
    std::function<void(const TFormulaObject&)> saveFormula;
    // The program's solver and spreadsheet reader for the fitting window; it opens only with both.
    LeastSquaresSolver* fitSolver = nullptr;
    SheetReader* sheetReader = nullptr;
    // The main window's "i 与 q 的换算" as it is when a window computes; unset: q = 167·i.
    std::function<IntensityConversion()> conversion;
};

// The module's one entry point, resolved by this name. `command` is the menu command's object name
// ("Menu_Tables", "Menu_Storms", "Menu_Pipes", "Menu_Fit"). Returns the window opened (shown, deleted when
// closed), or null for a command the module does not know.
#define PLUVANE_CALCULATION_WINDOWS_ENTRY "pluvane_open_calculation_window_v1"
extern "C" QWidget* pluvane_open_calculation_window_v1(const char* command,
                                                       const CalculationWindowRequest* request);
