#pragma once

#include "calculationrun.h"

// The state one run works on: its inputs, and the result it fills step by step. result.input is
// CurrentInput, result.currentFormula is CurrentFormula and result.report is ReportText.
struct RunContext {
    const RunInputs& inputs;
    RunResult& result;
    bool chosenByHand = false; // the user's chooser entry, not an automatic path, gave the formula

    double P() const { return result.input.A_重现期; }
    double t() const { return result.input.A_降雨历时; }
    const FormulaList& formulas() const;
    TFormulaObject& workFormula() const;
    void appendLine(const QString& line) {
        result.report += line;
        result.report += QStringLiteral("\r\n");
    }
    // The chooser's extra last entry: its new text, selected.
    void setLastEntry(const QString& text);
    // Hides the typeset formula and shows a one-line caption instead.
    void showCaption(const QString& caption);
};
