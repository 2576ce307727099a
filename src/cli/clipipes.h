#pragma once

#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// pluvane-calc pipes --input network.csv (--province 省 --city 市 [--formula K] | --type … inline) --P 3
// [--k 1] [--series 300,400,…] [--legacy-m m] [--outlets one|any] [--format text|csv|json]
CliOutcome runPipesCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output);
