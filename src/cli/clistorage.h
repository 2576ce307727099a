#pragma once

#include "calc/storage/storagecalc.h"
#include "calc/storms/designstorm.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"

// pluvane-calc storage: the peak-shaving volume of a catchment or a worksheet segment from a design storm,
// with emptying, the 2021 checks and the old edition's estimates, as text, CSV or JSON.
CliOutcome runStorageCommand(const CliArguments& arguments, const QString& programFolder);
