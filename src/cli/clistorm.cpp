#include "cli/clistorm.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/export/jsondocument.h"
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
const QStringList StormOptions{"P", "T", "dt", "r", "method", "format", "swmm-prefix"};

double numberOption(const CliArguments& arguments, const QString& name, double fallback) {
    if (!arguments.has(name))
        return fallback;
    const std::optional<double> value = parseDecimal(arguments.value(name));
    if (!value)
        throw UsageError{QStringLiteral("--%1 应为数值：%2").arg(name, shortQuote(arguments.value(name)))};
    return *value;
}

StormMethod methodOption(const CliArguments& arguments) {
    const QString method = arguments.value("method", QStringLiteral("chicago"));
    if (method == u"chicago")
        return StormMethod::Chicago;
    if (method == u"blocks")
        return StormMethod::AlternatingBlocks;
    throw UsageError{QStringLiteral("--method 应为 chicago 或 blocks：%1").arg(shortQuote(method))};
}

StormSettings settingsFromArguments(const CliArguments& arguments) {
    StormSettings settings;
    settings.returnPeriods = positiveNumberList(arguments, "P", {2}, periodListLimits());
    settings.T = numberOption(arguments, "T", settings.T);
    settings.dt = numberOption(arguments, "dt", settings.dt);
    settings.r = numberOption(arguments, "r", settings.r);
    settings.method = methodOption(arguments);
    const QString fault = stormSettingsFault(settings);
    if (!fault.isEmpty())
        throw UsageError{fault};
    return settings;
}

QString rNote(const CliArguments& arguments) {
    return arguments.has("r") ? QStringLiteral("用户给定") : QStringLiteral("假定值，可用 --r 改");
}

// The sourced r for this city and storm length, as an offer; empty when no source gives one.
QString offerText(FormulaCatalogue& catalogue, const IntensitySelection& selection, double T) {
    if (selection.province.isEmpty())
        return {};
    const QList<StormPattern> patterns =
        CatalogueStormPatterns(catalogue).patterns(selection.province, selection.city);
    const StormPattern* pattern = patternForDuration(patterns, T);
    if (!pattern)
        return {};
    return QStringLiteral("来源给出 %1 %2 历时 %3 分钟的 r = %4（%5）：%6\n")
        .arg(pattern->city, pattern->area, shortestText(pattern->stormDuration), shortestText(pattern->r),
             pattern->method, pattern->citation);
}

QString textOutput(const DesignStorm& storm, const QString& note, const QString& offer) {
    const StormSettings& s = storm.settings;
    QString text = QStringLiteral("设计暴雨雨型：%1\n%2，T = %3 分钟，Δt = %4 分钟，r = %5（%6）\n")
                       .arg(storm.label, methodName(s.method), shortestText(s.T), shortestText(s.dt),
                            shortestText(s.r), note);
    text += storm.conversion.noteText() + u'\n';
    text += offer;
    for (qsizetype i = 0; i < storm.series.size(); ++i) {
        const StormSeries& series = storm.series[i];
        text += QStringLiteral("\nP = %1 年，H(T) = %2 mm\n")
                    .arg(shortestText(series.P))
                    .arg(series.totalDepth, 0, 'f', 3);
        text += QStringLiteral("时段\t开始\t结束\t雨量(mm)\t雨强(mm/h)\t累计(mm)\n");
        double cumulative = 0;
        for (int k = 0; k < storm.grid.count; ++k) {
            cumulative += series.depths[std::size_t(k)];
            text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                        .arg(k + 1)
                        .arg(shortestText(storm.grid.edge(k)), shortestText(storm.grid.edge(k + 1)))
                        .arg(series.depths[std::size_t(k)], 0, 'f', 3)
                        .arg(series.intensity(k, storm.grid.dt), 0, 'f', 3)
                        .arg(cumulative, 0, 'f', 3);
        }
        text += QStringLiteral("自检：\n");
        for (const StormCheck& check : series.checks)
            text += QStringLiteral("  %1 %2\n")
                        .arg(check.passed ? QStringLiteral("通过") : QStringLiteral("未通过"), check.text);
        for (const QString& note : series.notes)
            text += QStringLiteral("  说明：%1\n").arg(note);
        if (!series.outsideCondition.isEmpty())
            text += QStringLiteral("  注意：所选公式在 %1 超出其适用条件\n")
                        .arg(series.outsideCondition.join(u'、'));
    }
    return text;
}

