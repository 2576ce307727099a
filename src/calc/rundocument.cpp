/*
 * Builds the calculation document of one finished run in four parts: basis, inputs, process and
 * results. Nothing is calculated again here: the process part repeats the run's report text, q is
 * formatted from the intensity stored in the result, and Q is picked out of the report text.
 */
#include "calc/rundocument.h"

#include "calc/numbertext.h"

namespace {
// Q as the report's last line gives it, "      =10.36(L/s)": the run's rounding, not a second one.
QString flowOfReport(const QString& report) {
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    // Searched from the end, so that the last match wins when several steps of the report have
    // this shape.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = line->trimmed();
        // The 6 characters taken off are the leading "=" and the five of "(L/s)": "=10.36(L/s)"
        // has 11, and mid(1, 5) leaves "10.36".
        if (text.startsWith(u'=') && text.endsWith(QStringLiteral("(L/s)")))
            return text.mid(1, text.size() - 6);
    }
    // Without a matching report line the flow cell of the results table stays blank; nothing is
    // thrown.
    return {};
}
} // namespace

ReportDocument runReportDocument(const RunInputs& inputs, const RunResult& result,
                                 const ReportTitleBlock& titleBlock) {
    ReportDocument document = reportDocumentOf(QStringLiteral("暴雨强度及雨水设计流量计算书"), titleBlock,
                                               QStringLiteral("暴雨强度及雨水设计流量"));

    document.addHeading(QStringLiteral("计算依据"));
    if (!inputs.province.isEmpty())
        document.addParagraph(QStringLiteral("城市：%1 %2").arg(inputs.province, inputs.city));
    // The formula may be null; the basis then holds only the city, if given, and the conversion
    // note.
    if (const TFormulaObject* formula = result.formula.get()) {
        if (!formula->A_title.trimmed().isEmpty())
            document.addParagraph(QStringLiteral("公式名称：%1").arg(formula->A_title.trimmed()));
        document.addFormula(QStringLiteral("公式：%1").arg(formula->A_显示公式));
        const QList<QPair<QString, QString>> notes{{QStringLiteral("来源"), formula->A_source},
                                                   {QStringLiteral("适用地区"), formula->A_Area},
                                                   {QStringLiteral("适用条件"), formula->A_condition}};
        // Blank notes are skipped, so that no label stands without its text.
        for (const auto& [label, text] : notes) {
            if (!text.trimmed().isEmpty())
                document.addParagraph(QStringLiteral("%1：%2").arg(label, text.trimmed()));
        }
    }
    document.addParagraph(inputs.conversion.noteText());

    document.addHeading(QStringLiteral("输入"));
    ReportTable parameters;
    parameters.caption = QStringLiteral("计算参数");
    parameters.columns = {{QStringLiteral("参数"), {}, ReportAlign::Left, -1},
                          {QStringLiteral("数值"), {}, ReportAlign::Right, -1},
                          {QStringLiteral("单位"), {}, ReportAlign::Left, -1}};
    const ParameterTexts& p = inputs.parameters;
    parameters.rows = {{QStringLiteral("重现期 P"), p.repeatYear, QStringLiteral("年")},
                       {QStringLiteral("降雨历时 t"), p.stormTime, QStringLiteral("min")},
                       {QStringLiteral("流量校正系数 k"), p.flowK, {}},
                       {QStringLiteral("汇水面积 F"), p.flowArea, QStringLiteral("m²")},
                       {QStringLiteral("综合径流系数 ψ"), p.runoffCoefficient, {}}};
    document.addTable(parameters);

    document.addHeading(QStringLiteral("计算过程"));
    for (const QString& line : result.report.split(u'\n', Qt::SkipEmptyParts))
        document.addFormula(line.trimmed());

    document.addHeading(QStringLiteral("计算结果"));
    ReportTable results;
    results.caption = QStringLiteral("计算结果");
    results.columns = {{QStringLiteral("暴雨强度 q"), QStringLiteral("L/(s·ha)"), ReportAlign::Right, 3},
                       {QStringLiteral("雨水设计流量 Q"), QStringLiteral("L/s"), ReportAlign::Right, 2}};
    // q is rounded here to three decimals, whereas Q is copied as text; a run without an intensity
    // leaves q blank.
    results.rows = {
        {result.intensity ? decimalsText(*result.intensity, 3) : QString(), flowOfReport(result.report)}};
    document.addTable(results);
    return document;
}
