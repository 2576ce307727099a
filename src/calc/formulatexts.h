#pragma once

#include "calc/calculationrun.h"
#include "catalogue/formulaobject.h"

// Writes the display text A_显示公式 and the calculation text A_计算公式 of a formula from its coefficients
// and type, and returns the five panel texts. For a1 2011, c 0.811, b 8, n 0.711, type 4369:
// "q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)" and "2011*(1+0.811*(10gP))/(t+8)^(0.711)".
// Never fails: unusable coefficients fail later, when the calculation text is evaluated.
PanelTexts BuildFormulaTexts(TFormulaObject& formula);

// The clean-up of a calculation text: "3(" -> "3*(", "P" -> "*p", "lg*p" -> "(10gP)", "ln*p" -> "(egP)".
QString cleanCalculationText(QString text);
