/*
 * Sizes a storage volume: it gathers a StorageDesign from the options, builds a design storm from
 * the chosen formula, and passes both to computeStorage. The catchment comes either from three
 * plain numbers or from a segment of a pipe network, whose worksheet is computed here with the
 * same intensity source as the storm. Order matters: segmentFacts must run before outflowOf, since
 * an outflow limit taken from a segment is read from those facts. A result that fails its
 * self-check is still output, but the command then ends with a failure exit code and a line for
 * the return period concerned.
 */
#include "cli/clistorage.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/export/csvwriter.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipelimits.h"
#include "calc/pipes/redevelopmentcheck.h"
#include "calc/storage/storageoutput.h"
#include "calc/storage/stormrain/stormrain.h"
#include "cli/clidocument.h"
#include "cli/clisource.h"
#include "cli/clistorm.h"
#include "core/boundedread.h"
#include "core/error.h"

namespace {
// Handed to checkOptions together with the formula, storm and document options. An option read in
// this command but missing from those lists would not be announced to that check.
const QStringList StorageOptions{
    "F-ha",       "psi",          "tc",           "pipes",        "segment",    "pipes-P",      "Q-out",
    "Q-out-pipe", "Q-out-before", "empty-flow",   "emptying",     "efficiency", "empty-target", "downstream",
    "freeboard",  "old-separate", "old-combined", "old-throttle", "format",     "pipes-series"};

// Has no default: the caller makes sure the option is present, or goes through optionalNumber.
double number(const CliArguments& arguments, const QString& name) {
    const std::optional<double> value = parseDecimal(arguments.value(name));
    if (!value)
        throw UsageError{
            QStringLiteral("--%1 应为数值：%2%3")
                .arg(name, shortQuote(arguments.value(name)), numberTextHint(arguments.value(name)))};
    return *value;
}

// Absent and malformed are kept apart: absence gives nullopt, while text that is not a number
// still throws.
std::optional<double> optionalNumber(const CliArguments& arguments, const QString& name) {
    if (!arguments.has(name))
        return std::nullopt;
    return number(arguments, name);
}

// "6,1.2" → {6, 1.2}: exactly `count` numbers, named in the message.
QList<double> numbers(const CliArguments& arguments, const QString& name, int count, const QString& names) {
    // Spaces around a part are trimmed, so "6, 1.2" reads like "6,1.2". The count is checked after
    // parsing, and callers may then index the list up to count - 1.
    QList<double> values;
    for (const QString& part : arguments.value(name).split(u',')) {
        const std::optional<double> value = parseDecimal(part.trimmed());
        if (!value)
            throw UsageError{
                QStringLiteral("--%1 应为 %2：%3").arg(name, names, shortQuote(arguments.value(name)))};
        values << *value;
    }
    if (values.size() != count)
        throw UsageError{
            QStringLiteral("--%1 应为 %2：%3").arg(name, names, shortQuote(arguments.value(name)))};
    return values;
}

// What outflowOf and the catchment need from the network, copied out so that the worksheet can be
// dropped when segmentFacts returns.
struct SegmentFacts {
    StorageCatchment catchment;
    QString note;
    double capacityLs = 0; // of --Q-out-pipe
    QString capacityId;
    std::optional<double> beforeLs; // of --Q-out-before
    QString beforeId;
    double pipeP = 0;
};

// Returns a position in sheet.segments, not in inputs, because the two lists may be ordered
// differently. If sheet.segments[0].input is 2, the id compared is that of inputs[2], and a match
// returns 0. With a repeated id the first match in worksheet order wins, and an unknown id is a
// usage fault.
int positionOf(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet, const QString& id) {
    for (qsizetype i = 0; i < sheet.segments.size(); ++i) {
        if (inputs[sheet.segments[i].input].id == id)
            return int(i);
    }
    throw UsageError{QStringLiteral("管网中没有管段 %1").arg(shortQuote(id))};
}

// The segment's accumulated F and ψ and its t as tc, from the worksheet computed at --pipes-P.
SegmentFacts segmentFacts(const CliArguments& arguments, const IntensitySource& intensity) {
    // The worksheet needs a return period of its own, --pipes-P; the storm's --P is not used in
    // its place.
    for (const char* name : {"segment", "pipes-P"}) {
        if (!arguments.has(name))
            throw UsageError{QStringLiteral("--pipes 还需要 --%1").arg(name)};
    }
    // The segment supplies all three values, so a typed one would conflict with it. It is refused
    // rather than silently ignored.
    for (const char* name : {"F-ha", "psi", "tc"}) {
        if (arguments.has(name))
            throw UsageError{QStringLiteral("--pipes 与 --%1 不能同时给出：汇水范围取自管段").arg(name)};
    }
    const QString path = arguments.value("pipes");
    QList<PipeSegmentInput> inputs;
    try {
        // Reading and parsing share one try block, so a fault in either is reported with the
        // network file's path in front.
        inputs = segmentsFromTexts(readNetworkCsv(readNetworkFile(path)));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
    PipeDesign design;
    design.P = number(arguments, "pipes-P");
    // An absent --pipes-series gives an empty list. Given sizes must lie between 1 mm and
    // PipeLimits::MaxDiameterMm, and their number is limited too.
    design.seriesMm =
        positiveNumberList(arguments, "pipes-series", {},
                           {{QStringLiteral("管径"), QStringLiteral("mm"), 1, PipeLimits::MaxDiameterMm},
                            PipeLimits::MaxSeriesSizes,
                            QStringLiteral("管径")});
    const PipeWorksheet sheet = computePipeWorksheet(inputs, design, intensity);
    // The reference points into sheet, which has to stay alive while the facts are being filled.
    const PipeSegmentResult& segment = sheet.segments[positionOf(inputs, sheet, arguments.value("segment"))];
    SegmentFacts facts;
    facts.pipeP = design.P;
    facts.catchment = {segment.areaHa, segment.psi, segment.tMin};
    facts.note =
        QStringLiteral("管渠计算表管段 %1 出口：累计汇水面积F、综合径流系数ψ，管段计算时间t作集水时间tc"
                       "（管渠设计重现期 P = %2 年）")
            .arg(arguments.value("segment"), shortestText(design.P));
    // The capacity may come from a different segment than the catchment, so the id is looked up
    // again in the same worksheet.
    if (arguments.has("Q-out-pipe")) {
        facts.capacityId = arguments.value("Q-out-pipe");
        facts.capacityLs = sheet.segments[positionOf(inputs, sheet, facts.capacityId)].capacityLs;
    }
    if (arguments.has("Q-out-before")) {
        // The flow before redevelopment needs the psi_before data, so its absence is reported
        // before the pipe checks are computed.
        PipeCheckDesign checks;
        if (!hasPsiBefore(inputs, checks))
            throw UsageError{QStringLiteral("--Q-out-before 需要管网文件的 psi_before 列（改建前径流系数）")};
        const PipeChecks computed = computePipeChecks(inputs, sheet, design, checks, intensity);
        facts.beforeId = arguments.value("Q-out-before");
        // The checks are indexed with a worksheet position, which relies on computed.segments
        // having the same order as sheet.segments.
        facts.beforeLs = computed.segments[positionOf(inputs, sheet, facts.beforeId)].beforeLs;
    }
    return facts;
}

// Sets the outflow limit and the note that explains it. The facts pointer is null when no network
// was given, which is valid with --Q-out alone.
void outflowOf(const CliArguments& arguments, const SegmentFacts* facts, StorageDesign& design) {
    // Each option present counts 1, so a sum of 0 means no limit and 2 or 3 means competing
    // limits; both are refused.
    const int given =
        int(arguments.has("Q-out")) + int(arguments.has("Q-out-pipe")) + int(arguments.has("Q-out-before"));
    if (given != 1)
        throw UsageError{
            QStringLiteral("出流限值应由 --Q-out（L/s）、--Q-out-pipe 管段 或 --Q-out-before 管段 之一给出")};
    if (arguments.has("Q-out")) {
        design.outflowLs = number(arguments, "Q-out");
        design.outflowNote = QStringLiteral("用户给定");
        return;
    }
    // The two remaining sources are segments of the network, so from here on the pointer is
    // dereferenced.
    if (!facts)
        throw UsageError{QStringLiteral("--Q-out-pipe 与 --Q-out-before 需要 --pipes 管网文件")};
    if (arguments.has("Q-out-pipe")) {
        design.outflowLs = facts->capacityLs;
        design.outflowNote = QStringLiteral("下游管段 %1 的满流排水能力").arg(facts->capacityId);
        return;
    }
    // The other two options have returned by now, leaving --Q-out-before. The optional is
    // dereferenced without a test because segmentFacts assigns it whenever that option is present.
    design.outflowLs = *facts->beforeLs;
    design.outflowNote =
        QStringLiteral("管段 %1 改建前的峰值流量，管渠设计重现期 P = %2 年（GB 50014-2021 第4.1.6条）")
            .arg(arguments.value("segment"), shortestText(facts->pipeP));
}

// The optional figures stay nullopt when not given, so the calculation can tell "not stated" from
// a stated 0.
void emptyingOf(const CliArguments& arguments, StorageDesign& design) {
    design.emptyFlowLs = optionalNumber(arguments, "empty-flow");
    const QString mode = arguments.value("emptying", QStringLiteral("gravity"));
    if (mode != u"gravity" && mode != u"pump")
        throw UsageError{QStringLiteral("--emptying 应为 gravity（重力放空）或 pump（水泵排空）：%1")
                             .arg(shortQuote(mode))};
    design.emptying = mode == u"gravity" ? EmptyingMode::Gravity : EmptyingMode::Pump;
    design.efficiency = optionalNumber(arguments, "efficiency");
    design.targetHours = optionalNumber(arguments, "empty-target");
    design.downstreamLs = optionalNumber(arguments, "downstream");
    design.freeboardM = optionalNumber(arguments, "freeboard");
}

// The three estimates are independent of one another, and any mix may be requested. The values are
// positional: "6,1.2" for --old-separate gives D = 6 and β = 1.2.
void oldEstimatesOf(const CliArguments& arguments, StorageDesign& design) {
    if (arguments.has("old-separate")) {
        const QList<double> v = numbers(arguments, "old-separate", 2, QStringLiteral("D,β"));
        design.oldSeparate = OldSeparateInputs{v[0], v[1]};
    }
    if (arguments.has("old-combined")) {
        const QList<double> v = numbers(arguments, "old-combined", 5, QStringLiteral("tᵢ,n,n₀,Q_dr,β"));
        design.oldCombined = OldCombinedInputs{v[0], v[1], v[2], v[3], v[4]};
    }
    if (arguments.has("old-throttle")) {
        const QList<double> v = numbers(arguments, "old-throttle", 5, QStringLiteral("α,b,n,Qᵢ,t"));
        design.oldThrottle = OldThrottleInputs{v[0], v[1], v[2], v[3], v[4]};
    }
}
} // namespace

CliOutcome runStorageCommand(const CliArguments& arguments, const QString& programFolder) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 storage 的参数个数不对")};
    checkOptions(arguments, selectionOptions() + stormSettingOptions() + StorageOptions + documentOptions());
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (!QStringList{"text", "csv", "json"}.contains(format))
        throw UsageError{QStringLiteral("--format 应为 text、csv 或 json：%1").arg(shortQuote(format))};
    const StormSettings settings = stormSettingsFromArguments(arguments);
    StorageDesign design;
    // Without a network all three numbers are required. With one, the catchment stays unset until
    // segmentFacts has run, since that needs the intensity source.
    if (!arguments.has("pipes")) {
        for (const char* name : {"F-ha", "psi", "tc"}) {
            if (!arguments.has(name))
                throw UsageError{
                    QStringLiteral("命令 storage 需要 --F-ha、--psi、--tc，或 --pipes 与 --segment")};
        }
        design.catchment = {number(arguments, "F-ha"), number(arguments, "psi"), number(arguments, "tc")};
    }
    emptyingOf(arguments, design);
    oldEstimatesOf(arguments, design);
    // The session is kept to the end of the command because its warnings are added to the outcome
    // last.
    const auto session = openCatalogueSession(programFolder);
    const IntensitySource intensity(selectionFromArguments(arguments, *session));
    std::optional<SegmentFacts> facts;
    if (arguments.has("pipes")) {
        // The facts live in this function's scope, so the pointer passed to outflowOf stays valid
        // during the call.
        facts = segmentFacts(arguments, intensity);
        design.catchment = facts->catchment;
        design.catchmentNote = facts->note;
    }
    outflowOf(arguments, facts ? &*facts : nullptr, design);
    const DesignStorm storm = buildDesignStorm(intensity, settings);
    const StorageResult result = computeStorage(storageStormOf(storm, rNote(arguments)), design);
    if (wantsDocument(arguments))
        writeDocuments(arguments, storageReport(result, titleBlockOf(arguments)), programFolder);
    const QString version = QString::fromUtf8(BuildSettings::ProgramVersion);
    CliOutcome outcome{CliExit::Success, {}, {}};
    if (format == u"text")
        outcome.out = storageText(result);
    else if (format == u"json")
        outcome.out = QString::fromUtf8(storageJson(
            result, QStringLiteral("%1 %2").arg(BuildSettings::ProductName, BuildSettings::ProgramVersion)));
    else
        outcome.out = QString::fromUtf8(sheetsCsv(storageSheets(result, version)).mid(3))
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Session warnings go in before the self-check lines are appended, so they come first in the
    // error output.
    outcome = withSessionWarnings(outcome, *session);
    // Every series is examined, so two failing return periods give two lines and one failure exit
    // code.
    for (const StorageSeries& series : result.series) {
        if (!series.passed()) {
            outcome.exitCode = CliExit::Failure;
            outcome.err += QStringLiteral("P = %1 年的调蓄计算未通过自检\n").arg(shortestText(series.P));
        }
    }
    return outcome;
}
