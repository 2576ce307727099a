#pragma once

#include "calc/export/reportdocument.h"

#include <QString>

// 计算书 PDF typeset from the same document the Word writer prints: title block, formula, source, rules
// with clauses, inputs, results, warnings, page numbers at the foot of each page. Replaces the file whole
// or leaves the old one; throws Error naming the file when it cannot be written.
void writeReportPdf(const QString& path, const ReportDocument& report);
