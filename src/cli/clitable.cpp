/*
 * Runs the table command, from checked arguments to written output. The options are checked first,
 * then the catalogue is opened, the selections become intensity sources, and one comparison over
 * return periods and durations is calculated from them. That comparison feeds both the optional
 * documents and the standard output. The UsageErrors thrown here all come before the calculation
 * starts, and the catalogue's warnings travel back in the outcome's error text.
 */
#include "cli/clitable.h"

#include "calc/numbertext.h"
#include "calc/tables/tabledocument.h"
#include "calc/tables/tabledurations.h"
#include "calc/tables/tablelayout.h"
#include "calc/tables/tablelists.h"
#include "cli/clidocument.h"
#include "cli/clisource.h"
#include "core/boundedread.h"

namespace {
const QStringList TableOptions{"P", "t", "unit", "compare", "format"};

// One of the four options is enough, so an incomplete main selection, say --province without
// --city, still goes to selectionFromArguments instead of being dropped silently in favour of
// --compare.
bool hasMainSelection(const CliArguments& arguments) {
    for (const char* name : {"province", "city", "formula", "type"}) {
        if (arguments.has(name))
            return true;
    }
    return false;
}

// The order matters, since the differences are taken to the first source. The main selection takes
// that place when there is one, otherwise the first --compare value does.
std::vector<IntensitySource> sourcesOf(const CliArguments& arguments, FormulaCatalogue& catalogue) {
    std::vector<IntensitySource> sources;
    if (hasMainSelection(arguments))
        sources.emplace_back(selectionFromArguments(arguments, catalogue));
    else if (!arguments.has("compare"))
        throw UsageError{QStringLiteral("命令 table 需要 --province 与 --city，或以 --type 等给出的公式，"
                                        "或 --compare 省/市[/K]")};
    for (const QString& text : arguments.values("compare")) {
        IntensitySelection compared = selectionFromText(text, catalogue);
        // The conversion belongs to the run, so a compared selection takes it from the arguments;
        // the JSON output states it once for all tables.
        compared.conversion = arguments.conversion;
        sources.emplace_back(compared);
    }
    if (sources.size() > std::size_t(MaxComparedSelections))
        throw UsageError{QStringLiteral("最多对比 %1 个公式或城市").arg(MaxComparedSelections)};
    return sources;
}

// The standard durations and every long one that one of the selections allows.
QList<double> durationsOf(const std::vector<IntensitySource>& sources) {
    QList<double> durations = standardDurations();
    for (const IntensitySource& source : sources) {
        for (double t : defaultDurations(source)) {
            if (!durations.contains(t))
                durations << t;
        }
    }
    // The durations are appended source by source: with 180 and 1440 from one source and 360 from
    // the next, 360 would stand after 1440 without the sort.
    std::sort(durations.begin(), durations.end());
    return durations;
}

TableUnit unitOf(const CliArguments& arguments) {
    const QString key = arguments.value("unit", QStringLiteral("q"));
    if (const std::optional<TableUnit> unit = unitFromKey(key))
        return *unit;
    throw UsageError{QStringLiteral("--unit 应为 q、i、imh 或 H：%1").arg(shortQuote(key))};
}
// As the window refuses them: a repeated P or t only repeats a row or column.
void refuseRepeated(const QList<double>& values, const QString& option) {
    if (const std::optional<double> repeated = firstRepeated(values))
        throw UsageError{QStringLiteral("--%1 中有重复的值：%2").arg(option, shortestText(*repeated))};
}
} // namespace

CliOutcome runTableCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 table 的参数个数不对")};
    checkOptions(arguments, selectionOptions() + TableOptions + documentOptions());
    const TableUnit unit = unitOf(arguments);
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"csv" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text、csv 或 json：%1").arg(shortQuote(format))};
    const QList<double> periods = positiveNumberList(arguments, "P", defaultPeriods(), periodListLimits());
    refuseRepeated(periods, QStringLiteral("P"));

    // What can be checked without the catalogue has been checked by now, so a wrong unit, format
    // or period is reported without opening it.
    const auto session = openCatalogueSession(programFolder);
    const std::vector<IntensitySource> sources = sourcesOf(arguments, *session);
    // The default rows depend on the sources, so --t can be read only after them.
    const QList<double> durations =
        positiveNumberList(arguments, "t", durationsOf(sources), durationListLimits());
    refuseRepeated(durations, QStringLiteral("t"));
    output.progress.phase(QStringLiteral("计算强度表"));
    const TableComparison comparison = compareSelections(sources, periods, durations);
    if (wantsDocument(arguments))
        writeDocuments(arguments, tableReportDocument(comparison, sources, unit, titleBlockOf(arguments)),
                       programFolder);

    if (format == u"json") {
        writeTableJson(output.out, comparison, unit);
    } else {
        DeviceOutput out(output.out);
        if (format == u"csv")
            writeTableCsv(out, comparison, unit);
        else
            writeTableText(out, comparison, unit);
        // The DeviceOutput destructor does not flush. Without this call the rest in its buffer,
        // for a small table the whole text, would be lost.
        out.flush();
    }
    output.progress.clear();
    CliOutcome outcome{CliExit::Success, {}, {}};
    // Warnings go to the error text, which keeps CSV and JSON on the standard output readable by a
    // script; the exit code stays Success.
    const QStringList warnings = session->reported();
    if (!warnings.isEmpty())
        outcome.err = warnings.join(u'\n') + u'\n';
    return outcome;
}
