#pragma once

#include "calc/export/reportdocument.h"
#include "calc/intensitysource.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipeoutput.h"
#include "calc/pipes/pipeprofile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The pipe worksheet's 计算书 as the document model every writer prints: the basis with the formula stated,
// the inputs with fixed decimals per column, the results as the command line gives them, the warnings with
// their clauses, the main path.

// For a city that picks its formula by P and t: each formula a segment used, by its title in order of first
// use, with its text and source ("公式：…", "来源：…"). Empty for a formula chosen by hand.
QList<QPair<QString, QStringList>> usedFormulasOf(const IntensitySource& source, const PipeWorksheet& sheet);

// profilePng: the window's drawing of the main path's profile, printed after the results; none from the
// command line, which draws nothing. pathPng: the same of the picked path (view.profilePath), printed under
// its profile table.
// elevationDecimals: ground and invert elevations to the centimetre (2) or the millimetre (3).
ReportDocument pipeReportDocument(const PipeSheetView& view, const ReportTitleBlock& titleBlock,
                                  const QByteArray& profilePng = {}, int elevationDecimals = 2,
                                  const QByteArray& pathPng = {});

// The profile of a path as a table, one row a segment: its manholes, distances, size, slope, ground, invert
// and crown at both ends, with the decimals of the result tables.
ReportTable pipeProfileTable(const PipeProfile& profile, const QString& caption);

// Decimals of an input column in the document: what its texts were typed with, elevations at least to the
// given decimals; -1 for a column of texts.
int pipeInputDecimals(PipeInputColumn column, const QList<PipeSegmentInput>& inputs,
                      int elevationDecimals = 2);
