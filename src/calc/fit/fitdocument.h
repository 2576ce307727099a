#pragma once

#include "calc/export/reportdocument.h"
#include "calc/fit/fitreport.h"

// The fit's 计算书: the table read (points, unit, empty cells), the form fitted, each fitted formula stated
// as it would be saved (typeset, with the source text that says how it was fitted), its coefficients, its
// error figures and every point's residual with the digits the command line prints, the points outside a
// formula's condition as warnings, and the window's chart.
ReportDocument fitReportDocument(const FitTable& table, const QString& tableName, const TableFit& fit,
                                 const ReportTitleBlock& titleBlock, const QByteArray& chartPng = {});

// The same for a chosen formula checked against a table; formula: the one checked (stated with its source),
// null for a city that picks its formula by P and t.
ReportDocument checkReportDocument(const FitTable& table, const QString& tableName, const FitCheck& check,
                                   const TFormulaObject* formula, const ReportTitleBlock& titleBlock,
                                   const QByteArray& chartPng = {});
