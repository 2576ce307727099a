/*
 * Turns finished checks into table columns, a text report and JSON. hasFlood and hasRedevelopment
 * decide in every form which values appear, and the flood figures for redevelopment need both.
 * Text cells have three decimals, JSON carries the raw doubles. Results are found by sheet
 * position, and the id shown beside them is reached through the sheet's input index.
 */
#include "calc/pipes/pipecheckoutput.h"

#include "calc/export/jsonstream.h"
#include "calc/export/texttable.h"
#include "calc/numbertext.h"

#include <QJsonArray>

namespace {
QString fixed(double value) {
    return decimalsText(value, 3);
}

QString verdict(bool fails) {
    return fails ? QStringLiteral("不满足") : QStringLiteral("满足");
}
} // namespace

// Must add columns under the same conditions and in the same order as pipeCheckRow, or values land
// under the wrong heading. Flood alone gives 5 columns, redevelopment alone 5, and both together 5
// + 5 + 4 = 14.
QStringList pipeCheckTitles(const PipeChecks& checks) {
    QStringList titles;
    if (checks.hasFlood)
        titles << QStringLiteral("内涝ψ") << QStringLiteral("内涝q(L/(s·ha))") << QStringLiteral("内涝Q(L/s)")
               << QStringLiteral("内涝Q/Qf") << QStringLiteral("内涝超满流");
    if (checks.hasRedevelopment) {
        titles << QStringLiteral("改建前ψ") << QStringLiteral("改建前Q(L/s)")
               << QStringLiteral("改建后Q(L/s)") << QStringLiteral("ΔQ(L/s)")
               << QStringLiteral("改建判定(4.1.6)");
        if (checks.hasFlood)
            titles << QStringLiteral("内涝改建前Q(L/s)") << QStringLiteral("内涝改建后Q(L/s)")
                   << QStringLiteral("内涝ΔQ(L/s)") << QStringLiteral("内涝改建判定(4.1.6)");
    }
    return titles;
}

// position is an index into checks.segments, which follows the sheet's order and not the input
// order.
QStringList pipeCheckRow(const PipeChecks& checks, int position) {
    const PipeCheckSegment& s = checks.segments[position];
    QStringList row;
    // A pipe that is not over full still adds an empty cell, which keeps the later columns
    // aligned.
    if (checks.hasFlood)
        row << fixed(s.floodPsi) << fixed(s.floodQ) << fixed(s.floodFlowLs) << fixed(s.floodRatio)
            << (s.overFull ? QStringLiteral("超满流") : QString());
    if (checks.hasRedevelopment) {
        // The difference is taken before rounding, so it can differ in the last digit from the
        // cells beside it: 1.0004 and 2.0006 show as 1.000 and 2.001, but the difference shows as
        // 1.000.
        row << fixed(s.psiBefore) << fixed(s.beforeLs) << fixed(s.afterLs) << fixed(s.afterLs - s.beforeLs)
            << verdict(s.fails);
        if (checks.hasFlood)
            row << fixed(s.floodBeforeLs) << fixed(s.floodAfterLs) << fixed(s.floodAfterLs - s.floodBeforeLs)
                << verdict(s.floodFails);
    }
    return row;
}

void writePipeChecksText(DeviceOutput& out, const PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                         const PipeWorksheet& sheet) {
    const QStringList titles = pipeCheckTitles(checks);
    // Row 0 is the heading and row r is segment r - 1, so three segments make four rows.
    const auto row = [&](qsizetype r) {
        return r == 0
                   ? QStringList{QStringLiteral("管段")} + titles
                   : QStringList{inputs[sheet.segments[r - 1].input].id} + pipeCheckRow(checks, int(r - 1));
    };
    // When only guidance was asked for there are no check columns, and the row count drops to 0 so
    // that no table of bare ids follows the notes.
    writeTextTable(out, {QStringList{QStringLiteral("校核（GB 50014-2021）：")} + checks.notes,
                         titles.isEmpty() ? 0 : sheet.segments.size() + 1, row, titles.isEmpty() ? 0 : 1});
    if (checks.warnings.isEmpty())
        out.write(QStringView(u"校核没有警告\n"));
    else
        out.write(QStringView(u"校核警告：\n"));
    for (const QString& warning : checks.warnings) {
        out.write(QStringView(warning));
        out.write('\n');
    }
}

namespace {
// Keys of a check that did not run are left out instead of written as 0, so a reader can tell "not
// checked" from a real zero.
QJsonObject segmentJson(const PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                        const PipeWorksheet& sheet, qsizetype i) {
    const PipeCheckSegment& s = checks.segments[i];
    QJsonObject object{{"id", inputs[sheet.segments[i].input].id}};
    if (checks.hasFlood) {
        object.insert("flood_psi", s.floodPsi);
        object.insert("flood_q", s.floodQ);
        object.insert("flood_flow_ls", s.floodFlowLs);
        object.insert("flood_ratio", s.floodRatio);
        object.insert("flood_over_full", s.overFull);
    }
    if (checks.hasRedevelopment) {
        object.insert("psi_before", s.psiBefore);
        object.insert("before_ls", s.beforeLs);
        object.insert("after_ls", s.afterLs);
        object.insert("delta_ls", s.afterLs - s.beforeLs);
        object.insert("redevelopment_fails", s.fails);
        if (checks.hasFlood) {
            object.insert("flood_before_ls", s.floodBeforeLs);
            object.insert("flood_after_ls", s.floodAfterLs);
            object.insert("flood_delta_ls", s.floodAfterLs - s.floodBeforeLs);
            object.insert("flood_redevelopment_fails", s.floodFails);
        }
    }
    return object;
}
} // namespace

void writePipeChecksJson(JsonStreamWriter& json, const PipeChecks& checks,
                         const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet) {
    // Choices the user did not make are omitted as well; notes are always present, even as an
    // empty array.
    QJsonObject members{{"notes", QJsonArray::fromStringList(checks.notes)}};
    if (checks.design.city)
        members.insert("city_class", cityClassName(*checks.design.city));
    if (checks.design.area)
        members.insert("area_type", areaTypeName(*checks.design.area));
    if (checks.design.floodP)
        members.insert("flood_P", *checks.design.floodP);
    if (checks.design.psiRaisePercent)
        members.insert("flood_psi_raise_percent", *checks.design.psiRaisePercent);
    // A warning or two a segment: some hundred bytes each, so written one by one too.
    const auto warnings = [&checks](JsonStreamWriter& w) {
        w.beginArray();
        for (const QString& warning : checks.warnings)
            w.string(warning);
        w.endArray();
    };
    // Builds one segment object at a time, so the whole list is never held as JSON. Both lambdas
    // capture by reference and must not be kept beyond this call.
    const auto segments = [&](JsonStreamWriter& w) {
        w.beginArray();
        for (qsizetype i = 0; i < sheet.segments.size(); ++i)
            w.value(segmentJson(checks, inputs, sheet, i));
        w.endArray();
    };
    json.object(members, {{QStringLiteral("warnings"), warnings}, {QStringLiteral("segments"), segments}});
}
