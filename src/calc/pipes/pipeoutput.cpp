/*
 * Renders a computed sheet as padded text, CSV or JSON. The writePipeSheet functions send it to a
 * device segment by segment, and the functions that return a string or bytes run those same
 * writers over a memory buffer, so both forms agree. A segment's position in the sheet is not its
 * place in the input list: every writer goes through result.input to reach the matching input.
 * When the view has checks, they follow the warnings in the text, widen the rows of the CSV and
 * form a member of their own in the JSON.
 */
#include "calc/pipes/pipeoutput.h"

#include "calc/export/csvwriter.h"
#include "calc/export/jsonstream.h"
#include "calc/export/texttable.h"
#include "calc/formulatexts.h"
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/piperesulttable.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>

namespace {
QJsonValue optionalNumber(const std::optional<double>& value) {
    // A default QJsonValue is null, so the key stays in the object and an unknown value can be
    // told from a real 0.
    return value ? QJsonValue(*value) : QJsonValue();
}

// `r` and `input` must belong to the same segment: the id and `to` are taken from the input, the
// figures from the result. The warnings are an array even when there are none.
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
    // With automatic choice there is no single formula to print, so the line sends the reader to
    // the segments' own results.
    if (source.isAutomatic())
        return {QStringLiteral("公式：按P、t自动选择（各管段所用公式见其结果）"),
                source.conversion().noteText()};
    const TFormulaObject* chosen = source.chosenFormula();
    if (!chosen)
        return {};
    // BuildFormulaTexts fills in the object it is given, so it works on a copy and the source's
    // formula stays as it was.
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
    // Puts the formula lines after the first heading line, in their own order: heading A, B with
    // lines x, y becomes A, x, y, B. The heading must have at least one line for this.
    for (qsizetype i = 0; i < view.formulaLines.size(); ++i)
        lines.insert(1 + i, view.formulaLines[i]);
    return lines;
}

namespace {
// Runs a writer against memory. The data is taken as soon as it returns, so each writer has to
// flush or finish its output itself.
template <typename Write> QByteArray written(Write write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

QJsonObject rootMembers(const PipeSheetView& view) {
    QJsonArray mainPath;
    // The main path holds sheet positions, so two steps lead to an id: position 0 whose input is 4
    // gives inputs[4].id.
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
                     {"main_path", mainPath}};
    // What counts is that a factor is set, not its value: m = 1 is still reported as the legacy
    // rule, in duration_rule and here.
    if (view.design.legacyM)
        root.insert("m", *view.design.legacyM);
    return root;
}
} // namespace

QString pipeSheetText(const PipeSheetView& view) {
    return QString::fromUtf8(written([&](QIODevice& device) { writePipeSheetText(device, view); }));
}

QString pipeSheetCsv(const PipeSheetView& view) {
    return QString::fromUtf8(
        written([&](QIODevice& device) { writePipeSheetCsv(device, view, CsvLineEnd::CrLf); }));
}

QByteArray pipeSheetJson(const PipeSheetView& view) {
    return written([&](QIODevice& device) { writePipeSheetJson(device, view); });
}

void writePipeSheetText(QIODevice& device, const PipeSheetView& view, const OutputProgress& progress) {
    DeviceOutput out(device);
    const QList<PipeSegmentResult>& segments = view.sheet.segments;
    // Row 0 is the title row and row r is segment r - 1, so three segments make four rows and row
    // 3 reads segments[2].
    const auto row = [&](qsizetype r) {
        QStringList texts =
            r == 0 ? pipeResultTitles() : pipeResultRow(segments[r - 1], view.inputs[segments[r - 1].input]);
        // Relies on the warnings being the last column of both pipeResultTitles and pipeResultRow;
        // taking it from titles and rows alike keeps their widths equal.
        texts.removeLast(); // warnings follow the table
        return texts;
    };
    // The title row is counted too: one more than the segments.
    writeTextTable(out, {pipeViewHeading(view), segments.size() + 1, row, 2}, progress);
    bool warned = false;
    // Writes the heading only before the first warning. `warned` then also tells, after the loop,
    // whether the line saying there are none is due.
    const auto warn = [&](const QString& id, const QString& text) {
        if (!warned)
            out.write(QStringView(u"警告：\n"));
        warned = true;
        out.write(QStringView(QStringLiteral("管段 %1：%2\n").arg(id, text)));
    };
    for (const PipeSegmentResult& result : segments) {
        const QString& id = view.inputs[result.input].id;
        for (const PipeWarning& warning : result.warnings)
            warn(id, warning.fullText());
        // This condition is a flag of the result and not one of its warnings, so it gets its line
        // here.
        if (result.outsideCondition)
            warn(id, QStringLiteral("所选公式在此 P、t 不满足其适用条件"));
    }
    if (!warned)
        out.write(QStringView(u"没有警告\n"));
    if (view.checks) {
        out.write('\n');
        writePipeChecksText(out, *view.checks, view.inputs, view.sheet);
    }
    out.flush();
}

void writePipeSheetCsv(QIODevice& device, const PipeSheetView& view, CsvLineEnd end,
                       const OutputProgress& progress) {
    DeviceOutput out(device);
    QStringList titles = pipeResultTitles();
    // The same test guards the check columns in the header and in each row; both must change
    // together or the columns no longer line up.
    if (view.checks)
        titles << pipeCheckTitles(*view.checks);
    writeCsvLine(out, titles, end);
    const QList<PipeSegmentResult>& segments = view.sheet.segments;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        QStringList row = pipeResultRow(segments[i], view.inputs[segments[i].input]);
        // The check row is found by position in the sheet, not by the index into the inputs.
        if (view.checks)
            row << pipeCheckRow(*view.checks, int(i));
        writeCsvLine(out, row, end);
        // The callback is empty by default, so it is tested first. It counts finished segments: 1
        // of n after the first row, n of n after the last.
        if (progress)
            progress(i + 1, segments.size());
    }
    out.flush();
}

void writePipeSheetJson(QIODevice& device, const PipeSheetView& view, const OutputProgress& progress) {
    JsonStreamWriter writer(device);
    const QList<PipeSegmentResult>& segments = view.sheet.segments;
    // Members that could grow large are given as producers, which write themselves when the writer
    // reaches them; the small ones are built at once by rootMembers. The lambdas hold references
    // to locals and parameters, which is sound because writer.object runs before this function
    // returns.
    std::map<QString, JsonStreamWriter::Producer> produced{
        {QStringLiteral("segments"), [&](JsonStreamWriter& json) {
             json.beginArray();
             for (qsizetype i = 0; i < segments.size(); ++i) {
                 // Only one segment's object exists at a time.
                 json.value(segmentJson(segments[i], view.inputs[segments[i].input]));
                 if (progress)
                     progress(i + 1, segments.size());
             }
             json.endArray();
         }}};
    // Without checks the key is left out altogether, not written as null.
    if (view.checks)
        produced.emplace(QStringLiteral("checks"), [&](JsonStreamWriter& json) {
            writePipeChecksJson(json, *view.checks, view.inputs, view.sheet);
        });
    writer.object(rootMembers(view), produced);
    writer.finish();
}
