/*
 * Turns the storm and SWMM options of the pipes command into a model file. Without --swmm it only
 * makes sure that no dependent option was given. With it, the settings are read and judged
 * together with the storm's time step, the storm is built, and the file is written once each
 * series has passed its self-check. The two name lists serve both the command's option check and
 * the refusal without --swmm, so a new setting belongs in them.
 */
#include "cli/clipipesswmm.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipeswmm.h"
#include "calc/storms/swmmtext.h"
#include "cli/clistorm.h"
#include "core/boundedread.h"
#include "core/error.h"

namespace {
const QStringList StormOptions{"storm", "T", "r", "dt"};
const QStringList SettingOptions{
    "swmm-routing",     "swmm-step",        "swmm-after",        "swmm-outfall", "swmm-imperv",
    "swmm-flow-length", "swmm-slope",       "swmm-n-imperv",     "swmm-n-perv",  "swmm-dstore-imperv",
    "swmm-dstore-perv", "swmm-zero-imperv", "swmm-infiltration", "swmm-horton",  "swmm-green-ampt"};

// Reads exactly Count numbers separated by commas, or returns the fallback when the option is
// absent. One bad part refuses the whole option: for a Count of 3, both 1,2 and 1,x,3 fail with
// the same message, which quotes the full text.
template <std::size_t Count>
std::array<double, Count> numbers(const CliArguments& arguments, const QString& name,
                                  const std::array<double, Count>& fallback) {
    if (!arguments.has(name))
        return fallback;
    const QStringList parts = arguments.value(name).split(u',');
    // The user's text is filled in last, so a %1 typed in it is not taken for a marker.
    const QString fault = QStringLiteral("--%1 应为 %2 个数值，以逗号分隔：%3")
                              .arg(name)
                              .arg(Count)
                              .arg(shortQuote(arguments.value(name)));
    if (std::size_t(parts.size()) != Count)
        throw UsageError{fault};
    std::array<double, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        const std::optional<double> value = parseDecimal(parts[qsizetype(i)].trimmed());
        if (!value)
            throw UsageError{fault};
        values[i] = *value;
    }
    return values;
}

// The first allowed word is also the default, so the order of the list matters to the callers.
QString choice(const CliArguments& arguments, const QString& name, const QStringList& allowed) {
    const QString value = arguments.value(name, allowed.first());
    if (!allowed.contains(value))
        throw UsageError{QStringLiteral("--%1 应为 %2：%3")
                             .arg(name, allowed.join(QStringLiteral(" 或 ")), shortQuote(value))};
    return value;
}

PipeSwmmSettings settingsOf(const CliArguments& arguments) {
    PipeSwmmSettings s;
    s.routing = choice(arguments, "swmm-routing", {"dynwave", "kinwave"}) == u"dynwave"
                    ? SwmmRouting::DynamicWave
                    : SwmmRouting::KinematicWave;
    // The numeric settings pass their current value as the fallback, so their defaults are kept in
    // PipeSwmmSettings alone.
    s.routingStepS = numberOption(arguments, "swmm-step", s.routingStepS);
    s.afterRainMin = numberOption(arguments, "swmm-after", s.afterRainMin);
    const QString outfall = arguments.value("swmm-outfall", QStringLiteral("free"));
    // Any word but free has to be a number, the fixed water level in metres. Its sign is not
    // tested here, so a level of 0 or below gets through this step.
    if (outfall != u"free") {
        const std::optional<double> level = parseDecimal(outfall);
        if (!level)
            throw UsageError{
                QStringLiteral("--swmm-outfall 应为 free 或固定水位（m）：%1").arg(shortQuote(outfall))};
        s.fixedOutfall = true;
        s.outfallStage = *level;
    }
    s.imperviousPercent = numberOption(arguments, "swmm-imperv", s.imperviousPercent);
    s.flowLengthM = numberOption(arguments, "swmm-flow-length", s.flowLengthM);
    s.slopePercent = numberOption(arguments, "swmm-slope", s.slopePercent);
    s.nImpervious = numberOption(arguments, "swmm-n-imperv", s.nImpervious);
    s.nPervious = numberOption(arguments, "swmm-n-perv", s.nPervious);
    s.storageImperviousMm = numberOption(arguments, "swmm-dstore-imperv", s.storageImperviousMm);
    s.storagePerviousMm = numberOption(arguments, "swmm-dstore-perv", s.storagePerviousMm);
    s.zeroImperviousPercent = numberOption(arguments, "swmm-zero-imperv", s.zeroImperviousPercent);
    s.infiltration = choice(arguments, "swmm-infiltration", {"horton", "green-ampt"}) == u"horton"
                         ? SwmmInfiltrationMethod::Horton
                         : SwmmInfiltrationMethod::GreenAmpt;
    if (arguments.has("swmm-horton") && s.infiltration != SwmmInfiltrationMethod::Horton)
        throw UsageError{QStringLiteral("--swmm-horton 只用于 --swmm-infiltration horton")};
    // Compared with the method in force, default included: --swmm-green-ampt without
    // --swmm-infiltration is refused, because horton then applies.
    if (arguments.has("swmm-green-ampt") && s.infiltration != SwmmInfiltrationMethod::GreenAmpt)
        throw UsageError{QStringLiteral("--swmm-green-ampt 只用于 --swmm-infiltration green-ampt")};
    s.horton = numbers(arguments, "swmm-horton", s.horton);
    s.greenAmpt = numbers(arguments, "swmm-green-ampt", s.greenAmpt);
    return s;
}
} // namespace

QStringList pipeSwmmOptionNames() {
    return QStringList{"swmm"} + StormOptions + SettingOptions;
}

void writeSwmmOption(const CliArguments& arguments, const PipeSheetView& view,
                     const IntensitySource& intensity, const QString& project) {
    // A storm or SWMM option would have no effect without a model to write, so the first one found
    // is refused by name.
    if (!arguments.has("swmm")) {
        for (const QString& name : StormOptions + SettingOptions) {
            if (arguments.has(name))
                throw UsageError{QStringLiteral("--%1 只用于 --swmm（导出 SWMM 模型）").arg(name)};
        }
        return;
    }
    const PipeSwmmSettings settings = settingsOf(arguments);
    // The worksheet's P is handed over as the storm's period, which ties the rain in the model to
    // the sizing.
    const StormSettings stormSettings = stormSettingsOf(arguments, QStringLiteral("storm"), {view.design.P});
    // Needs the storm's dt, so both groups of options are read first; a fault ends the command
    // before the storm is calculated.
    if (const QString fault = pipeSwmmSettingsFault(settings, stormSettings.dt); !fault.isEmpty())
        throw UsageError{fault};
    const DesignStorm storm = buildDesignStorm(intensity, stormSettings);
    // One failed series is enough to stop the export, and no file has been opened here yet.
    for (const StormSeries& series : storm.series) {
        if (!series.passed())
            throw Error(
                QStringLiteral("P = %1 年的雨型未通过自检，不导出 SWMM 模型").arg(shortestText(series.P)));
    }
    const QString version = QString::fromUtf8(BuildSettings::ProgramVersion);
    writePipeSwmm(arguments.value("swmm"), view, settings, swmmRainfall(storm, version), version, project);
}
