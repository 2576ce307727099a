/*
 * Reads a table file and either fits a formula to it or, with --check, measures it against a
 * chosen formula. The unit and the format are settled first, then the table is read, then one of
 * the two ways is taken. Both can write documents and both end in text or JSON. Text goes back in
 * the outcome, while JSON goes straight to the output device.
 */
#include "cli/clifit.h"

#include "calc/export/jsonstream.h"
#include "calc/fit/fitdocument.h"
#include "calc/fit/fitreport.h"
#include "calc/fit/modulesheetreader.h"
#include "calc/fit/modulesolver.h"
#include "calc/fit/tablefit.h"
#include "cli/clidocument.h"
#include "cli/clisource.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/programmodule.h"

#include <QFileInfo>

namespace {
FitForm formOf(const CliArguments& arguments) {
    const QString form = arguments.value("form", QStringLiteral("total"));
    if (form == u"total")
        return FitForm::Total;
    if (form == u"single")
        return FitForm::Single;
    throw UsageError{QStringLiteral("--form 应为 total 或 single：%1").arg(shortQuote(form))};
}

bool jsonOf(const CliArguments& arguments) {
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text 或 json：%1").arg(shortQuote(format))};
    return format == u"json";
}

// A unit has no default. An unknown code comes as Error and is thrown on as UsageError, so that it
// ends with the usage exit code and not the general one.
FitUnit unitOf(const CliArguments& arguments) {
    if (!arguments.has("unit"))
        throw UsageError{QStringLiteral("命令 fit 需要选项 --unit（H、i、imh 或 q）")};
    try {
        return fitUnitFromCode(arguments.value("unit"));
    } catch (const Error& error) {
        throw UsageError{error.message()};
    }
}

// Straight to the output: the residuals of a 100,000-cell table are some 40 MB of JSON, not copied twice more
// as bytes and as text.
void writeJson(QIODevice& device, const QJsonObject& object) {
    JsonStreamWriter json(device);
    json.value(object);
    json.finish();
}
} // namespace

CliOutcome runFitCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 fit 的参数个数不对")};
    checkOptions(arguments, selectionOptions() + QStringList{"table", "unit", "form", "check", "format"} +
                                documentOptions());
    if (!arguments.has("table"))
        throw UsageError{QStringLiteral("命令 fit 需要选项 --table")};
    // Unit and format are checked before the file is opened, so a slip in either costs no reading.
    const FitUnit unit = unitOf(arguments);
    const bool json = jsonOf(arguments);
    const QString path = arguments.value("table");
    // Each loads its module only when used: a CSV table needs no spreadsheet reader, --check no solver.
    const QStringList moduleFolders = programModuleFolders(programFolder);
    ModuleSheetReader sheets(moduleFolders);
    ModuleSolver solver(moduleFolders);
    FitTable table = readFitTableFile(path, unit, sheets);
    // Both checkTable and fitTable take the table, so the conversion has to be on it before the
    // two ways part.
    table.conversion = arguments.conversion;
    const QString tableName = QFileInfo(path).fileName();

    // The flag is stored with an empty value, so its presence is what counts.
    if (arguments.has("check")) {
        if (arguments.has("form"))
            throw UsageError{QStringLiteral("--check 校核所选公式，不拟合，不用 --form")};
        const auto session = openCatalogueSession(programFolder);
        const IntensitySelection selection = selectionFromArguments(arguments, *session);
        const IntensitySource source(selection);
        const FitCheck check{selection.label, checkTable(table, source)};
        // Written before the result is printed: a document that fails leaves the output without
        // one.
        if (wantsDocument(arguments))
            writeDocuments(arguments,
                           checkReportDocument(table, tableName, check,
                                               source.isAutomatic() ? nullptr : source.chosenFormula(),
                                               titleBlockOf(arguments)),
                           programFolder);
        CliOutcome outcome{CliExit::Success, {}, {}};
        // With JSON, outcome.out stays empty, since the result goes to the device here.
        if (json)
            writeJson(output.out, checkJson(table, tableName, check));
        else
            outcome.out = checkText(table, tableName, check);
        return withSessionWarnings(outcome, *session);
    }
    // Refused so that a chosen formula is not silently ignored by a fit.
    if (arguments.has("province") || arguments.has("city") || arguments.has("type"))
        throw UsageError{QStringLiteral("所选公式只用于校核：请加 --check")};
    const TableFit fit = fitTable(table, formOf(arguments), tableName, solver);
    if (wantsDocument(arguments))
        writeDocuments(arguments, fitReportDocument(table, tableName, fit, titleBlockOf(arguments)),
                       programFolder);
    if (!json)
        return {CliExit::Success, fitText(table, tableName, fit), {}};
    writeJson(output.out, fitJson(table, tableName, fit));
    // The JSON is already out, so there is no text to return.
    return {};
}
