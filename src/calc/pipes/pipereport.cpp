/*
 * Turns a computed pipe worksheet into a printable report of text, tables, drawings and warnings.
 * pipeReportDocument sets the order of the sections; the helpers either append to the document
 * passed to them or return a table for it to add. Each result in view.sheet.segments holds an
 * index into view.inputs, so ids come from the input row and figures from the result. In these
 * tables -1 decimals marks a column of text. view.usedFormulas, a list of the kind usedFormulasOf
 * builds, must be in place beforehand, because its order gives the [1], [2] numbers that tie rows,
 * table notes and the formula list together.
 */
#include "calc/pipes/pipereport.h"

#include "calc/pipes/pipecheckoutput.h"

#include "calc/decimaltext.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/pipes/piperesulttable.h"

namespace {
// These columns get -1 from pipeInputDecimals, so inputTable aligns them left and prints their
// text untouched. A column not listed counts as numeric: left out of this list, an id such as 007
// could be reformatted as 7.
bool isTextColumn(PipeInputColumn column) {
    switch (column) {
    case PipeInputColumn::Id:
    case PipeInputColumn::To:
    case PipeInputColumn::Surfaces:
    case PipeInputColumn::Material:
    case PipeInputColumn::Location:
        return true;
    default:
        return false;
    }
}

bool isElevation(PipeInputColumn column) {
    return column == PipeInputColumn::GroundUp || column == PipeInputColumn::GroundDown ||
           column == PipeInputColumn::InvertUp || column == PipeInputColumn::InvertDown;
}

// Counts the characters after the point in the trimmed text: "12.50" has 5 characters with the
// point at index 2, so 5 - 2 - 1 = 2, and the trailing zero counts. Empty text and whole numbers
// give 0.
int typedDecimals(const QString& text) {
    const QString plain = text.trimmed();
    const qsizetype point = plain.indexOf(u'.');
    // In exponent notation the characters after the point are not all decimals: "1.5e-3" would
    // otherwise count as 4.
    if (point < 0 || plain.contains(u'e', Qt::CaseInsensitive))
        return 0;
    return int(plain.size() - point - 1);
}

// "公式：…" lines are the formula's text; the rest say where it comes from and how it is used.
void addBasisLine(ReportDocument& document, const QString& line) {
    if (line.startsWith(QStringLiteral("公式：")))
        document.addFormula(line);
    else
        document.addParagraph(line);
}

// Works in two passes: first it chooses the columns and their decimals from all rows, then it
// formats the cells, since a column's decimals depend on its longest entry.
ReportTable inputTable(const QList<PipeSegmentInput>& inputs, int elevationDecimals) {
    QList<PipeRowTexts> texts;
    for (const PipeSegmentInput& input : inputs)
        texts << textsOfSegment(input);
    ReportTable table;
    table.caption = QStringLiteral("管段输入");
    QList<int> shown; // columns nobody filled in stay out of a printed page's width
    for (int c = 0; c < PipeInputColumnCount; ++c) {
        // A cell holding only spaces counts as empty. Columns up to To stay even when no row fills
        // them; a later one needs a value in at least one row.
        const bool filled = std::any_of(texts.cbegin(), texts.cend(),
                                        [c](const PipeRowTexts& row) { return !row[c].trimmed().isEmpty(); });
        // The plan's coordinates are for drawings, not for the printed sheet.
        if ((!filled && c > int(PipeInputColumn::To)) || c == int(PipeInputColumn::X) ||
            c == int(PipeInputColumn::Y))
            continue;
        const auto column = PipeInputColumn(c);
        const int decimals = pipeInputDecimals(column, inputs, elevationDecimals);
        table.columns << ReportColumn{
            pipeColumnTitle(column), {}, decimals < 0 ? ReportAlign::Left : ReportAlign::Right, decimals};
        shown << c;
    }
    for (const PipeRowTexts& row : texts) {
        QStringList cells;
        // shown and table.columns are appended together, so index i means the same column in both,
        // although it differs from the column's number in the input row once a column has been
        // skipped.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QString& text = row[shown[i]];
            const int decimals = table.columns[i].decimals;
            // A numeric cell is padded to its column's decimals, so "3.5" in a column of 2 prints
            // as "3.50". Text that does not parse is printed as typed rather than dropped.
            const std::optional<double> number = decimals < 0 ? std::nullopt : parseDecimal(text);
            cells << (number ? decimalsText(*number, decimals) : text);
        }
        table.rows << cells;
    }
    return table;
}

