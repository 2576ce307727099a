#pragma once

class QKeyEvent;

// EditFlowKKeyPress's rule: Backspace, "." and the digits pass; every other typed character, control
// characters included, is dropped. Keys that type nothing (arrows, Shift, Delete, Tab) are not characters.
bool parameterKeyPasses(const QKeyEvent& event);

class QRegularExpression;

// The texts the key rule lets through, whole: digits and points only.
const QRegularExpression& parameterTextPattern();

class QString;

// A restored parameter text the window can use as it is: digits and points that read as a number,
// above zero where positive is asked for (P, t and F). Anything else gives way to the default.
bool parameterTextUsable(const QString& text, bool positive);
