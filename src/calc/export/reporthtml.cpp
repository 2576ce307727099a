/*
 * Turns a ReportDocument into one HTML string: title, title block table, then each block in order.
 * Texts from the document pass through escaped, so they cannot be read as markup. Tables and
 * figures are numbered here by two separate counters as they appear, and the figure numbers also
 * name the images that the PDF writer supplies.
 */
#include "calc/export/reporthtml.h"

namespace {
QString escaped(const QString& text) {
    // Escaping comes first; the other way round the inserted <br/> would itself be escaped. "a<b"
    // and a line break become "a&lt;b<br/>".
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>"));
}

// The caption is put in after the number, so a "%1" typed in it stays as text.
QString tableHtml(const ReportTable& table, int number) {
    QString html =
        QStringLiteral("<p align=\"center\"><b>表 %1 %2</b></p>").arg(number).arg(escaped(table.caption));
    html +=
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>");
    for (const ReportColumn& column : table.columns)
        html += QStringLiteral("<th bgcolor=\"#e7e6e6\">%1</th>").arg(escaped(column.header()));
    html += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList& row : table.rows) {
        html += QStringLiteral("<tr>");
        // Runs over the columns, not the row's own cells: with 5 columns a row of 3 gets 2 blank
        // cells, since value() returns an empty string past the end, and surplus cells are
        // dropped.
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(alignmentName(table.columns[c].align), escaped(row.value(c)));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table>");
    for (const QString& note : table.notes)
        html += QStringLiteral("<p>%1</p>").arg(escaped(note));
    return html;
}
} // namespace

QString reportHtml(const ReportDocument& document) {
    QString html = QStringLiteral("<html><body><h1 align=\"center\">%1</h1>").arg(escaped(document.title));
    html += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"60%\" align=\"center\">");
    for (const auto& [label, value] : document.titleBlock.fields())
        html += QStringLiteral("<tr><td width=\"25%\" align=\"center\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(escaped(label), escaped(value));
    html += QStringLiteral("</table>");
    int tables = 0;
    int figures = 0;
    for (const ReportBlock& block : document.blocks) {
        switch (block.kind) {
        case ReportBlock::Kind::Heading:
            // The report title holds h1, so level 1 becomes h2 and every other level h3.
            html += QStringLiteral("<h%1>%2</h%1>").arg(block.level == 1 ? 2 : 3).arg(escaped(block.text));
            break;
        case ReportBlock::Kind::Paragraph:
            html += QStringLiteral("<p>%1</p>").arg(escaped(block.text));
            break;
        case ReportBlock::Kind::Formula:
            html += QStringLiteral("<p style=\"margin-left:20px\">%1</p>").arg(escaped(block.text));
            break;
        case ReportBlock::Kind::Table:
            html += tableHtml(block.table, ++tables);
            break;
        case ReportBlock::Kind::Warnings:
            if (block.warnings.isEmpty())
                html += QStringLiteral("<p>%1</p>").arg(escaped(block.noWarnings));
            // Subject and clause are optional, and their punctuation goes with them: a warning
            // without either prints its text alone.
            for (const ReportWarning& warning : block.warnings) {
                html += QStringLiteral("<p style=\"margin-left:20px\">");
                if (!warning.subject.isEmpty())
                    html += escaped(warning.subject) + QStringLiteral("：");
                if (!warning.clause.isEmpty())
                    html += QStringLiteral("<b>%1</b> ").arg(escaped(warning.clause));
                html += escaped(warning.text) + QStringLiteral("</p>");
            }
            break;
        case ReportBlock::Kind::Figure:
            // Must count as writeReportPdf does, one step per figure block in document order,
            // because figure2.png is found only under the name registered there.
            ++figures;
            html += QStringLiteral("<p align=\"center\"><img src=\"figure%1.png\"/></p>"
                                   "<p align=\"center\"><b>图 %1 %2</b></p>")
                        .arg(figures)
                        .arg(escaped(block.figure.caption));
            break;
        }
    }
    return html + QStringLiteral("</body></html>");
}
