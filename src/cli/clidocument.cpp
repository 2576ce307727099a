/*
 * Carries the document options of a command to the files they ask for. documentOptions gives the
 * names for checkOptions, titleBlockOf fills the title block from them, and writeDocuments writes
 * one file for each of the two formats given.
 */
#include "cli/clidocument.h"

#include "calc/export/docxwriter.h"
#include "calc/inputlimits.h"
#include "cli/clioutcome.h"
#include "cli/clipdf.h"
#include "core/boundedread.h"

namespace {
const QStringList TitleOptions{"project", "part", "subject", "designer", "checker", "reviewer", "date"};
} // namespace

const QStringList& documentOptions() {
    static const QStringList options = QStringList{"docx", "pdf"} + TitleOptions;
    return options;
}

ReportTitleBlock titleBlockOf(const CliArguments& arguments) {
    ReportTitleBlock block;
    // Matched with TitleOptions by position, so a name added or moved there needs the same change
    // here; an option not given leaves an empty field.
    QString* const fields[] = {&block.project, &block.part,     &block.subject, &block.designer,
                               &block.checker, &block.reviewer, &block.date};
    for (qsizetype i = 0; i < TitleOptions.size(); ++i) {
        *fields[i] = arguments.value(TitleOptions[i]);
        if (fields[i]->size() > InputLimits::MaxTitleBlockField)
            throw UsageError{QStringLiteral("--%1 不超过 %2 个字符：%3")
                                 .arg(TitleOptions[i])
                                 .arg(InputLimits::MaxTitleBlockField)
                                 .arg(shortQuote(*fields[i]))};
    }
    return block;
}

bool wantsDocument(const CliArguments& arguments) {
    return arguments.has("docx") || arguments.has("pdf");
}

void writeDocuments(const CliArguments& arguments, const ReportDocument& document,
                    const QString& programFolder) {
    // The Word file is written first and stays on disk when the PDF then fails.
    if (arguments.has("docx"))
        writeReportDocx(arguments.value("docx"), document);
    if (arguments.has("pdf"))
        writeReportPdfByModule(arguments.value("pdf"), document, programFolder);
}
