#pragma once

#include "calc/tables/tablelayout.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"

// pluvane-calc table: the intensity table of a selection (and of up to five more with --compare, with
// their relative differences to the first) over --P and --t in --unit, as text, CSV or JSON.
CliOutcome runTableCommand(const CliArguments& arguments, const QString& programFolder);

// The outputs, from the same layouts the window exports.
QString tableText(const QList<TableLayout>& layouts);
QString tableCsv(const QList<TableLayout>& layouts);
QString tableJson(const TableComparison& comparison, TableUnit unit);
