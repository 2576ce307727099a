/*
 * Builds a design storm from the chosen formula and settings, and writes it as text, CSV, SWMM
 * rainfall or JSON straight to the output device, so the returned outcome carries just the exit
 * code and the messages. The run command checks format, prefix and storm settings first, then
 * opens the catalogue, computes the storm, writes any report documents and lastly streams the
 * chosen format while reporting progress. The functions that read the storm settings and describe
 * r are also used by the storage command, so a change to a default or to the wording shows in
 * both.
 */
#include "cli/clistorm.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/export/jsonstream.h"
#include "calc/numbertext.h"
#include "calc/storms/designstorm.h"
#include "calc/storms/stormdocument.h"
#include "calc/storms/stormpatterns.h"
#include "calc/storms/stormtable.h"
#include "calc/storms/swmmtext.h"
#include "cli/clidocument.h"
#include "cli/clisource.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QStringList StormOptions{"format", "swmm-prefix"};

// The option's name is a parameter because stormSettingsOf lets its caller choose it. The fault
// message uses the same name, so it points at what the user typed.
StormMethod methodOption(const CliArguments& arguments, const QString& name) {
    const QString method = arguments.value(name, QStringLiteral("chicago"));
    if (method == u"chicago")
        return StormMethod::Chicago;
    if (method == u"blocks")
        return StormMethod::AlternatingBlocks;
    throw UsageError{QStringLiteral("--%1 应为 chicago 或 blocks：%2").arg(name, shortQuote(method))};
}

// The sourced r for this city and storm length, as an offer; empty when no source gives one.
QString offerText(FormulaCatalogue& catalogue, const IntensitySelection& selection, double T) {
    // Patterns are looked up by province and city, so a selection without a province has nothing
    // to search.
    if (selection.province.isEmpty())
        return {};
    const QList<StormPattern> patterns =
        CatalogueStormPatterns(catalogue).patterns(selection.province, selection.city);
    // The pointer refers to an element of patterns, so it must not outlive that list; the text is
    // put together before the function returns.
    const StormPattern* pattern = patternForDuration(patterns, T);
    if (!pattern)
        return {};
    // This is information for the reader: the storm keeps the r of its settings. The closing line
    // break is part of the text, so an empty offer leaves no blank line behind.
    return QStringLiteral("来源给出 %1 %2 历时 %3 分钟的 r = %4（%5）：%6\n")
        .arg(pattern->city, pattern->area, shortestText(pattern->stormDuration), shortestText(pattern->r),
             pattern->method, pattern->citation);
}

void writeStormText(DeviceOutput& out, const DesignStorm& storm, const QString& note, const QString& offer,
                    const OutputProgress& progress) {
    // Settings, conversion note and offer are written once, then a block for each return period:
    // its table, checks, notes and, if there are any, the conditions the formula is used outside
    // of.
    const StormSettings& s = storm.settings;
    out.write(QStringView(QStringLiteral("设计暴雨雨型：%1\n%2，T = %3 分钟，Δt = %4 分钟，r = %5（%6）\n")
                              .arg(storm.label, methodName(s.method), shortestText(s.T), shortestText(s.dt),
                                   shortestText(s.r), note)));
    out.write(QStringView(storm.conversion.noteText() + u'\n'));
    out.write(QStringView(offer));
    for (qsizetype i = 0; i < storm.series.size(); ++i) {
        const StormSeries& series = storm.series[i];
        out.write(QStringView(QStringLiteral("\nP = %1 年，H(T) = %2 mm\n")
                                  .arg(shortestText(series.P))
                                  .arg(series.totalDepth, 0, 'f', 3)));
        out.write(QStringView(u"时段\t开始\t结束\t雨量(mm)\t雨强(mm/h)\t累计(mm)\n"));
        // Restarts for each return period. The sum uses the unrounded depths, so printed rounding
        // does not build up: two blocks of 0.0004 mm each print as 0.000, yet the second
        // cumulative value is 0.0008 and prints as 0.001.
        double cumulative = 0;
        // Block k lies between edge(k) and edge(k + 1), so a grid of count blocks is read up to
        // edge(count). The printed number is k + 1.
        for (int k = 0; k < storm.grid.count; ++k) {
            cumulative += series.depths[std::size_t(k)];
            out.write(
                QStringView(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                                .arg(k + 1)
                                .arg(shortestText(storm.grid.edge(k)), shortestText(storm.grid.edge(k + 1)))
                                .arg(series.depths[std::size_t(k)], 0, 'f', 3)
                                .arg(series.intensity(k, storm.grid.dt), 0, 'f', 3)
                                .arg(cumulative, 0, 'f', 3)));
        }
        out.write(QStringView(u"自检：\n"));
        for (const StormCheck& check : series.checks)
            out.write(QStringView(
                QStringLiteral("  %1 %2\n")
                    .arg(check.passed ? QStringLiteral("通过") : QStringLiteral("未通过"), check.text)));
        for (const QString& seriesNote : series.notes)
            out.write(QStringView(QStringLiteral("  说明：%1\n").arg(seriesNote)));
        if (!series.outsideCondition.isEmpty())
            out.write(QStringView(QStringLiteral("  注意：所选公式在 %1 超出其适用条件\n")
                                      .arg(series.outsideCondition.join(u'、'))));
        // The callback may be empty, so it is tested before the call. It gets the number of
        // finished series, from 1 up to the total.
        if (progress)
            progress(i + 1, storm.series.size());
    }
}

