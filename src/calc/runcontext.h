#pragma once

#include "calc/calculationrun.h"

#include <QStringList>

// The state one run works on: its inputs, the parameters read once from them, and the result it fills step
// by step. result.currentFormula is CurrentFormula and result.report is ReportText.
struct RunContext {
    const RunInputs& inputs;
    const TInputData input; // the five parameters as numbers, province and city
    RunResult& result;
    bool chosenByHand = false; // the user's chooser entry, not an automatic path, gave the formula
    // When the program made the formula's coefficients (interpolation), the lines the formula block adds
    // after "注意：": how they were made, and which published formula applies instead.
    QStringList derivationNotes{};

    double P() const { return input.A_重现期; }
    double t() const { return input.A_降雨历时; }
    const FormulaList& formulas() const;
    TFormulaObject& workFormula() const;
    void appendLine(const QString& line) {
        result.report += line;
        result.report += u'\n';
    }
    // CurrentFormula copied into the result's own formula, which the run then writes (texts, P and t): the
    // city's records stay as they were lent.
    TFormulaObject& ownFormula();
    // The chooser's extra last entry: its new text, selected.
    void setLastEntry(const QString& text);
    // Hides the typeset formula and shows a one-line caption instead.
    void showCaption(const QString& caption);
};
