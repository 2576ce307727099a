#pragma once

#include "calc/export/reportdocument.h"
#include "calc/tables/tablecomparison.h"

#include <vector>

// The intensity tables' 计算书: each formula stated with its source and condition (an automatic city's, each
// formula its cells used), the P and t asked for, every table in the unit with the digits the command line
// prints, the relative differences of a comparison, the cells' warnings, and the window's IDF curves.
// sources: the selections the comparison was built from, in order (one given twice is stated once).
ReportDocument tableReportDocument(const TableComparison& comparison,
                                   const std::vector<IntensitySource>& sources, TableUnit unit,
                                   const ReportTitleBlock& titleBlock, const QByteArray& chartPng = {});
