#pragma once

class QComboBox;
class QFormLayout;
class QLineEdit;
class QString;
class QWidget;

// A short number box of a calculation window's inputs, named for its tests.
QLineEdit* inputLineEdit(const QString& name, const QString& text, QWidget* parent);

// A design storm's inputs as the storms and storage windows both show them: P (several), T and Δt in the
// first form, r and the pattern in the second, with the same names, starting values and labels.
struct StormSettingsFields {
    QLineEdit* periods = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* step = nullptr;
    QLineEdit* ratio = nullptr;
    QComboBox* method = nullptr;
};
StormSettingsFields addStormSettingsFields(QFormLayout& first, QFormLayout& second, QWidget* parent);