// Warnings is not listed because neither hydraulicColumns nor profileColumns includes it; the
// report prints warnings in a section of their own.
bool isTextResult(PipeResultColumn column) {
    return column == PipeResultColumn::Id || column == PipeResultColumn::To ||
           column == PipeResultColumn::Sizing;
}

// The hydraulics with the formula each segment used; the profile of each segment as a table of its own, since
// both together are too wide for one page.
ReportTable resultTable(const PipeSheetView& view, const QString& caption,
                        const QList<PipeResultColumn>& columns, bool withFormulas) {
    ReportTable table;
    table.caption = caption;
    for (PipeResultColumn column : columns) {
        const bool text = isTextResult(column);
        table.columns << ReportColumn{pipeResultTitle(column),
                                      {},
                                      text ? ReportAlign::Left : ReportAlign::Right,
                                      text ? -1 : pipeResultDecimals(column)};
    }
    // Stays empty when no formulas are wanted or when view.usedFormulas is empty, and then neither
    // the extra column nor its cells are added.
    QStringList titles;
    if (withFormulas) {
        for (const auto& used : view.usedFormulas)
            titles << used.first;
    }
    if (!titles.isEmpty())
        table.columns << ReportColumn{QStringLiteral("所用公式"), {}, ReportAlign::Center, -1};
    for (const PipeSegmentResult& result : view.sheet.segments) {
        QStringList row;
        for (PipeResultColumn column : columns)
            row << pipeResultText(result, view.inputs[result.input], column);
        if (!titles.isEmpty()) {
            // The first title prints as [1]. A title that is not in the list gives an empty cell
            // instead of no cell, which keeps the row as long as the header.
            const qsizetype index = titles.indexOf(result.formulaTitle);
            row << (index < 0 ? QString() : QStringLiteral("[%1]").arg(index + 1));
        }
        table.rows << row;
    }
    if (withFormulas) {
        for (qsizetype i = 0; i < view.usedFormulas.size(); ++i) {
            // lines can be empty when usedFormulasOf found no formula with this title; value(0)
            // then gives an empty string where an index would be out of range.
            const auto& [title, lines] = view.usedFormulas[i];
            // The formula beside the table; its source is stated under the basis.
            table.notes << QStringLiteral("[%1] %2：%3").arg(i + 1).arg(title, lines.value(0));
        }
    }
    return table;
}

// Relies on the enum's order: the 14 columns from Id to Fullness, then FormulaFlow, make 15, and
// resultTable's 所用公式 column brings the widest case to 16. A column added to the enum before
// Fullness widens this table as well.
QList<PipeResultColumn> hydraulicColumns() {
    QList<PipeResultColumn> columns;
    for (int c = 0; c <= int(PipeResultColumn::Fullness); ++c)
        columns << PipeResultColumn(c);
    columns << PipeResultColumn::FormulaFlow;
    return columns;
}

// Also follows the enum's order, from GroundUp to DepthDown, after four columns that identify the
// pipe. The covers lie outside that range and are put in separately.
QList<PipeResultColumn> profileColumns() {
    QList<PipeResultColumn> columns{PipeResultColumn::Id, PipeResultColumn::To, PipeResultColumn::Diameter,
                                    PipeResultColumn::Slope};
    for (int c = int(PipeResultColumn::GroundUp); c <= int(PipeResultColumn::DepthDown); ++c)
        columns << PipeResultColumn(c);
    // Each insertion looks up DepthUp again because the one before has moved it: CoverUp goes in
    // at index 10, DepthUp shifts to 11, and CoverDown goes in there. The order becomes CoverUp,
    // CoverDown, DepthUp, DepthDown.
    columns.insert(columns.indexOf(PipeResultColumn::DepthUp), PipeResultColumn::CoverUp);
    columns.insert(columns.indexOf(PipeResultColumn::DepthUp), PipeResultColumn::CoverDown);
    return columns;
}

