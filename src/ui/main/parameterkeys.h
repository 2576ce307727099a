#pragma once

class QKeyEvent;

// EditFlowKKeyPress's rule: Backspace, "." and the digits pass; every other typed character, control
// characters included, is dropped. Keys that type nothing (arrows, Shift, Delete, Tab) are not characters.
bool parameterKeyPasses(const QKeyEvent& event);
