#pragma once

#include "catalogue/userformulafile.h"
#include "ui/edit/formulaeditinghost.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

// A main window stand-in over a small catalogue held in memory (北京 with ids 1 and 2, 上海 with id 10, an
// i-in-mm/h formula of style two with ln), merged with the user-formula file as the real window does.
class FakeEditingHost : public FormulaEditingHost {
public:
    explicit FakeEditingHost(const QString& userFormulaPath);

    QWidget* editingWindow() override { return &window; }
    UserFormulaFile& userFormulaFile() override { return file; }
    TFormulaObject* currentFormula() const override { return current; }
    const TInputData& currentInput() const override { return input; }
    ShownSelection shownSelection() const override;
    std::optional<CatalogueFormulaPlace> catalogueFormulaPlace(const QString& id) const override;
    QStringList provinceNames() const override;
    QStringList cityNames(const QString& province) const override;
    void showFormula(const QString& province, const QString& city, const QString& id) override;
    void refreshCities() override { ListBoxProvinceClick(); }
    void showEditingError(const QString& message) override { errors << message; }
    void showEditingBalloon(QWidget*, const QString& text, int hideAfterMs) override {
        balloons << QStringLiteral("%1 (%2 ms)").arg(text).arg(hideAfterMs);
    }

    // The window's clicks, each noted in `calls`.
    bool OpenCatalogue();
    void ListBoxProvinceClick();
    void ListBoxCityClick();
    void ComboBoxFormulaInCityChange();

    // Selects province, city and entry as a user would, ending with a calculation of that entry.
    void choose(const QString& province, const QString& city, int entry = 0);

    QWidget window;
    UserFormulaFile file;
    FormulaList formulas;
    TFormulaObject* current = nullptr;
    TFormulaObject scratch; // WorkFormula: no id
    TInputData input;
    QListWidget* provinces;
    QListWidget* cities;
    QComboBox* chooser;
    QStringList calls; // the clicks run, in order, e.g. "city 北京/北京"
    QStringList errors;
    QStringList balloons;
};