// The 内涝 and redevelopment checks after sizing: their notes, one row a segment, their warnings.
void addChecks(ReportDocument& document, const PipeSheetView& view) {
    // Without checks the report has no such section at all, not even a heading saying that there
    // are no warnings.
    if (!view.checks)
        return;
    const PipeChecks& checks = *view.checks;
    document.addHeading(QStringLiteral("重现期指引、内涝与改建校核"));
    for (const QString& line : checks.notes)
        document.addParagraph(line);
    const QStringList titles = pipeCheckTitles(checks);
    // With no check columns the table is left out, but the notes above and the warnings below are
    // still printed.
    if (!titles.isEmpty()) {
        ReportTable table;
        table.caption = QStringLiteral("校核结果");
        table.columns << ReportColumn{QStringLiteral("管段"), {}, ReportAlign::Left, -1};
        for (const QString& title : titles)
            table.columns << ReportColumn{title, {}, ReportAlign::Right, -1};
        // pipeCheckRow takes the segment's position in the sheet, while the id is found through
        // the input index stored in the segment. The two need not be equal, so i must not be used
        // on view.inputs directly.
        for (qsizetype i = 0; i < view.sheet.segments.size(); ++i)
            table.rows << QStringList{view.inputs[view.sheet.segments[i].input].id} +
                              pipeCheckRow(checks, int(i));
        document.addTable(table);
    }
    QList<ReportWarning> warnings;
    for (const QString& warning : checks.warnings)
        warnings << ReportWarning{{}, {}, warning};
    document.addWarnings(warnings, QStringLiteral("没有校核警告。"));
}

// The path the user picked: its segments, its profile table, and the window's drawing of it.
void addPickedPath(ReportDocument& document, const PipeSheetView& view, const QByteArray& png) {
    const PipeProfile profile = pipeProfileOf(view.sheet, view.inputs, view.profilePath);
    const QString ids = profile.ids().join(QStringLiteral(" → "));
    document.addHeading(QStringLiteral("所选路径纵断面"), 2);
    document.addParagraph(
        QStringLiteral("所选路径（沿历时最长的来水管上溯至起点，顺流至出口）：%1").arg(ids));
    document.addTable(pipeProfileTable(profile, QStringLiteral("所选路径纵断面")));
    // Explains the blank cells that pipeProfileTable leaves for missing elevations.
    if (!profile.complete())
        document.addParagraph(QStringLiteral("路径上有管段缺地面或管内底标高，纵断面表中留空。"));
    // The path's text and table do not depend on the drawing, so they are printed even when there
    // is no image.
    if (!png.isEmpty())
        document.addFigure({QStringLiteral("所选路径纵断面：%1").arg(ids), png, 360});
}

// Collects warnings in sheet order, each with its segment's id as the subject. A segment can add
// several lines, or none.
QList<ReportWarning> warningsOf(const PipeSheetView& view) {
    QList<ReportWarning> warnings;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        const QString subject = QStringLiteral("管段 %1").arg(view.inputs[result.input].id);
        for (const PipeWarning& warning : result.warnings)
            warnings << ReportWarning{subject,
                                      warning.clause.isEmpty()
                                          ? QString()
                                          : QStringLiteral("GB 50014-2021 第%1条").arg(warning.clause),
                                      warning.text};
        // This condition is a flag on the result, not an entry in its warnings, so it needs its
        // own line. warningsText in the result table uses the same sentence; keep the two alike.
        if (result.outsideCondition)
            warnings << ReportWarning{subject, {}, QStringLiteral("所选公式在此 P、t 不满足其适用条件")};
    }
    return warnings;
}
} // namespace

