#pragma once

#include "formulaobject.h"
#include "inputdata.h"

class QComboBox;
class QListWidget;
class QWidget;
class UserFormulaFile;

// What saving and deleting formulas use of the main window: its state, its three lists and their clicks.
// The main window implements it; tests give a small fake.
class FormulaEditingHost {
public:
    virtual ~FormulaEditingHost() = default;

    // Owner of the dialog and of the message boxes.
    virtual QWidget* editingWindow() = 0;
    virtual UserFormulaFile& userFormulaFile() = 0;
    virtual const FormulaList& cityFormulas() const = 0;
    // CurrentFormula: the formula of the last calculation run; null when there is none.
    virtual const TFormulaObject* currentFormula() const = 0;
    virtual const TInputData& currentInput() const = 0;
    virtual QListWidget* provinceList() const = 0;
    virtual QListWidget* cityList() const = 0;
    virtual QComboBox* formulaChooser() const = 0;

    virtual bool OpenCatalogue() = 0;
    virtual void ListBoxProvinceClick() = 0;
    virtual void ListBoxCityClick() = 0;
    virtual void ComboBoxFormulaInCityChange() = 0;
    // The error box of a failed action, with the error's own message.
    virtual void showEditingError(const QString& message) = 0;
    // BalloonHint1 of the window, pointing at a box, hidden after hideAfterMs.
    virtual void showEditingBalloon(QWidget* box, const QString& text, int hideAfterMs) = 0;
};
