#pragma once

#include "calc/tables/tablelayout.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"
#include "cli/clioutput.h"

// pluvane-calc table: the intensity table of a selection (and of up to five more with --compare, with
// their relative differences to the first) over --P and --t in --unit, as text, CSV or JSON.
CliOutcome runTableCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output);

// The outputs as they are produced, from the same layouts the window exports (comparisonLayouts), one
// layout at a time; LF line ends.
void writeTableText(DeviceOutput& out, const TableComparison& comparison, TableUnit unit);
void writeTableCsv(DeviceOutput& out, const TableComparison& comparison, TableUnit unit);
void writeTableJson(QIODevice& device, const TableComparison& comparison, TableUnit unit);
