/*
 * Assembles the printed report of an intensity table or comparison: the basis of each formula, the
 * results, an optional chart and the warnings. comparisonLayouts supplies the result tables, those
 * of the selections first and the difference tables after them, and layoutTable turns each into
 * its printed form. Notes are collected while the tables are added and printed together at the
 * end.
 */
#include "calc/tables/tabledocument.h"

#include "calc/export/sheetreport.h"
#include "calc/formulabasis.h"
#include "calc/numbertext.h"
#include "calc/tables/tablelayout.h"
#include "calc/tables/tablelists.h"

namespace {
// The formulas an automatic city's cells used, in table order.
QStringList usedTitles(const IntensityTable& table) {
    QStringList titles;
    for (const TableCell& cell : table.cells) {
        // Cells without a value are passed over, and a title is listed once, where it first
        // occurs: A, B, A gives A, B.
        if (cell.q && !cell.formulaTitle.isEmpty() && !titles.contains(cell.formulaTitle))
            titles << cell.formulaTitle;
    }
    return titles;
}

// "暴雨强度q (L/(s·ha))" -> "L/(s·ha)".
QString unitSymbol(TableUnit unit) {
    const QString title = unitTitle(unit);
    const qsizetype open = title.indexOf(QStringLiteral(" ("));
    // The 3 stands for the space, the opening and the closing bracket. In the example the title
    // has 16 characters and the space is at 5, so 8 characters are taken from position 7, inner
    // brackets included. A title without " (" has no symbol.
    return open < 0 ? QString() : title.mid(open + 2, title.size() - open - 3);
}

// The layout as printed: the text output's marks, "—" for an empty cell and "*" after a warned one.
ReportTable layoutTable(const TableLayout& layout, const QString& unit) {
    ExportSheet sheet{layout.name, layout.titleLines, layout.columns, layout.decimals, layout.rows};
    // Only the first title line goes with the table; the caller prints the others as paragraphs.
    ReportTable table = sheetReportTable(sheet, layout.titleLines.value(0));
    table.columns[0].title = QStringLiteral("历时t");
    table.columns[0].unit = QStringLiteral("min");
    table.columns[0].align = ReportAlign::Right;
    for (qsizetype c = 1; c < table.columns.size(); ++c) {
        table.columns[c].unit = unit;
        table.columns[c].align = ReportAlign::Right;
    }
    bool anyMarked = false;
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        QStringList& cells = table.rows[row];
        for (qsizetype c = 1; c < cells.size(); ++c) {
            if (cells[c].isEmpty()) {
                // Empty cells are handled first, so a dash never carries a star.
                cells[c] = QStringLiteral("—");
            } else if (layout.marked.value(row).value(c - 1)) {
                // `marked` has no entry for the duration column, so printed column 3 reads entry
                // 2. value() yields false where a layout has no marks for the row or column.
                cells[c] += u'*';
                anyMarked = true;
            }
        }
    }
    if (anyMarked)
        table.notes << QStringLiteral("* 该格已算出，但超出公式的适用条件或所述范围，见“警告”。");
    return table;
}
} // namespace

ReportDocument tableReportDocument(const TableComparison& comparison,
                                   const std::vector<IntensitySource>& sources, TableUnit unit,
                                   const ReportTitleBlock& titleBlock, const QByteArray& chartPng) {
    ReportDocument document =
        reportDocumentOf(QStringLiteral("暴雨强度表计算书"), titleBlock, QStringLiteral("暴雨强度表"));
    const qsizetype periods = comparison.tables.isEmpty() ? 0 : comparison.tables.front().periods.size();
    document.landscape = periods > 6; // more return periods than a portrait page holds

    document.addHeading(QStringLiteral("计算依据"));
    for (qsizetype i = 0; i < comparison.tables.size(); ++i) {
        const IntensityTable& table = comparison.tables[i];
        if (comparison.tables.size() > 1)
            document.addHeading(QStringLiteral("公式 %1").arg(i + 1), 2);
        // Tables and sources are matched by label and not by index, because repeated selections
        // have no table of their own: sources A, A, B give tables A, B, and the second table
        // belongs to the third source.
        const auto source = std::find_if(sources.cbegin(), sources.cend(), [&](const IntensitySource& s) {
            return s.selection().label == table.label;
        });
        // For an automatic city the titles its cells used are passed along; a formula chosen by
        // hand needs no such list.
        if (source != sources.cend())
            addFormulaBasis(document, *source, source->isAutomatic() ? usedTitles(table) : QStringList());
        else
            document.addParagraph(QStringLiteral("所选公式：%1").arg(table.label));
    }
    if (!comparison.tables.isEmpty()) {
        // The first table can speak for all, as a comparison is built over one set of periods and
        // durations.
        const IntensityTable& first = comparison.tables.front();
        document.addParagraph(QStringLiteral("重现期P（年）：%1").arg(listText(first.periods)));
        document.addParagraph(QStringLiteral("降雨历时t（min）：%1").arg(listText(first.durations)));
    }
    document.addParagraph(
        QStringLiteral("单位：%1；每格为该P、t下与主窗口同一计算所得的值。").arg(unitTitle(unit)));

    document.addHeading(QStringLiteral("计算结果"));
    const QList<TableLayout> layouts = comparisonLayouts(comparison, unit);
    QList<ReportWarning> warnings;
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const TableLayout& layout = layouts[i];
        // With 3 selections, layouts 0 to 2 are their tables and those from 3 on are differences.
        // The heading is added only at index 3, once for all of them.
        const bool difference = i >= comparison.tables.size();
        if (difference && i == comparison.tables.size())
            document.addHeading(QStringLiteral("相对差"), 2);
        for (const QString& line : layout.titleLines.mid(1)) {
            if (!line.startsWith(QStringLiteral("单位：")))
                document.addParagraph(line);
        }
        document.addTable(layoutTable(layout, difference ? QStringLiteral("%") : unitSymbol(unit)));
        // Difference layouts lie past the end of `tables`; value() then gives an empty table, so
        // their notes carry no label.
        for (const QString& note : layout.notes)
            warnings << ReportWarning{comparison.tables.value(i).label, {}, note};
    }
    if (!chartPng.isEmpty()) {
        document.addHeading(QStringLiteral("IDF 曲线"));
        document.addFigure({QStringLiteral("暴雨强度—历时曲线"), chartPng, 160});
    }
    // This heading is written even when nothing was collected, as the star note below a table
    // sends the reader here.
    document.addHeading(QStringLiteral("警告"));
    document.addWarnings(warnings, QStringLiteral("没有警告：各格均在公式的适用条件与所述范围之内。"));
    return document;
}
