#include "cli/clipipes.h"

#include "calc/decimaltext.h"
#include "calc/export/docxwriter.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeoutput.h"
#include "calc/pipes/pipereport.h"
#include "cli/clisource.h"
#include "core/boundedread.h"
#include "core/error.h"

#include "calc/pipes/pipelimits.h"

namespace {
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
    if (!arguments.has("P"))
        throw UsageError{QStringLiteral("命令 pipes 需要选项 --P（设计重现期，年）")};
    PipeDesign design;
    design.P = positiveOption(arguments, "P", {}, returnPeriodRange());
    design.K = positiveOption(arguments, "k", QStringLiteral("1"),
                              {QStringLiteral("流量校正系数k"), {}, 1e-3, PipeLimits::MaxFlowK});
    design.seriesMm = positiveNumberList(
        arguments, "series", {}, {diameterRange(), PipeLimits::MaxSeriesSizes, QStringLiteral("管径")});
    if (arguments.has("legacy-m"))
        design.legacyM = positiveOption(arguments, "legacy-m", {},
                                        {QStringLiteral("折减系数m"), {}, 1e-3, PipeLimits::MaxLegacyM});
    const QString outlets = arguments.value("outlets", QStringLiteral("one"));
    if (outlets != u"one" && outlets != u"any")
        throw UsageError{QStringLiteral("--outlets 应为 one 或 any：%1").arg(shortQuote(outlets))};
    design.singleOutlet = outlets == u"one";
    return design;
}

QList<PipeSegmentInput> readNetwork(const CliArguments& arguments) {
    if (!arguments.has("input"))
        throw UsageError{QStringLiteral("命令 pipes 需要选项 --input（管网 CSV 文件）")};
    const QString path = arguments.value("input");
    const QByteArray bytes = readNetworkFile(path);
    try {
        return segmentsFromTexts(readNetworkCsv(bytes));
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1：%2").arg(path, error.message()));
    }
}

const QStringList TitleOptions{"project", "part", "subject", "designer", "checker", "reviewer", "date"};

ReportTitleBlock titleBlockOf(const CliArguments& arguments) {
    ReportTitleBlock block;
    QString* const fields[] = {&block.project, &block.part,     &block.subject, &block.designer,
                               &block.checker, &block.reviewer, &block.date};
    for (qsizetype i = 0; i < TitleOptions.size(); ++i)
        *fields[i] = arguments.value(TitleOptions[i]);
    return block;
}
} // namespace

CliOutcome runPipesCommand(const CliArguments& arguments, const QString& programFolder) {
    checkOptions(arguments, selectionOptions() +
                                QStringList{"input", "P", "k", "series", "legacy-m", "outlets", "format",
                                            "docx", "elevation-decimals"} +
                                TitleOptions);
    if (!arguments.words.isEmpty())
        throw UsageError{QStringLiteral("命令 pipes 的参数个数不对")};
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"csv" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text、csv 或 json：%1").arg(shortQuote(format))};
    PipeSheetView view;
    view.design = designOf(arguments);
    const auto session = openCatalogueSession(programFolder);
    const IntensitySource intensity(selectionFromArguments(arguments, *session));
    view.formulaLabel = intensity.selection().label;
    view.formulaLines = formulaLinesOf(intensity);
    view.inputs = readNetwork(arguments);
    view.sheet = computePipeWorksheet(view.inputs, view.design, intensity);
    view.usedFormulas = usedFormulasOf(intensity, view.sheet);
    const QString elevations = arguments.value("elevation-decimals", QStringLiteral("2"));
    if (elevations != u"2" && elevations != u"3")
        throw UsageError{QStringLiteral("--elevation-decimals 应为 2 或 3：%1").arg(shortQuote(elevations))};
    if (arguments.has("docx"))
        writeReportDocx(arguments.value("docx"),
                        pipeReportDocument(view, titleBlockOf(arguments), {}, elevations.toInt()));

    CliOutcome outcome;
    outcome.out = format == u"json" ? QString::fromUtf8(pipeSheetJson(view))
                  : format == u"csv"
                      ? pipeSheetCsv(view).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                      : pipeSheetText(view);
    return withSessionWarnings(outcome, *session);
}