// Takes the largest count of typed decimals in the column, starting from elevationDecimals for
// elevations and 0 for other numbers. Inverts typed as "3.5" and "3.125" with a minimum of 2 give
// max(2, 1, 3) = 3, so no typed digit is rounded away.
int pipeInputDecimals(PipeInputColumn column, const QList<PipeSegmentInput>& inputs, int elevationDecimals) {
    if (isTextColumn(column))
        return -1;
    int decimals = isElevation(column) ? elevationDecimals : 0;
    for (const PipeSegmentInput& input : inputs)
        decimals = qMax(decimals, typedDecimals(textsOfSegment(input)[int(column)]));
    return decimals;
}

QList<QPair<QString, QStringList>> usedFormulasOf(const IntensitySource& source, const PipeWorksheet& sheet) {
    QList<QPair<QString, QStringList>> used;
    // A formula chosen by hand applies to the whole sheet, so there is nothing to list per
    // segment.
    if (!source.isAutomatic())
        return used;
    const FormulaList* formulas = source.selection().formulas.get();
    for (const PipeSegmentResult& result : sheet.segments) {
        // Skips segments without a title and titles already listed. The list therefore keeps the
        // order of first use, which fixes the printed numbers.
        if (result.formulaTitle.isEmpty() || std::any_of(used.cbegin(), used.cend(), [&](const auto& u) {
                return u.first == result.formulaTitle;
            }))
            continue;
        QStringList lines;
        if (formulas) {
            for (const auto& candidate : *formulas) {
                if (candidate->A_title != result.formulaTitle)
                    continue;
                // BuildFormulaTexts writes the display text into the object it is given, so it
                // gets a copy and the selection's own formula stays unchanged.
                TFormulaObject formula = *candidate;
                BuildFormulaTexts(formula);
                lines << QStringLiteral("公式：%1").arg(formula.A_显示公式);
                if (!formula.A_source.trimmed().isEmpty())
                    lines << QStringLiteral("来源：%1").arg(formula.A_source.trimmed());
                break;
            }
        }
        // The title is added even when no formula matched, with no lines, so that segments using
        // it still get a number.
        used << qMakePair(result.formulaTitle, lines);
    }
    return used;
}

// The header and the row cells are two separate lists of 13 entries in the same order; a column
// added to one must be added at the same place in the other.
ReportTable pipeProfileTable(const PipeProfile& profile, const QString& caption) {
    ReportTable table;
    table.caption = caption;
    // Elevations use the result tables' 3 decimals, not the elevationDecimals setting, which
    // applies to the input table.
    const int elevation = pipeResultDecimals(PipeResultColumn::InvertUp);
    const auto number = [](const QString& title, int decimals) {
        return ReportColumn{title, {}, ReportAlign::Right, decimals};
    };
    table.columns << ReportColumn{QStringLiteral("管段"), {}, ReportAlign::Left, -1}
                  << ReportColumn{QStringLiteral("上端井"), {}, ReportAlign::Center, -1}
                  << ReportColumn{QStringLiteral("下端井"), {}, ReportAlign::Center, -1}
                  << number(QStringLiteral("上端距起点(m)"), 2) << number(QStringLiteral("下端距起点(m)"), 2)
                  << number(pipeResultTitle(PipeResultColumn::Diameter), 0)
                  << number(pipeResultTitle(PipeResultColumn::Slope),
                            pipeResultDecimals(PipeResultColumn::Slope))
                  << number(pipeResultTitle(PipeResultColumn::GroundUp), elevation)
                  << number(pipeResultTitle(PipeResultColumn::GroundDown), elevation)
                  << number(QStringLiteral("上端管顶标高(m)"), elevation)
                  << number(QStringLiteral("下端管顶标高(m)"), elevation)
                  << number(pipeResultTitle(PipeResultColumn::InvertUp), elevation)
                  << number(pipeResultTitle(PipeResultColumn::InvertDown), elevation);
    // A missing elevation prints as an empty cell, so it cannot be mistaken for a level of zero.
    const auto text = [](const std::optional<double>& value, int decimals) {
        return value ? decimalsText(*value, decimals) : QString();
    };
    for (qsizetype i = 0; i < profile.spans.size(); ++i) {
        const PipeProfileSpan& span = profile.spans[i];
        // Span i runs from node i to node i + 1, so a path of 3 spans needs 4 nodes. value() gives
        // an empty name if the list is shorter.
        table.rows << QStringList{span.id,
                                  profile.nodes.value(i),
                                  profile.nodes.value(i + 1),
                                  decimalsText(span.startM, 2),
                                  decimalsText(span.endM, 2),
                                  decimalsText(span.diameterMm, 0),
                                  decimalsText(span.slope, pipeResultDecimals(PipeResultColumn::Slope)),
                                  text(span.groundUp, elevation),
                                  text(span.groundDown, elevation),
                                  text(span.crownUp(), elevation),
                                  text(span.crownDown(), elevation),
                                  text(span.invertUp, elevation),
                                  text(span.invertDown, elevation)};
    }
    return table;
}

