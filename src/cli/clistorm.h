#pragma once

#include "calc/storms/designstorm.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// pluvane-calc storm: a design storm of a catalogue city or an inline formula, as text, CSV, SWMM or JSON.
CliOutcome runStormCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output);

// The storm options every command that makes a storm takes: --P, --T, --dt, --r, --method.
QStringList stormSettingOptions();
// Those options read and checked. Throws UsageError naming the bad one.
StormSettings stormSettingsFromArguments(const CliArguments& arguments);
// The storm options --T, --dt, --r and the pattern under --`methodName` (chicago or blocks), for these return
// periods; shared by the commands that make a storm. Throws UsageError naming the option.
StormSettings stormSettingsOf(const CliArguments& arguments, const QString& methodName,
                              const QList<double>& returnPeriods);
// Whether r is the user's or the starting value, for the outputs that state it.
QString rNote(const CliArguments& arguments);
