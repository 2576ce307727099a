#pragma once

#include "calc/pipes/pipeswmm.h"
#include "calc/storms/designstorm.h"

#include <optional>

class QWidget;

// What the SWMM export asks for beyond the worksheet: the storm at the worksheet's P (as the storm window
// makes it) and the SWMM settings. All the user's; the starting values are the program's, not the code's.
struct PipeSwmmChoice {
    StormMethod method = StormMethod::Chicago;
    double T = 120;
    double r = 0.4;
    double dt = 5;
    PipeSwmmSettings settings;

    StormSettings storm(double P) const { return {{P}, T, dt, r, method}; }
};

// Why the choice cannot make a model (the storm's fault, then the settings'), or empty.
QString pipeSwmmChoiceFault(const PipeSwmmChoice& choice, double P);

// The dialog "导出SWMM模型": the storm and the settings, shown as `shown`. On 确定 every field is read and
// checked; a fault is shown in the dialog, which stays open with what was typed. The choice, or nothing when
// cancelled.
std::optional<PipeSwmmChoice> askPipeSwmmChoice(QWidget* parent, const PipeSwmmChoice& shown, double P);
