#pragma once

#include "calc/pipes/pipeoutput.h"

#include <QString>

// 计算书 PDF typeset as the manual is: formula, source, rules with clauses, inputs, results, warnings.
// Replaces the file whole or leaves the old one; throws Error naming the file when it cannot be written.
void writePipeSheetPdf(const QString& path, const PipeSheetView& view);
