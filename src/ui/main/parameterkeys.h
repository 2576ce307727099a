#pragma once

#include <QValidator>

class QKeyEvent;
class QRegularExpression;
class QString;

// EditFlowKKeyPress's rule: Backspace, "." and the digits pass; every other typed character, control
// characters included, is dropped. Keys that type nothing (arrows, Shift, Delete, Tab) are not characters,
// and neither are the editing shortcuts the box's menu names (Ctrl+V, Ctrl+C, Ctrl+X, Ctrl+A, Ctrl+Z,
// Ctrl+Y).
bool parameterKeyPasses(const QKeyEvent& event);

// The texts the key rule lets through, whole: digits and points only.
const QRegularExpression& parameterTextPattern();

// The key rule for every change that is not a key (paste, drop, undo). A pasted value loses the spaces and
// control characters around it first, as the run trims a text: a spreadsheet cell comes with a line break.
class ParameterTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// A restored parameter text the window can use as it is: digits and points that read as a number,
// above zero where positive is asked for (P, t and F). Anything else gives way to the default.
bool parameterTextUsable(const QString& text, bool positive);
