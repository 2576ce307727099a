#pragma once

#include "cli/cliarguments.h"
#include "cli/clioutcome.h"

// pluvane-calc parse-formula TEXT [--format text|json]: what the paste reader makes of a printed formula.
CliOutcome runParseFormulaCommand(const CliArguments& arguments);
