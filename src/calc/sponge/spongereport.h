#pragma once

#include "calc/export/reportdocument.h"
#include "calc/sponge/spongeoutput.h"

// The sponge check's 计算书: the series and its lookups, the reference asked for, the surfaces and facilities
// as tables, the 容积法 check, the warnings with their clauses. The lines are spongeLines' own, so the
// document, the window and the CLI give the same digits. curvePng: the window's chart, none from elsewhere.
ReportDocument spongeReportDocument(const SpongeRun& run, const ReportTitleBlock& titleBlock,
                                    const QByteArray& curvePng = {});
