#pragma once

#include <QList>
#include <QStringList>

// One "## " section of a Markdown document: a table when it has columns, else a list of items, else the
// text for none.
struct MarkdownSection {
    QString heading;
    QStringList items; // Markdown already: the caller escapes what it takes from the user (markdownCell)
    QStringList columns;
    QList<QStringList> rows; // plain texts, escaped here
    QString none;            // e.g. "没有警告。"
};

struct MarkdownDocument {
    QString title;
    QList<MarkdownSection> sections;
};

// "# title", then the sections with a blank line between them; Qt's Markdown reader typesets it.
QString markdownText(const MarkdownDocument& document);

// A text as one table cell or list item: "|" escaped, line ends as spaces, an empty text as a dash (an empty
// cell would let Qt's Markdown reader shift the row left).
QString markdownCell(QString text);
