#pragma once

#include "calc/intensityconversion.h"
#include "calc/mainselection.h"
#include "catalogue/autocitylookup.h"
#include "catalogue/formulaobject.h"
#include "catalogue/inputdata.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Width in pixels of a text in the main window's font (SimSun 12 px); PadToWidth measures with it.
using TextWidthFunction = std::function<int(const QString&)>;

// The five texts of the typeset formula panel, as BuildFormulaTexts writes them.
struct PanelTexts {
    QString left;
    QString numerator;
    QString denominator;
    QString exponent;
    QString unit;
};

// Everything one run reads: the window's state, passed in so the window and the CLI share the run.
struct RunInputs {
    ParameterTexts parameters; // P, t, k, F, psi as typed
    QString province;          // selected province (empty: none selected)
    QString city;              // selected city (empty: none selected)
    const FormulaList* cityFormulas =
        nullptr;          // the city's formulas, chooser entries 0..size-1; never written
    int chosenEntry = -1; // selected chooser entry; may be the extra last entry (== size)
    const AutoCityLookup* catalogue = nullptr;
    TextWidthFunction textWidth;
    TFormulaObject* workFormula = nullptr; // scratch record owned by the caller: interpolated formulas
    IntensityConversion conversion = IntensityConversion(); // how a formula or table value in i becomes q
};

enum class RunStatus {
    Completed,         // report written
    ParameterRejected, // a parameter text did not convert: balloon on that edit, memo empty
    Failed,            // evaluation, condition or catalogue error: error box with message, memo empty
    NoReport, // the run ended without a report and without an error (e.g. "没有对应的公式", calc_type 0)
};

// Which parameter edit a rejected run points at, in reading order.
enum class Parameter { RepeatYear, StormTime, FlowK, FlowArea, RunoffCoefficient };

// The balloon text for a parameter the run cannot use: "出错：[重现期P]数值有误，请检查！".
QString parameterRejectedMessage(Parameter parameter);

// Everything the window shows after a run.
struct RunResult {
    RunStatus status = RunStatus::NoReport;
    TInputData input; // CurrentInput: the parameters read so far, province and city
    // CurrentFormula (borrowed): a record of cityFormulas or the caller's work formula; may be null.
    const TFormulaObject* currentFormula = nullptr;
    // The run's own copy of CurrentFormula, as evaluated: texts built, P and t written into its calculation
    // text. Set whenever currentFormula is.
    std::shared_ptr<const TFormulaObject> formula;
    QString report;                       // ReportText, every line ending in "\n"; empty unless Completed
    std::optional<double> intensity;      // q in L/(s·ha) before rounding; set when Completed
    std::optional<PanelTexts> panel;      // set when BuildFormulaTexts ran; otherwise the labels keep theirs
    bool panelLabelsVisible = true;       // false: labels hidden and the panel shows panelCaption
    QString panelCaption;                 // e.g. "q = 320.465 (L/s.ha)" or "没有对应的公式"
    std::optional<QString> lastEntryText; // new text of the chooser's extra last entry
    std::optional<int> selectEntry;       // chooser entry to select (without running its change handler)
    Parameter rejectedParameter = Parameter::RepeatYear; // with ParameterRejected
    QString message; // balloon text ("出错：[重现期P]数值有误，请检查！") or the error's message
};

// RunCalculation without the widgets: reads the inputs, chooses and evaluates the formula, writes the report.
RunResult runCalculation(const RunInputs& inputs);
