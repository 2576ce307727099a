#include "cli/clitable.h"

#include "calc/export/jsondocument.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// What text and CSV show in a cell: the number with the column's decimals, nothing when empty.
QString cellText(const LayoutCell& cell, int decimals) {
    if (const double* number = std::get_if<double>(&cell))
        return sheetNumberText(*number, decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

QStringList rowTexts(const TableLayout& layout, qsizetype row) {
    QStringList texts;
    for (qsizetype column = 0; column < layout.rows[row].size(); ++column)
        texts << cellText(layout.rows[row][column], layout.decimals.value(column, -1));
    return texts;
}

// Columns on a terminal: a Chinese character takes two cells.
qsizetype displayWidth(const QString& text) {
    qsizetype width = 0;
    for (const QChar ch : text)
        width += ch.unicode() >= 0x2E80 ? 2 : 1; // CJK and full-width forms
    return width;
}

QString padLeft(const QString& text, qsizetype width) {
    return QString(qMax<qsizetype>(0, width - displayWidth(text)), u' ') + text;
}

QString layoutText(const TableLayout& layout) {
    // Empty cells show "—", cells the run warns about (outside the formula's condition or range) a trailing
    // "*".
    QList<QStringList> lines{layout.columns};
    for (qsizetype row = 0; row < layout.rows.size(); ++row) {
        QStringList texts = rowTexts(layout, row);
        for (qsizetype column = 1; column < texts.size(); ++column) {
            if (texts[column].isEmpty())
                texts[column] = QStringLiteral("—");
            else if (layout.marked[row][column - 1])
                texts[column] += u'*';
        }
        lines << texts;
    }
    QList<qsizetype> widths(layout.columns.size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[column] = qMax(widths[column], displayWidth(line[column]));
    }
    QString text = layout.titleLines.join(u'\n') + u'\n';
    for (const QStringList& line : lines) {
        QStringList padded;
        for (qsizetype column = 0; column < line.size(); ++column)
            padded << padLeft(line[column], widths[column]);
        text += padded.join(QStringLiteral("  ")) + u'\n';
    }
    for (const QString& note : layout.notes)
        text += QStringLiteral("注：") + note + u'\n';
    return text;
}

QJsonArray numbers(const QList<double>& values) {
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QJsonObject tableObject(const IntensityTable& table, TableUnit unit) {
    QJsonArray values;
    QJsonArray empty;
    QJsonArray outside;
    QJsonArray warned;
    for (qsizetype row = 0; row < table.durations.size(); ++row) {
        QJsonArray line;
        for (qsizetype column = 0; column < table.periods.size(); ++column) {
            const std::optional<double> value = table.value(row, column, unit);
            line.append(value ? QJsonValue(*value) : QJsonValue());
            const TableCell& cell = table.cell(row, column);
            const QJsonObject where{{"P", table.periods[column]}, {"t", table.durations[row]}};
            if (!cell.q) {
                QJsonObject note = where;
                note.insert("reason", cell.reason);
                empty.append(note);
            } else {
                if (cell.outsideCondition)
                    outside.append(where);
                for (const QString& warning : cell.rangeWarnings) {
                    QJsonObject note = where;
                    note.insert("warning", warning);
                    warned.append(note);
                }
            }
        }
        values.append(line);
    }
    return {{"label", table.label},  {"source", table.source}, {"condition", table.condition},
            {"values", values},      {"empty", empty},         {"outsideCondition", outside},
            {"rangeWarning", warned}};
}
} // namespace

QString tableText(const QList<TableLayout>& layouts) {
    QStringList texts;
    for (const TableLayout& layout : layouts)
        texts << layoutText(layout);
    return texts.join(u'\n');
}

QString tableCsv(const QList<TableLayout>& layouts) {
    // Without the BOM: a spreadsheet wants it in a file, a script reading stdout does not.
    const QByteArray bytes = layoutsCsv(layouts);
    QString csv = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    return csv.remove(u'\r');
}

QString tableJson(const TableComparison& comparison, TableUnit unit) {
    QJsonArray tables;
    for (const IntensityTable& table : comparison.tables)
        tables.append(tableObject(table, unit));
    QJsonArray differences;
    const IntensityTable& first = comparison.tables.front();
    for (qsizetype index = 1; index < comparison.tables.size(); ++index) {
        QJsonArray values;
        for (qsizetype row = 0; row < first.durations.size(); ++row) {
            QJsonArray line;
            for (qsizetype column = 0; column < first.periods.size(); ++column) {
                const std::optional<double> difference = comparison.relativeDifference(index, row, column);
                line.append(difference ? QJsonValue(*difference) : QJsonValue());
            }
            values.append(line);
        }
        differences.append(QJsonObject{{"label", comparison.tables[index].label}, {"percent", values}});
    }
    const QJsonObject root{{"unit", unitKey(unit)},
                           {"unitTitle", unitTitle(unit)},
                           {"conversion", first.conversion.key()},
                           {"periods", numbers(first.periods)},
                           {"durations", numbers(first.durations)},
                           {"tables", tables},
                           {"relativeDifferences", differences}};
    return QString::fromUtf8(jsonDocumentBytes(root));
}
