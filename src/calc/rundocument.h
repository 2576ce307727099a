#pragma once

#include "calc/calculationrun.h"
#include "calc/export/reportdocument.h"

// The main window's single calculation as a 计算书: the formula with its source, area and condition, the
// parameters as typed, the run's own report lines, q and Q as the report gives them.
ReportDocument runReportDocument(const RunInputs& inputs, const RunResult& result,
                                 const ReportTitleBlock& titleBlock);