// One series with its blocks written one by one.
void writeSeries(JsonStreamWriter& json, const DesignStorm& storm, const StormSeries& series) {
    QJsonArray checks;
    for (const StormCheck& check : series.checks)
        checks.append(QJsonObject{{"text", check.text}, {"passed", check.passed}});
    // These members are small enough to be held as one object. The peak block is counted from 1 as
    // in the text table, so an index of 0 is written as 1.
    const QJsonObject members{{"P", series.P},
                              {"totalDepth", series.totalDepth},
                              {"peakBlock", series.peakBlock + 1},
                              {"checks", checks},
                              {"notes", QJsonArray::fromStringList(series.notes)},
                              {"formulas", QJsonArray::fromStringList(series.formulaTitles)},
                              {"outsideCondition", QJsonArray::fromStringList(series.outsideCondition)}};
    const int count = storm.grid.count;
    // The two arrays grow with the number of blocks, so callbacks write them value by value
    // instead of building a QJsonArray. The lambdas capture by reference and depend on series,
    // storm and count staying alive during this call.
    json.object(members, {{QStringLiteral("depths"),
                           [&](JsonStreamWriter& w) {
                               w.beginArray();
                               for (int k = 0; k < count; ++k)
                                   w.number(series.depths[std::size_t(k)]);
                               w.endArray();
                           }},
                          {QStringLiteral("intensities"), [&](JsonStreamWriter& w) {
                               w.beginArray();
                               for (int k = 0; k < count; ++k)
                                   w.number(series.intensity(k, storm.grid.dt));
                               w.endArray();
                           }}});
}

void writeStormJson(QIODevice& device, const DesignStorm& storm, const QString& note, const QString& offer,
                    const OutputProgress& progress) {
    const StormSettings& s = storm.settings;
    // The offer is trimmed because its line break serves the text format; with no offer the member
    // is an empty string. A method other than Chicago is written as blocks, so a new StormMethod
    // would need its own case here.
    const QJsonObject members{
        {"program", QStringLiteral("%1 %2").arg(BuildSettings::ProductName, BuildSettings::ProgramVersion)},
        {"formula", storm.label},
        {"method", s.method == StormMethod::Chicago ? "chicago" : "blocks"},
        {"T", s.T},
        {"dt", s.dt},
        {"r", s.r},
        {"rNote", note},
        {"rOffer", offer.trimmed()},
        {"depthUnit", "mm"},
        {"intensityUnit", "mm/h"},
        {"conversion", storm.conversion.key()}};
    // The series array is produced inside the callback while the outer object is still open, so
    // finish() must come after the object call has returned.
    JsonStreamWriter json(device);
    json.object(members, {{QStringLiteral("series"), [&](JsonStreamWriter& w) {
                               w.beginArray();
                               for (qsizetype i = 0; i < storm.series.size(); ++i) {
                                   writeSeries(w, storm, storm.series[i]);
                                   if (progress)
                                       progress(i + 1, storm.series.size());
                               }
                               w.endArray();
                           }}});
    json.finish();
}

// The prefix of the SWMM names: the user's, checked, or empty for the storm's default.
QString swmmPrefixOption(const CliArguments& arguments, const QString& format) {
    if (!arguments.has("swmm-prefix"))
        return {};
    // A prefix given with another format is refused, so that the user does not believe it took
    // effect.
    if (format != u"swmm")
        throw UsageError{QStringLiteral("--swmm-prefix 只用于 --format swmm")};
    const QString prefix = arguments.value("swmm-prefix");
    // An empty fault text means the prefix is accepted; otherwise the text itself becomes the
    // usage message.
    const QString fault = swmmPrefixFault(prefix);
    if (!fault.isEmpty())
        throw UsageError{fault};
    return prefix;
}

