#pragma once

#include "calc/export/reportdocument.h"

#include <QString>
#include <atomic>

// 计算书 PDF typeset from the same document the Word writer prints: title block, formula, source, rules
// with clauses, inputs, results, warnings, page numbers at the foot of each page. Replaces the file whole
// or leaves the old one; throws Error naming the file when it cannot be written. A long document is typeset
// for seconds: it may be written on a thread of its own, and `cancelled` set meanwhile stops it between
// pages, leaving the old file (false returned).
bool writeReportPdf(const QString& path, const ReportDocument& report,
                    const std::atomic<bool>* cancelled = nullptr);
