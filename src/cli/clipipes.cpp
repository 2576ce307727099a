/*
 * Sizes a pipe network and writes the sheet as text, CSV or JSON. The options become a design and
 * a set of checks before the catalogue is opened; the rainfall formula and the network file
 * follow. One PipeSheetView collects the results, and the optional report, the optional SWMM model
 * and the standard output are written from it in that order. A bad option throws UsageError, while
 * a fault in the network's content throws Error with the file's path in front.
 */
#include "cli/clipipes.h"

#include "calc/decimaltext.h"
#include "calc/export/csvwriter.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeoutput.h"
#include "calc/pipes/pipeprofile.h"
#include "calc/pipes/pipereport.h"
#include "cli/clidocument.h"
#include "cli/clipipesswmm.h"
#include "cli/clisource.h"
#include "core/boundedread.h"
#include "core/error.h"

#include "calc/pipes/pipelimits.h"

namespace {
// The fallback is text and goes through the same parsing and range check as a typed value. Zero
// and negatives are refused first, so the range only has to word positive values that are out of
// bounds.
double positiveOption(const CliArguments& arguments, const QString& name, const QString& fallback,
                      const FieldRange& range) {
    const QString text = arguments.value(name, fallback);
    const std::optional<double> value = parseDecimal(text);
    if (!value || *value <= 0)
        throw UsageError{QStringLiteral("--%1 应为正数：%2").arg(name, shortQuote(text))};
    if (const QString fault = rangeFault(range, *value); !fault.isEmpty())
        throw UsageError{QStringLiteral("--%1：%2").arg(name, fault)};
    return *value;
}

FieldRange diameterRange() {
    return {QStringLiteral("管径"), QStringLiteral("mm"), 1, PipeLimits::MaxDiameterMm};
}

PipeDesign designOf(const CliArguments& arguments) {
    // P has no fallback, so its absence is reported as a missing option and not as a bad number.
    if (!arguments.has("P"))
        throw UsageError{QStringLiteral("命令 pipes 需要选项 --P（设计重现期，年）")};
    PipeDesign design;
    design.P = positiveOption(arguments, "P", {}, returnPeriodRange());
    design.K = positiveOption(arguments, "k", QStringLiteral("1"),
                              {QStringLiteral("流量校正系数k"), {}, 1e-3, PipeLimits::MaxFlowK});
    // An absent --series gives an empty list. For a given one the number of sizes is checked
    // before any is read, then each size against the diameter range.
    design.seriesMm = positiveNumberList(
        arguments, "series", {}, {diameterRange(), PipeLimits::MaxSeriesSizes, QStringLiteral("管径")});
    // Assigned only when given; otherwise the default of PipeDesign stays, as it does for the
    // cover and depth limits below.
    if (arguments.has("legacy-m"))
        design.legacyM = positiveOption(arguments, "legacy-m", {},
                                        {QStringLiteral("折减系数m"), {}, 1e-3, PipeLimits::MaxLegacyM});
    const QString outlets = arguments.value("outlets", QStringLiteral("one"));
    if (outlets != u"one" && outlets != u"any")
        throw UsageError{QStringLiteral("--outlets 应为 one 或 any：%1").arg(shortQuote(outlets))};
    design.singleOutlet = outlets == u"one";
    const QString matching = arguments.value("matching", QStringLiteral("crown"));
    if (matching != u"crown" && matching != u"water")
        throw UsageError{QStringLiteral("--matching 应为 crown（管顶平接）或 water（水面平接）：%1")
                             .arg(shortQuote(matching))};
    // Only two words get past the test above, so whatever is not crown is water.
    design.matching = matching == u"crown" ? PipeMatching::Crown : PipeMatching::WaterSurface;
    const QString carry = arguments.value("carry-upstream", QStringLiteral("on"));
    if (carry != u"on" && carry != u"off")
        throw UsageError{QStringLiteral("--carry-upstream 应为 on 或 off：%1").arg(shortQuote(carry))};
    design.carryUpstream = carry == u"on";
    // Cover and depth share one range that starts at 0.001 m, so neither can be given as zero.
    const FieldRange depthRange{QStringLiteral("深度"), QStringLiteral("m"), 1e-3, PipeLimits::MaxElevationM};
    if (arguments.has("min-cover"))
        design.minCoverM = positiveOption(arguments, "min-cover", {}, depthRange);
    if (arguments.has("max-depth"))
        design.maxDepthM = positiveOption(arguments, "max-depth", {}, depthRange);
    return design;
}

// The checks after sizing; every value is the user's, none is filled in.
PipeCheckDesign checkDesignOf(const CliArguments& arguments) {
    PipeCheckDesign checks;
    if (arguments.has("city-class")) {
        const QString name = arguments.value("city-class");
        checks.city = cityClassFromName(name);
        // An unknown name comes back empty, and the message then lists the names that are
        // accepted.
        if (!checks.city)
            throw UsageError{QStringLiteral("--city-class 应为 %1：%2")
                                 .arg(cityClassNames().join(QStringLiteral("、")), shortQuote(name))};
    }
    if (arguments.has("area-type")) {
        const QString name = arguments.value("area-type");
        checks.area = areaTypeFromName(name);
        if (!checks.area)
            throw UsageError{QStringLiteral("--area-type 应为 %1：%2")
                                 .arg(areaTypeNames().join(QStringLiteral("、")), shortQuote(name))};
        // The area type needs the city class beside it, but a city class alone is accepted. The
        // class is therefore read first.
        if (!checks.city)
            throw UsageError{QStringLiteral("--area-type 还需要 --city-class（表4.1.3）")};
    }
    if (arguments.has("flood-P"))
        checks.floodP = positiveOption(arguments, "flood-P", {}, returnPeriodRange());
    if (arguments.has("flood-psi-raise")) {
        const QString text = arguments.value("flood-psi-raise");
        const std::optional<double> value = parseDecimal(text);
        // Zero is a valid answer here and means no raise, so positiveOption, which refuses it,
        // cannot be used. 100 is still accepted.
        if (!value || *value < 0 || *value > 100)
            throw UsageError{
                QStringLiteral("--flood-psi-raise 应为 0~100 的百分数：%1").arg(shortQuote(text))};
        checks.psiRaisePercent = *value;
    }
    // The flood period and the raise come as a pair. Either one alone is refused, so no value is
    // assumed for the other.
    if (checks.floodP && !checks.psiRaisePercent)
        throw UsageError{
            QStringLiteral("--flood-P 还需要 --flood-psi-raise（径流系数提高百分数，第4.1.8条第3款，"
                           "用户选择，不提高写0）")};
    if (checks.psiRaisePercent && !checks.floodP)
        throw UsageError{QStringLiteral("--flood-psi-raise 只用于内涝校核，还需要 --flood-P")};
    if (arguments.has("psi-before")) {
        const QString text = arguments.value("psi-before");
        const std::optional<double> value = parseDecimal(text);
        // Above 0 and up to 1: 1 passes, 0 and 1.2 do not. The negated comparison also refuses a
        // NaN, which *value <= 0 would let through.
        if (!value || !(*value > 0) || *value > 1)
            throw UsageError{QStringLiteral("--psi-before 应大于0且不大于1：%1").arg(shortQuote(text))};
        checks.psiBefore = *value;
    }
    return checks;
}

QList<PipeSegmentInput> readNetwork(const CliArguments& arguments) {
    if (!arguments.has("input"))
        throw UsageError{QStringLiteral("命令 pipes 需要选项 --input（管网 CSV 文件）")};
    const QString path = arguments.value("input");
    // Stays outside the try, so the path is put in front only of faults found while parsing the
    // content.
    const QByteArray bytes = readNetworkFile(path);
    try {
        return segmentsFromTexts(readNetworkCsv(bytes));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
}

// The path through the segment named by --profile-path, for the 计算书's profile table.
QList<int> pickedPath(const CliArguments& arguments, const PipeSheetView& view) {
    // The path is used by the report alone, so the option is refused when no report is asked for.
    if (!wantsDocument(arguments))
        throw UsageError{QStringLiteral("--profile-path 只用于计算书，还需要 --docx 或 --pdf")};
    const QString id = arguments.value("profile-path");
    // Needs the computed sheet, so this runs after sizing. The id is trimmed for the search but
    // quoted as typed in the message; a negative position means no segment has it.
    const int position = sheetPositionOf(view.sheet, view.inputs, id.trimmed());
    if (position < 0)
        throw UsageError{QStringLiteral("--profile-path：管网中没有管段 %1").arg(shortQuote(id))};
    return pipePathThrough(view.sheet, view.inputs, view.design, position);
}
} // namespace

CliOutcome runPipesCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output) {
    // The union of what this command and its helpers read. An option added to one of the helpers
    // has to be in its name list or here as well.
    checkOptions(arguments, selectionOptions() +
                                QStringList{"input", "P", "k", "series", "legacy-m", "outlets", "matching",
                                            "carry-upstream", "min-cover", "max-depth", "format", "flood-P",
                                            "flood-psi-raise", "city-class", "area-type", "psi-before",
                                            "elevation-decimals", "profile-path"} +
                                documentOptions() + pipeSwmmOptionNames());
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 pipes 的参数个数不对")};
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"csv" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text、csv 或 json：%1").arg(shortQuote(format))};
    PipeSheetView view;
    // Both option readers run before the catalogue and the network file are opened, so a mistake
    // in them is reported without that work.
    view.design = designOf(arguments);
    const PipeCheckDesign checks = checkDesignOf(arguments);
    // Lives to the end of the command, because the last line collects the messages it has
    // reported.
    const auto session = openCatalogueSession(programFolder);
    const IntensitySource intensity(selectionFromArguments(arguments, *session));
    view.formulaLabel = intensity.selection().label;
    view.formulaLines = formulaLinesOf(intensity);
    view.inputs = readNetwork(arguments);
    output.progress.phase(QStringLiteral("计算管网"));
    view.sheet = computePipeWorksheet(view.inputs, view.design, intensity);
    // The checks take the sized sheet as input, so they cannot move above the calculation. When
    // none is wanted, view.checks keeps its default.
    if (wantsPipeChecks(checks, view.inputs))
        view.checks = computePipeChecks(view.inputs, view.sheet, view.design, checks, intensity);
    view.usedFormulas = usedFormulasOf(intensity, view.sheet);
    // Tested before the first file is written. The number goes to the report only; the three sheet
    // writers do not receive it.
    const QString elevations = arguments.value("elevation-decimals", QStringLiteral("2"));
    if (elevations != u"2" && elevations != u"3")
        throw UsageError{QStringLiteral("--elevation-decimals 应为 2 或 3：%1").arg(shortQuote(elevations))};
    if (arguments.has("profile-path"))
        view.profilePath = pickedPath(arguments, view);
    if (wantsDocument(arguments))
        writeDocuments(arguments, pipeReportDocument(view, titleBlockOf(arguments), {}, elevations.toInt()),
                       programFolder);
    // Called with or without --swmm, since it also refuses storm and SWMM options given without
    // it. Any report has been written by then.
    writeSwmmOption(arguments, view, intensity, arguments.value("project"));

    // The sheet goes out last, so an error in any step above ends the command before a part of the
    // sheet is printed.
    const OutputProgress progress = output.progress.reporter(QStringLiteral("写出管段"));
    if (format == u"json")
        writePipeSheetJson(output.out, view, progress);
    else if (format == u"csv")
        writePipeSheetCsv(output.out, view, CsvLineEnd::Lf, progress);
    else
        writePipeSheetText(output.out, view, progress);
    // Erases the progress line before the session's warnings are printed to stderr.
    output.progress.clear();
    // The sheet has already gone to output.out, so the outcome carries nothing but the warnings
    // and exit code 0.
    return withSessionWarnings(CliOutcome{}, *session);
}
