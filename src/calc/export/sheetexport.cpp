/*
 * Writes an ExportSheet as CSV: title lines, a header line, then the rows, with CRLF line ends.
 * Each text passes through csvField, and cellText turns a cell into text with its column's
 * decimals.
 */
#include "calc/export/sheetexport.h"

#include "core/atomicfile.h"

#include <QLocale>

namespace {
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString cellText(const SheetCell& cell, int decimals) {
    if (const double* number = std::get_if<double>(&cell))
        return sheetNumberText(*number, decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    // An empty cell gives an empty field, which keeps later columns in place.
    return {};
}

} // namespace

QString sheetNumberText(double value, int decimals) {
    if (decimals < 0)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return QString::number(value, 'f', decimals);
}

QByteArray sheetCsv(const ExportSheet& sheet) {
    QString text;
    for (const QString& line : sheet.titleLines)
        text += csvField(line) + QStringLiteral("\r\n");
    QStringList headers;
    for (const QString& column : sheet.columns)
        headers << csvField(column);
    text += headers.join(u',') + QStringLiteral("\r\n");
    for (const QList<SheetCell>& cells : sheet.rows) {
        QStringList fields;
        for (int column = 0; column < cells.size(); ++column)
            fields << csvField(cellText(cells[column], sheetColumnDecimals(sheet, column)));
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark lets Excel recognise the encoding; without it Chinese text may
    // show garbled.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void writeSheetCsv(const QString& path, const ExportSheet& sheet) {
    writeFileAtomically(path, sheetCsv(sheet));
}
