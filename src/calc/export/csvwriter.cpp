/*
 * Writes sheets as CSV, either into memory or straight to a file. The quoting is done in csvLine
 * for all of them: sheets go through sheetRowsOf and writeSheetRows, which put one line at a time
 * into a DeviceOutput, while csvText joins ready cells into one string. The byte-order mark is
 * added by the outermost functions alone, so that a text made of several sheets has it once.
 */
#include "calc/export/csvwriter.h"

#include "core/atomicfile.h"

#include <QBuffer>

namespace {
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

QString cellText(const SheetCell& cell, int decimals) {
    // A cell holding neither a number nor a text becomes an empty field.
    if (const double* number = std::get_if<double>(&cell))
        return sheetNumberText(*number, decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

template <typename Write> QByteArray written(Write write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DeviceOutput out(buffer);
    write(out);
    out.flush();
    return buffer.data();
}
} // namespace

QString csvLine(const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells) {
        // The cell a"b becomes "a""b"; a cell with none of these characters is written bare.
        if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
            quoted << u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            quoted << cell;
    }
    return quoted.join(u',');
}

void writeCsvLine(DeviceOutput& out, const QStringList& cells, CsvLineEnd end) {
    QString line = csvLine(cells);
    if (end == CsvLineEnd::Lf) {
        // Only the pair is replaced: a lone CR inside a cell stays.
        line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        line += u'\n';
    } else {
        line += QStringLiteral("\r\n");
    }
    out.write(QStringView(line));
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

SheetRows sheetRowsOf(const ExportSheet& sheet) {
    return {sheet.titleLines, sheet.columns, sheet.decimals, sheet.rows.size(),
            [&sheet](qsizetype r) { return sheet.rows[r]; }};
}

void writeSheetRows(DeviceOutput& out, const SheetRows& sheet, CsvLineEnd end,
                    const OutputProgress& progress) {
    for (const QString& line : sheet.titleLines)
        writeCsvLine(out, QStringList{line}, end);
    writeCsvLine(out, sheet.columns, end);
    for (qsizetype r = 0; r < sheet.count; ++r) {
        const QList<SheetCell> cells = sheet.row(r);
        QStringList fields;
        for (int column = 0; column < cells.size(); ++column)
            fields << cellText(cells[column], column < sheet.decimals.size() ? sheet.decimals[column] : -1);
        writeCsvLine(out, fields, end);
        // Called with 1-based counts, so the last row reports (count, count); a sheet without rows
        // reports nothing.
        if (progress)
            progress(r + 1, sheet.count);
    }
}

QByteArray sheetCsv(const ExportSheet& sheet) {
    return Bom +
           written([&](DeviceOutput& out) { writeSheetRows(out, sheetRowsOf(sheet), CsvLineEnd::CrLf); });
}

QByteArray sheetsCsv(const QList<ExportSheet>& sheets) {
    return Bom + written([&](DeviceOutput& out) {
               for (qsizetype i = 0; i < sheets.size(); ++i) {
                   // The sheet before has ended its own last line, so this pair alone makes the
                   // blank line.
                   if (i > 0)
                       out.write(QByteArrayView("\r\n"));
                   writeSheetRows(out, sheetRowsOf(sheets[i]), CsvLineEnd::CrLf);
               }
           });
}

void writeSheetCsv(const QString& path, const ExportSheet& sheet) {
    // The rows reach the device as they are made instead of being gathered first as in sheetCsv;
    // the bytes are the same.
    writeFileStreamed(path, [&sheet](QIODevice& file) {
        DeviceOutput out(file);
        out.write(QByteArrayView(Bom));
        writeSheetRows(out, sheetRowsOf(sheet), CsvLineEnd::CrLf);
        out.flush();
    });
}