QString jsonOutput(const DesignStorm& storm, const QString& note, const QString& offer) {
    const StormSettings& s = storm.settings;
    QJsonArray seriesArray;
    for (const StormSeries& series : storm.series) {
        QJsonArray depths;
        QJsonArray intensities;
        for (int k = 0; k < storm.grid.count; ++k) {
            depths.append(series.depths[std::size_t(k)]);
            intensities.append(series.intensity(k, storm.grid.dt));
        }
        QJsonArray checks;
        for (const StormCheck& check : series.checks)
            checks.append(QJsonObject{{"text", check.text}, {"passed", check.passed}});
        seriesArray.append(
            QJsonObject{{"P", series.P},
                        {"totalDepth", series.totalDepth},
                        {"peakBlock", series.peakBlock + 1},
                        {"depths", depths},
                        {"intensities", intensities},
                        {"checks", checks},
                        {"notes", QJsonArray::fromStringList(series.notes)},
                        {"formulas", QJsonArray::fromStringList(series.formulaTitles)},
                        {"outsideCondition", QJsonArray::fromStringList(series.outsideCondition)}});
    }
    const QJsonObject root{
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
        {"conversion", storm.conversion.key()},
        {"series", seriesArray}};
    return QString::fromUtf8(jsonDocumentBytes(root));
}

// The prefix of the SWMM names: the user's, checked, or empty for the storm's default.
QString swmmPrefixOption(const CliArguments& arguments, const QString& format) {
    if (!arguments.has("swmm-prefix"))
        return {};
    if (format != u"swmm")
        throw UsageError{QStringLiteral("--swmm-prefix 只用于 --format swmm")};
    const QString prefix = arguments.value("swmm-prefix");
    const QString fault = swmmPrefixFault(prefix);
    if (!fault.isEmpty())
        throw UsageError{fault};
    return prefix;
}

QString formatted(const QString& format, const DesignStorm& storm, const QString& note, const QString& offer,
                  const QString& swmmPrefix) {
    const QString version = QString::fromUtf8(BuildSettings::ProgramVersion);
    if (format == u"text")
        return textOutput(storm, note, offer);
    if (format == u"csv")
        return stormCsvText(stormTable(storm, note, version));
    if (format == u"swmm")
        return swmmText(storm, version, swmmPrefix);
    return jsonOutput(storm, note, offer);
}
} // namespace

CliOutcome runStormCommand(const CliArguments& arguments, const QString& programFolder) {
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 storm 的参数个数不对")};
    checkOptions(arguments, selectionOptions() + StormOptions + documentOptions());
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (!QStringList{"text", "csv", "swmm", "json"}.contains(format))
        throw UsageError{QStringLiteral("--format 应为 text、csv、swmm 或 json：%1").arg(shortQuote(format))};
    const QString swmmPrefix = swmmPrefixOption(arguments, format);
    const StormSettings settings = settingsFromArguments(arguments);
    const auto session = openCatalogueSession(programFolder);
    const IntensitySelection selection = selectionFromArguments(arguments, *session);
    const IntensitySource source(selection);
    const DesignStorm storm = buildDesignStorm(source, settings);
    const QString note = rNote(arguments);
    if (wantsDocument(arguments)) {
        const StormTable table = stormTable(storm, note, QString::fromUtf8(BuildSettings::ProgramVersion));
        writeDocuments(arguments,
                       stormReportDocument(storm, source, table, note,
                                           offerText(*session, selection, settings.T),
                                           titleBlockOf(arguments)),
                       programFolder);
    }
    CliOutcome outcome{CliExit::Success,
                       formatted(format, storm, note, offerText(*session, selection, settings.T), swmmPrefix),
                       {}};
    outcome = withSessionWarnings(outcome, *session);
    for (const StormSeries& series : storm.series) {
        if (!series.passed()) {
            outcome.exitCode = CliExit::Failure;
            outcome.err += QStringLiteral("P = %1 年的雨型未通过自检\n").arg(shortestText(series.P));
        }
    }
    return outcome;
}
