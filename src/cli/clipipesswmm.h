#pragma once

#include "calc/intensitysource.h"
#include "calc/pipes/pipeoutput.h"
#include "cli/cliarguments.h"

#include <QStringList>

// The options of pluvane-calc pipes … --swmm model.inp: the storm (--storm chicago|blocks, --T, --r, --dt, as
// the storm command reads them) and the SWMM settings (--swmm-…), all the user's, with the starting values
// of PipeSwmmSettings.
QStringList pipeSwmmOptionNames();

// Writes the model when --swmm is given: the storm at the worksheet's P from the storms engine, its SWMM
// rain, the network. Throws UsageError for an option that cannot be read, Error naming the segment or the
// file otherwise.
void writeSwmmOption(const CliArguments& arguments, const PipeSheetView& view,
                     const IntensitySource& intensity, const QString& project);