// Every format written as it is produced.
void write(QIODevice& device, const QString& format, const DesignStorm& storm, const QString& note,
           const QString& offer, const QString& swmmPrefix, const OutputProgress& progress) {
    const QString version = QString::fromUtf8(BuildSettings::ProgramVersion);
    // JSON takes its own way out, since its writer works on the device directly. Returning here
    // keeps DeviceOutput from being set up on the same device.
    if (format == u"json") {
        writeStormJson(device, storm, note, offer, progress);
        return;
    }
    DeviceOutput out(device);
    // The last branch is CSV and takes whatever is neither json, swmm nor text, so the format must
    // have been checked by the caller. The SWMM branch reports no progress.
    if (format == u"swmm")
        writeSwmmRainfallText(out, swmmRainfall(storm, version, swmmPrefix));
    else if (format == u"text")
        writeStormText(out, storm, note, offer, progress);
    else
        writeSheetRows(out, stormSheetRows(storm, stormTableHeading(storm, note, version)), CsvLineEnd::Lf,
                       progress);
    // Needed once all rows are written, so that text still held by DeviceOutput reaches the
    // device.
    out.flush();
}
} // namespace

// Names the options stormSettingsFromArguments reads, for use in checkOptions. An option added to
// one has to be added to the other.
QStringList stormSettingOptions() {
    return {"P", "T", "dt", "r", "method"};
}

// The caller supplies the return periods and the name of the method option, while T, dt and r are
// read under fixed names. The defaults of a fresh StormSettings are passed along for these three.
StormSettings stormSettingsOf(const CliArguments& arguments, const QString& methodName,
                              const QList<double>& returnPeriods) {
    StormSettings settings;
    settings.returnPeriods = returnPeriods;
    settings.T = numberOption(arguments, "T", settings.T);
    settings.dt = numberOption(arguments, "dt", settings.dt);
    settings.r = numberOption(arguments, "r", settings.r);
    settings.method = methodOption(arguments, methodName);
    // Checked once all fields are set, so that a rule can weigh several of them together, and
    // before a storm is built from them.
    const QString fault = stormSettingsFault(settings);
    if (!fault.isEmpty())
        throw UsageError{fault};
    return settings;
}

// The usual form, with the periods taken from --P. Without that option the storm has a single
// return period of 2 years.
StormSettings stormSettingsFromArguments(const CliArguments& arguments) {
    return stormSettingsOf(arguments, QStringLiteral("method"),
                           positiveNumberList(arguments, "P", {2}, periodListLimits()));
}

// Goes by whether --r was given, not by its value: typing the default value still counts as given
// by the user.
QString rNote(const CliArguments& arguments) {
    return arguments.has("r") ? QStringLiteral("用户给定") : QStringLiteral("假定值，可用 --r 改");
}

// Checks the options, builds the storm and writes it to output.out. Usage faults in the format,
// prefix and settings are thrown before the catalogue is opened or anything is written.
CliOutcome runStormCommand(const CliArguments& arguments, const QString& programFolder, CliOutput& output) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 storm 的参数个数不对")};
    checkOptions(arguments, selectionOptions() + stormSettingOptions() + StormOptions + documentOptions());
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (!QStringList{"text", "csv", "swmm", "json"}.contains(format))
        throw UsageError{QStringLiteral("--format 应为 text、csv、swmm 或 json：%1").arg(shortQuote(format))};
    const QString swmmPrefix = swmmPrefixOption(arguments, format);
    const StormSettings settings = stormSettingsFromArguments(arguments);
    // Stays open to the end: the selection and the offers are looked up in it, and its warnings
    // are read last.
    const auto session = openCatalogueSession(programFolder);
    const IntensitySelection selection = selectionFromArguments(arguments, *session);
    output.progress.phase(QStringLiteral("计算设计暴雨"));
    const IntensitySource source(selection);
    // The same source is handed to the report below, so the documents describe the formula the
    // storm was computed from.
    const DesignStorm storm = buildDesignStorm(source, settings);
    const QString note = rNote(arguments);
    // The documents are written before the main output, so if writing them throws, nothing has yet
    // gone to output.out.
    if (wantsDocument(arguments)) {
        const StormTable table = stormTable(storm, note, QString::fromUtf8(BuildSettings::ProgramVersion));
        writeDocuments(arguments,
                       stormReportDocument(storm, source, table, note,
                                           offerText(*session, selection, settings.T),
                                           titleBlockOf(arguments)),
                       programFolder);
    }
    const OutputProgress progress =
        output.progress.reporter(format == u"csv" ? QStringLiteral("写出时段") : QStringLiteral("写出雨型"));
    // The offer looks for a pattern matching settings.T, the same storm length that the series
    // were built with.
    write(output.out, format, storm, note, offerText(*session, selection, settings.T), swmmPrefix, progress);
    CliOutcome outcome{CliExit::Success, {}, {}};
    // Progress is cleared after the last write and before the warnings and failure messages are
    // collected.
    output.progress.clear();
    outcome = withSessionWarnings(outcome, *session);
    // The storm has already been written at this point, so a failed self-check does not withhold
    // it. It changes the exit code and adds a line for each return period that failed, after the
    // session's warnings.
    for (const StormSeries& series : storm.series) {
        if (!series.passed()) {
            outcome.exitCode = CliExit::Failure;
            outcome.err += QStringLiteral("P = %1 年的雨型未通过自检\n").arg(shortestText(series.P));
        }
    }
    return outcome;
}
