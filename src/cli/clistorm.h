#pragma once

#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// pluvane-calc storm: a design storm of a catalogue city or an inline formula, as text, CSV, SWMM or JSON.
CliOutcome runStormCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output);
