#pragma once

#include "calc/calculationrun.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// The commands of pluvane-calc. Each returns what to print and the exit code; usage faults throw UsageError.
CliOutcome runEvalCommand(const CliArguments& arguments);
CliOutcome runTextsCommand(const CliArguments& arguments);
CliOutcome runReportCommand(const CliArguments& arguments, const TextWidthFunction& textWidth,
                            const QString& programFolder);
CliOutcome runListCommand(const CliArguments& arguments, const QString& programFolder);
QString helpText();

// Dispatches on the command word; "help" and an unknown word print the help (the latter with exit code 2).
// Long outputs go to output.out as they are produced, short ones in the outcome; a refused write of the
// standard output is a failure naming it.
CliOutcome runCliCommand(const CliArguments& arguments, const TextWidthFunction& textWidth,
                         const QString& programFolder, CliOutput& output);
