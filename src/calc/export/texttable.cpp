/*
 * Lays out rows of text as aligned columns, in two passes over the same rows: the first finds the
 * column widths, the second writes. The row function must therefore give the same cells both
 * times. textTableText runs the same writer into a memory buffer and adds the closing lines.
 */
#include "calc/export/texttable.h"

#include <QBuffer>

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

void writeTextTable(DeviceOutput& out, const TextTableRows& table, const OutputProgress& progress) {
    QList<int> widths;
    for (qsizetype r = 0; r < table.count; ++r) {
        const QStringList row = table.row(r);
        // The first row fixes the number of columns; cells beyond it in later rows are written
        // without padding.
        if (r == 0)
            widths.resize(row.size(), 0);
        for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    out.write(QStringView(table.heading.join(u'\n')));
    out.write(QByteArrayView("\n\n"));
    for (qsizetype r = 0; r < table.count; ++r) {
        const QStringList row = table.row(r);
        QStringList cells;
        // Titles stay left-aligned even above right-aligned numbers, hence the test for r > 0.
        for (qsizetype c = 0; c < row.size(); ++c)
            cells << padded(row[c], widths.value(c), r > 0 && c >= table.leftColumns);
        out.write(QStringView(cells.join(QStringLiteral("  "))));
        out.write('\n');
        if (progress)
            progress(r + 1, table.count);
    }
    out.write('\n');
}

QString textTableText(const TextTable& table) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DeviceOutput out(buffer);
    writeTextTable(out, {table.heading, table.rows.size(), [&](qsizetype r) { return table.rows[r]; },
                         table.leftColumns});
    out.write(QStringView(table.closing.join(u'\n')));
    out.write('\n');
    out.flush();
    return QString::fromUtf8(buffer.data());
}
