#pragma once

#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// pluvane-calc fit: fits a formula to a P × t table, or checks a chosen formula against it (--check).
CliOutcome runFitCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output);
