#pragma once

#include "calc/storms/designstorm.h"
#include "calc/storms/stormtable.h"

class QChart;
class QPlainTextEdit;

// Intensity per block of every return period as bars (a stepped area, so a day at one minute stays readable),
// with the cumulative depth on the right axis.
void showStormChart(QChart* chart, const DesignStorm& storm);

// The self-check lines of every series, with the notes and any use outside a formula's condition.
QString stormCheckText(const DesignStorm& storm);
