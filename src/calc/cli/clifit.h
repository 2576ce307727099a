#pragma once

#include "cliarguments.h"
#include "clioutcome.h"

// pluvane-calc fit: fits a formula to a P × t table, or checks a chosen formula against it (--check).
CliOutcome runFitCommand(const CliArguments& arguments, const QString& programFolder);
