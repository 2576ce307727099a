#include "calc/export/csvwriter.h"

#include "core/atomicfile.h"

namespace {
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

QString cellText(const SheetCell& cell, int decimals) {
    if (const double* number = std::get_if<double>(&cell))
        return sheetNumberText(*number, decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

QList<QStringList> sheetLines(const ExportSheet& sheet) {
    QList<QStringList> lines;
    for (const QString& line : sheet.titleLines)
        lines << QStringList{line};
    lines << sheet.columns;
    for (const QList<SheetCell>& cells : sheet.rows) {
        QStringList fields;
        for (int column = 0; column < cells.size(); ++column)
            fields << cellText(cells[column], sheetColumnDecimals(sheet, column));
        lines << fields;
    }
    return lines;
}
} // namespace

QString csvLine(const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells) {
        if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
            quoted << u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            quoted << cell;
    }
    return quoted.join(u',');
}

QString csvText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows)
        text += csvLine(row) + QStringLiteral("\r\n");
    return text;
}

QByteArray csvBytes(const QString& text) {
    return Bom + text.toUtf8();
}

QByteArray sheetCsv(const ExportSheet& sheet) {
    return csvBytes(csvText(sheetLines(sheet)));
}

QByteArray sheetsCsv(const QList<ExportSheet>& sheets) {
    QString text;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += csvText(sheetLines(sheets[i]));
    }
    return csvBytes(text);
}

void writeSheetCsv(const QString& path, const ExportSheet& sheet) {
    writeFileAtomically(path, sheetCsv(sheet));
}
