#include "calc/export/texttable.h"

#include <algorithm>

namespace {
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

QString padded(const QString& text, int width, bool right) {
    const QString space(std::max(0, width - displayWidth(text)), u' ');
    return right ? space + text : text + space;
}
} // namespace

QString textTableText(const TextTable& table) {
    const QList<QStringList>& rows = table.rows;
    QList<int> widths(rows.isEmpty() ? 0 : rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    QString text = table.heading.join(u'\n') + QStringLiteral("\n\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            cells << padded(rows[r][c], widths.value(c), r > 0 && c >= table.leftColumns);
        text += cells.join(QStringLiteral("  ")) + u'\n';
    }
    text += u'\n' + table.closing.join(u'\n') + u'\n';
    return text;
}
