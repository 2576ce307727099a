#pragma once

#include "calc/export/reportdocument.h"
#include "calc/storms/designstorm.h"
#include "calc/storms/stormtable.h"

// The design storm's 计算书: the formula stated with its source and condition (an automatic city's, each
// formula the storm used), the method with T, Δt and r and whose choice r is, the storm of each return
// period in a line, the blocks as the command line's CSV gives them, each self-check passed or failed, the
// warnings, and the window's hyetograph. rOffer: what a source says r is for this city, or empty.
ReportDocument stormReportDocument(const DesignStorm& storm, const IntensitySource& source,
                                   const StormTable& table, const QString& rNote, const QString& rOffer,
                                   const ReportTitleBlock& titleBlock, const QByteArray& chartPng = {});
