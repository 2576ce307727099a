/*
 * Turns the arguments of the sponge command into one SpongeInputs, runs the calculation once and
 * renders the same SpongeRun as text, CSV or JSON, plus report documents when they are asked for.
 * Stray words, option names, combinations, the format and the between code are checked first, so
 * those usage faults stop the command before an input file is read. The numbers for rate and depth
 * are parsed later, after the daily file.
 */
#include "cli/clisponge.h"

#include "calc/decimaltext.h"
#include "calc/export/csvwriter.h"
#include "calc/export/jsondocument.h"
#include "calc/fit/modulesheetreader.h"
#include "calc/fit/spreadsheetcells.h"
#include "calc/sponge/spongereport.h"
#include "calc/sponge/spongerun.h"
#include "calc/sponge/spongetable.h"
#include "cli/clidocument.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/programmodule.h"

#include <QFileInfo>

namespace {
// There is no fallback for an absent option, so callers test has() first. Text that parseDecimal
// does not accept ends in a UsageError that quotes it.
double numberOption(const CliArguments& arguments, const QString& name) {
    const QString text = arguments.value(name);
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw UsageError{
            QStringLiteral("--%1 应为数：%2%3").arg(name, shortQuote(text), numberTextHint(text))};
    return *value;
}

Between betweenOf(const CliArguments& arguments) {
    const QString code = arguments.value("between", QStringLiteral("linear"));
    // An absent option has already become linear, so the error below concerns a code the user
    // typed.
    if (const std::optional<Between> between = betweenFromCode(code))
        return *between;
    throw UsageError{
        QStringLiteral(
            "--between 应为 linear（线性插值）、upper（取较大的序列点）或 lower（取较小的序列点）：%1")
            .arg(shortQuote(code))};
}

// A daily series from CSV/TSV, or from the first sheet of an .xlsx/.ods through the spreadsheet module.
DailySeries readSeries(const QString& path, const DailyReading& reading, const QString& programFolder) {
    try {
        // Both branches end in parseDailySeries with the same reading settings, so a spreadsheet
        // and a text file are held to the same rules.
        if (isSpreadsheetFile(path)) {
            ModuleSheetReader sheets(programModuleFolders(programFolder));
            return parseDailySeries(spreadsheetText(path, sheets), reading);
        }
        return parseDailySeries(readDailyText(path), reading);
    } catch (const Error& error) {
        // An error that already names the file is rethrown as it is; otherwise the path is put in
        // front. Without this test a message could carry the path twice.
        if (error.message().contains(path))
            throw;
        throw Error(path + QStringLiteral("：") + error.message());
    }
}

// Lets the surface and facility tables share one way of reporting faults. The read stands outside
// the try block, so its errors leave unchanged, while parse errors get the path in front.
template <typename Parse> auto readTable(const QString& path, Parse parse) {
    const QString text = readSiteText(path);
    try {
        return parse(text);
    } catch (const Error& error) {
        throw Error(path + QStringLiteral("：") + error.message());
    }
}

// The first rule that fails is the one reported, and later tests rely on the earlier ones having
// passed.
void checkCombinations(const CliArguments& arguments) {
    if (arguments.has("rate") && !arguments.has("daily"))
        throw UsageError{QStringLiteral("--rate 需要 --daily：设计降雨量由日雨量序列求得")};
    if (!arguments.has("daily") && !arguments.has("surfaces"))
        throw UsageError{
            QStringLiteral("命令 sponge 需要 --daily 日雨量文件，或 --depth 与 --surfaces 下垫面文件")};
    if (arguments.has("daily") && !arguments.has("rate") && !arguments.has("depth"))
        throw UsageError{
            QStringLiteral("--daily 需要 --rate 目标年径流总量控制率（%）或 --depth 降雨量（mm）")};
    // With --daily, the test above has already demanded a rate or a depth, so this one catches
    // --surfaces with no source of a design depth.
    if (arguments.has("surfaces") && !arguments.has("depth") && !arguments.has("rate"))
        throw UsageError{QStringLiteral("--surfaces 需要设计降雨量：--depth，或 --daily 与 --rate")};
    // Without --surfaces a rate and a depth may both accompany the daily series; with it they
    // would be two competing design depths for one volume.
    if (arguments.has("surfaces") && arguments.has("depth") && arguments.has("rate"))
        throw UsageError{QStringLiteral("容积法只用一个设计降雨量：--rate 与 --depth 只给一个")};
    if (arguments.has("facilities") && !arguments.has("surfaces"))
        throw UsageError{QStringLiteral("--facilities 需要 --surfaces：设施与容积法的V比较")};
    if (arguments.has("gaps") && arguments.value("gaps") != u"accept")
        throw UsageError{QStringLiteral("--gaps 只可为 accept（确认缺测，照算）：%1")
                             .arg(shortQuote(arguments.value("gaps")))};
}
} // namespace

CliOutcome runSpongeCommand(const CliArguments& arguments, const QString& programFolder) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 sponge 的参数个数不对")};
    checkOptions(arguments, QStringList{"daily", "rate", "depth", "between", "gaps", "reference", "surfaces",
                                        "facilities", "format"} +
                                documentOptions());
    checkCombinations(arguments);
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"csv" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text、csv 或 json：%1").arg(shortQuote(format))};
    const Between between = betweenOf(arguments);

    // Fields are filled just for the options given; the rest keep their defaults when runSponge
    // sees them.
    SpongeInputs inputs;
    inputs.between = between;
    if (arguments.has("daily")) {
        const QString path = arguments.value("daily");
        // Presence is enough here, because checkCombinations has already refused a --gaps value
        // other than accept.
        inputs.series = readSeries(path, DailyReading{arguments.has("gaps")}, programFolder);
        inputs.seriesName = QFileInfo(path).fileName();
    }
    if (arguments.has("rate"))
        inputs.ratePercent = numberOption(arguments, "rate");
    if (arguments.has("depth"))
        inputs.depthMm = numberOption(arguments, "depth");
    inputs.referenceCity = arguments.value("reference");
    if (arguments.has("surfaces"))
        inputs.surfaces = readTable(arguments.value("surfaces"), parseSurfaces);
    if (arguments.has("facilities"))
        inputs.facilities = readTable(arguments.value("facilities"), parseFacilities);
    const SpongeRun run = runSponge(inputs);
    // The documents and the console output are built from the same run, so their figures come from
    // one calculation.
    if (wantsDocument(arguments))
        writeDocuments(arguments, spongeReportDocument(run, titleBlockOf(arguments)), programFolder);
    CliOutcome outcome;
    outcome.out = format == u"json"  ? QString::fromUtf8(jsonDocumentBytes(spongeJson(run)))
                  : format == u"csv" ? QString::fromUtf8(sheetsCsv(spongeSheets(run)))
                                           .remove(0, 1)
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     : spongeLines(run).join(u'\n') + u'\n';
    return outcome;
}
