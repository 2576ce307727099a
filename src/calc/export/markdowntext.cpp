/*
 * Renders a document of titled sections as Markdown text. markdownText joins what sectionText
 * gives for each section, and sectionText leaves tables to markdownTable.
 */
#include "calc/export/markdowntext.h"

namespace {
// Titles A and B give "|A|B|" and then "|---|---|". Titles have only their bars escaped, while row
// cells go through markdownCell.
QString markdownTable(const QStringList& titles, const QList<QStringList>& rows) {
    QString text =
        u'|' + QStringList(titles).replaceInStrings(u"|", u"\\|").join(u'|') + QStringLiteral("|\n|");
    text += QStringList(titles.size(), QStringLiteral("---")).join(u'|') + QStringLiteral("|\n");
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << markdownCell(cell);
        text += u'|' + cells.join(u'|') + QStringLiteral("|\n");
    }
    return text;
}

QString sectionText(const MarkdownSection& section) {
    QString text = QStringLiteral("## ") + section.heading + QStringLiteral("\n\n");
    // Columns take precedence: the section's items and its text for none are then ignored.
    if (!section.columns.isEmpty())
        return text + markdownTable(section.columns, section.rows);
    for (const QString& item : section.items)
        text += QStringLiteral("- ") + item + u'\n';
    if (section.items.isEmpty() && !section.none.isEmpty())
        text += section.none + u'\n';
    return text;
}
} // namespace

QString markdownCell(QString text) {
    // Blanks alone count as empty too; other text keeps its outer spaces. "a|b" becomes "a\|b".
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    return text.replace(u'|', QStringLiteral("\\|")).replace(u'\n', u' ');
}

QString markdownText(const MarkdownDocument& document) {
    QStringList sections;
    for (const MarkdownSection& section : document.sections)
        sections << sectionText(section);
    return QStringLiteral("# ") + document.title + QStringLiteral("\n\n") + sections.join(u'\n');
}
