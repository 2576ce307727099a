#pragma once

#include "catalogue/catalogueformulaplace.h"
#include "catalogue/formulaobject.h"
#include "catalogue/inputdata.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class UserFormulaFile;

// The selection as the main window's lists show it, e.g. 北京, 北京, "公式一 北京公式".
struct ShownSelection {
    QString province;
    QString city;
    QString entry;
};

// What saving and deleting formulas ask of the main window: its state and a few operations in the user's
// terms. The main window implements it; tests give a small fake.
class FormulaEditingHost {
public:
    virtual ~FormulaEditingHost() = default;

    // Owner of the dialog and of the message boxes.
    virtual QWidget* editingWindow() = 0;
    virtual UserFormulaFile& userFormulaFile() = 0;
    // CurrentFormula: the formula of the last calculation run; null when there is none.
    virtual const TFormulaObject* currentFormula() const = 0;
    virtual const TInputData& currentInput() const = 0;
    virtual ShownSelection shownSelection() const = 0;
    // The province names of the list, and the city names of a province (catalogue and user formulas), which
    // the dialog offers; none when they cannot be read.
    virtual QStringList provinceNames() const = 0;
    virtual QStringList cityNames(const QString& province) const = 0;
    // The catalogue's province, city and title of a formula id; none when the catalogue has no such formula.
    virtual std::optional<CatalogueFormulaPlace> catalogueFormulaPlace(const QString& id) const = 0;

    // After a save: reopens the catalogue, then selects the province, the city and the formula of that id as
    // the user's clicks would, stopping at the first that is not listed; the formula is calculated.
    virtual void showFormula(const QString& province, const QString& city, const QString& id) = 0;
    // After a delete: the selected province's cities are listed again and the first is shown and calculated.
    virtual void refreshCities() = 0;
    // The error box of a failed action, with the error's own message.
    virtual void showEditingError(const QString& message) = 0;
    // BalloonHint1 of the window, pointing at a box of the dialog, hidden after hideAfterMs.
    virtual void showEditingBalloon(QWidget* box, const QString& text, int hideAfterMs) = 0;
};