ReportDocument pipeReportDocument(const PipeSheetView& view, const ReportTitleBlock& titleBlock,
                                  const QByteArray& profilePng, int elevationDecimals,
                                  const QByteArray& pathPng) {
    ReportDocument document = reportDocumentOf(QStringLiteral("雨水管渠水力计算书"), titleBlock,
                                               QStringLiteral("雨水管渠水力计算"));
    document.landscape = true;
    document.a3 = true; // the results are 16 columns wide, as the PDF prints them

    document.addHeading(QStringLiteral("计算依据"));
    // The heading mixes formula lines with plain ones; addBasisLine tells them apart by their
    // prefix.
    for (const QString& line : pipeViewHeading(view))
        addBasisLine(document, line);
    if (!view.usedFormulas.isEmpty()) {
        document.addHeading(QStringLiteral("各管段所用公式"), 2);
        for (qsizetype i = 0; i < view.usedFormulas.size(); ++i) {
            const auto& [title, lines] = view.usedFormulas[i];
            // Uses the same i + 1 numbering as the cells and notes of resultTable; both must keep
            // walking view.usedFormulas in order.
            document.addParagraph(QStringLiteral("[%1] %2").arg(i + 1).arg(title));
            for (const QString& line : lines)
                addBasisLine(document, line);
        }
    }
    document.addHeading(QStringLiteral("输入"));
    document.addTable(inputTable(view.inputs, elevationDecimals));
    document.addHeading(QStringLiteral("计算结果"));
    document.addTable(resultTable(view, QStringLiteral("水力计算结果"), hydraulicColumns(), true));
    document.addHeading(QStringLiteral("标高、覆土与埋深"), 2);
    document.addTable(resultTable(view, QStringLiteral("标高、覆土与埋深"), profileColumns(), false));
    if (!view.sheet.mainPath.isEmpty()) {
        QStringList ids;
        // mainPath holds positions in the sheet's segments, so reaching an id takes two steps:
        // position to segment, then the segment's input index to the input row.
        for (int position : view.sheet.mainPath)
            ids << view.inputs[view.sheet.segments[position].input].id;
        document.addParagraph(
            QStringLiteral("主干管（历时最长的路径）：%1").arg(ids.join(QStringLiteral(" → "))));
    }
    if (!profilePng.isEmpty()) {
        document.addHeading(QStringLiteral("纵断面"));
        document.addFigure({QStringLiteral("主干管纵断面"), profilePng, 360});
    }
    // The picked path is optional and independent of the main path's drawing: either can appear
    // without the other.
    if (!view.profilePath.isEmpty())
        addPickedPath(document, view, pathPng);
    document.addHeading(QStringLiteral("警告"));
    document.addWarnings(warningsOf(view), QStringLiteral("没有警告。"));
    addChecks(document, view);
    return document;
}
