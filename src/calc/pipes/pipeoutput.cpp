#include "calc/pipes/pipeoutput.h"

#include "calc/export/csvwriter.h"
#include "calc/export/jsondocument.h"
#include "calc/export/texttable.h"
#include "calc/formulatexts.h"
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/piperesulttable.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QJsonValue optionalNumber(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject segmentJson(const PipeSegmentResult& r, const PipeSegmentInput& input) {
    QJsonArray warnings;
    for (const PipeWarning& warning : r.warnings)
        warnings.append(QJsonObject{{"clause", warning.clause}, {"text", warning.text}});
    return QJsonObject{{"id", input.id},
                       {"to", input.to},
                       {"upstream", QJsonArray::fromStringList(r.upstreamIds)},
                       {"own_area_ha", r.ownAreaHa},
                       {"own_psi", r.ownPsi},
                       {"area_ha", r.areaHa},
                       {"psi", r.psi},
                       {"t_min", r.tMin},
                       {"q", r.q},
                       {"flow_ls", r.flowLs},
                       {"diameter_mm", r.diameterMm},
                       {"auto_sized", r.autoSized},
                       {"slope", r.slope},
                       {"velocity", r.velocity},
                       {"capacity_ls", r.capacityLs},
                       {"t2_min", r.t2Min},
                       {"fullness", r.fullness},
                       {"cover_up_m", optionalNumber(r.coverUp)},
                       {"cover_down_m", optionalNumber(r.coverDown)},
                       {"formula_flow_ls", r.formulaFlowLs},
                       {"carried_upstream", r.carriedUpstream},
                       {"ground_up_m", optionalNumber(r.groundUp)},
                       {"ground_down_m", optionalNumber(r.groundDown)},
                       {"invert_up_m", optionalNumber(r.invertUp)},
                       {"invert_down_m", optionalNumber(r.invertDown)},
                       {"fall_m", r.fallM},
                       {"drop_m", optionalNumber(r.dropM)},
                       {"depth_up_m", optionalNumber(r.depthUp)},
                       {"depth_down_m", optionalNumber(r.depthDown)},
                       {"depth_ratio", r.depthRatio},
                       {"formula_title", r.formulaTitle},
                       {"outside_condition", r.outsideCondition},
                       {"warnings", warnings}};
}
} // namespace

QStringList formulaLinesOf(const IntensitySource& source) {
    if (source.isAutomatic())
        return {QStringLiteral("公式：按P、t自动选择（各管段所用公式见其结果）"),
                source.conversion().noteText()};
    const TFormulaObject* chosen = source.chosenFormula();
    if (!chosen)
        return {};
    TFormulaObject formula = *chosen;
    BuildFormulaTexts(formula);
    QStringList lines{QStringLiteral("公式：%1").arg(formula.A_显示公式)};
    if (!formula.A_source.trimmed().isEmpty())
        lines << QStringLiteral("来源：%1").arg(formula.A_source.trimmed());
    lines << source.conversion().noteText();
    return lines;
}

QStringList pipeViewHeading(const PipeSheetView& view) {
    QStringList lines = pipeSheetHeading(view.formulaLabel, view.design);
    for (qsizetype i = 0; i < view.formulaLines.size(); ++i)
        lines.insert(1 + i, view.formulaLines[i]);
    return lines;
}

QString pipeSheetText(const PipeSheetView& view) {
    TextTable table;
    table.heading = pipeViewHeading(view);
    table.rows << pipeResultTitles();
    table.rows.first().removeLast(); // warnings follow the table
    for (const PipeSegmentResult& result : view.sheet.segments) {
        QStringList row = pipeResultRow(result, view.inputs[result.input]);
        row.removeLast();
        table.rows << row;
    }
    table.leftColumns = 2; // the segment and the one it drains to
    QStringList warnings;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        const QString& id = view.inputs[result.input].id;
        for (const PipeWarning& warning : result.warnings)
            warnings << QStringLiteral("管段 %1：%2").arg(id, warning.fullText());
        if (result.outsideCondition)
            warnings << QStringLiteral("管段 %1：所选公式在此 P、t 不满足其适用条件").arg(id);
    }
    table.closing = warnings.isEmpty() ? QStringList{QStringLiteral("没有警告")}
                                       : QStringList{QStringLiteral("警告：")} + warnings;
    QString text = textTableText(table);
    if (view.checks)
        text += u'\n' + pipeChecksText(*view.checks, view.inputs, view.sheet);
    return text;
}

QString pipeSheetCsv(const PipeSheetView& view) {
    QList<QStringList> rows{pipeResultTitles()};
    for (const PipeSegmentResult& result : view.sheet.segments)
        rows << pipeResultRow(result, view.inputs[result.input]);
    if (view.checks) {
        rows.first() << pipeCheckTitles(*view.checks);
        for (qsizetype i = 0; i < view.sheet.segments.size(); ++i)
            rows[i + 1] << pipeCheckRow(*view.checks, int(i));
    }
    return csvText(rows);
}

QByteArray pipeSheetJson(const PipeSheetView& view) {
    QJsonArray segments;
    for (const PipeSegmentResult& result : view.sheet.segments)
        segments.append(segmentJson(result, view.inputs[result.input]));
    QJsonArray mainPath;
    for (int position : view.sheet.mainPath)
        mainPath.append(view.inputs[view.sheet.segments[position].input].id);
    QJsonObject root{{"formula", view.formulaLabel},
                     {"formula_lines", QJsonArray::fromStringList(view.formulaLines)},
                     {"P", view.design.P},
                     {"K", view.design.K},
                     {"duration_rule", view.design.legacyM
                                           ? QStringLiteral("t = t1 + m·t2 (legacy, not GB 50014-2021)")
                                           : QStringLiteral("t = t1 + t2 (GB 50014-2021 4.1.11)")},
                     {"matching", view.design.matching == PipeMatching::Crown ? "crown" : "water"},
                     {"carry_upstream", view.design.carryUpstream},
                     {"min_cover_m", optionalNumber(view.design.minCoverM)},
                     {"max_depth_m", optionalNumber(view.design.maxDepthM)},
                     {"segments", segments},
                     {"main_path", mainPath}};
    if (view.design.legacyM)
        root.insert("m", *view.design.legacyM);
    if (view.checks)
        root.insert("checks", pipeChecksJson(*view.checks, view.inputs, view.sheet));
    return jsonDocumentBytes(root);
}
