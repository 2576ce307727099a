#pragma once

#include "calc/export/reportdocument.h"
#include "cli/cliarguments.h"

#include <QStringList>

// The 计算书 files every command may write beside its output: --docx FILE (Word), --pdf FILE, and the title
// block's options --project --part --subject --designer --checker --reviewer --date.
const QStringList& documentOptions();
ReportTitleBlock titleBlockOf(const CliArguments& arguments);
bool wantsDocument(const CliArguments& arguments);

// Writes the files asked for; the PDF through the PDF module, which main() loaded when it saw --pdf.
// Throws Error naming the file or the module.
void writeDocuments(const CliArguments& arguments, const ReportDocument& document,
                    const QString& programFolder);
