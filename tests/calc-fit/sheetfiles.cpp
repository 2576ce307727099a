/*
 * Writes small spreadsheets for tests from rows of typed cells. Tab-separated text can be turned
 * into such rows, which then go either through libxlsxwriter or into hand-built OpenDocument XML
 * that libzip packs. Formulas are not evaluated: the result given with the cell is stored beside
 * the formula. The writers report failure by returning false.
 */
#include "sheetfiles.h"

#include <QStringList>
#include <xlsxwriter.h>
#include <zip.h>

SheetCell numberCell(double value) {
    return {SheetCell::Number, value, {}, {}};
}

SheetCell textCell(const QString& text) {
    return {SheetCell::Text, 0, text, {}};
}

// The stored value is what a reader sees that does not recalculate; nothing checks it against the
// formula.
SheetCell formulaCell(const QString& formula, double stored) {
    return {SheetCell::Formula, stored, formula, {}};
}

// "a\t\t2.5" gives a text, an empty cell and a number. A line break at the end of the text adds
// one more row holding a single empty cell, so callers trim it when that row is unwanted.
SheetRows sheetOf(const QString& tabText) {
    SheetRows rows;
    for (const QString& line : tabText.split(u'\n')) {
        QList<SheetCell> cells;
        for (const QString& field : line.split(u'\t')) {
            bool isNumber = false;
            const double value = field.toDouble(&isNumber);
            // Emptiness is tested first, since an empty field also fails to convert and would
            // otherwise become a text cell.
            cells << (field.isEmpty() ? SheetCell{} : isNumber ? numberCell(value) : textCell(field));
        }
        rows << cells;
    }
    return rows;
}

// libxlsxwriter collects the cells and creates the file in workbook_close, so a path that cannot
// be written shows up only in the final result.
bool writeXlsx(const QString& path, const SheetRows& rows) {
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const SheetCell& cell = rows[r][c];
            // Held in a variable so that the pointer passed to the library stays valid during the
            // call.
            const QByteArray text = cell.text.toUtf8();
            switch (cell.kind) {
            // Nothing is written, so the position stays blank while the column index still
            // advances.
            case SheetCell::Empty:
                break;
            case SheetCell::Number:
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, nullptr);
                break;
            case SheetCell::Text:
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
                break;
            // A boolean travels in the number field: zero is false, everything else true.
            case SheetCell::Boolean:
                worksheet_write_boolean(sheet, lxw_row_t(r), lxw_col_t(c), cell.number != 0, nullptr);
                break;
            // The plain formula call would store 0 as the result; this variant stores the cell's
            // own number.
            case SheetCell::Formula:
                worksheet_write_formula_num(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr,
                                            cell.number);
                break;
            case SheetCell::TextFormula:
                worksheet_write_formula_str(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr,
                                            cell.result.toUtf8().constData());
                break;
            }
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

namespace {
// Covers &, <, > and the double quote, so the result fits both element text and the quoted
// attributes below.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString odsCell(const SheetCell& cell) {
    // Seventeen significant digits bring a double back unchanged when the file is read.
    const QString value = QString::number(cell.number, 'g', 17);
    switch (cell.kind) {
    case SheetCell::Empty:
        // Falls to the bare element at the end. It has to be written, because cells have no
        // address here and leaving one out would shift the rest of the row to the left.
        break;
    case SheetCell::Number:
        return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1"
                              "</text:p></table:table-cell>")
            .arg(value);
    case SheetCell::Text:
        return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p>"
                              "</table:table-cell>")
            .arg(escaped(cell.text));
    case SheetCell::Boolean:
        return QStringLiteral("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"%1\">"
                              "<text:p>%2</text:p></table:table-cell>")
            .arg(cell.number != 0 ? "true" : "false", cell.number != 0 ? "TRUE" : "FALSE");
    // "=A1*2" becomes "of:=A1*2". Both values go into one arg call, so a "%2" inside the formula
    // itself is not taken for a placeholder.
    case SheetCell::Formula:
        return QStringLiteral("<table:table-cell table:formula=\"of:%1\" office:value-type=\"float\" "
                              "office:value=\"%2\"><text:p>%2</text:p></table:table-cell>")
            .arg(escaped(cell.text), value);
    case SheetCell::TextFormula:
        return QStringLiteral("<table:table-cell table:formula=\"of:%1\" office:value-type=\"string\" "
                              "office:string-value=\"%2\"><text:p>%2</text:p></table:table-cell>")
            .arg(escaped(cell.text), escaped(cell.result));
    }
    return QStringLiteral("<table:table-cell/>");
}

QByteArray odsContent(const SheetRows& rows) {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">");
    for (const QList<SheetCell>& row : rows) {
        xml += QStringLiteral("<table:table-row>");
        for (const SheetCell& cell : row)
            xml += odsCell(cell);
        xml += QStringLiteral("</table:table-row>");
    }
    xml += QStringLiteral("</table:table></office:spreadsheet></office:body></office:document-content>\n");
    return xml.toUtf8();
}

// Names the parts of the package; a further part added in writeOds needs an entry here too.
const QByteArray odsManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n";

bool addEntry(zip_t* archive, const char* name, const QByteArray& bytes, bool stored) {
    // The last argument 0 leaves the bytes with the caller: libzip reads them at zip_close, so
    // they must live until then. The list held by writeZip's caller does.
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        // The source is still owned here after a failed add; libzip accepts a null one, which is
        // the case when creating it failed.
        zip_source_free(source);
        return false;
    }
    // Entries that are not to be stored keep libzip's default compression.
    return !stored || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
}
} // namespace

bool writeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : entries) {
        // "mimetype" is stored uncompressed, as OpenDocument requires of it.
        if (!addEntry(archive, name.constData(), bytes, name == "mimetype")) {
            // Drops the handle without writing the entries added so far.
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// An OpenDocument spreadsheet: "mimetype" first, then the manifest and the content.
bool writeOds(const QString& path, const SheetRows& rows) {
    // With "mimetype" first and uncompressed, the file type can be read at a fixed place near the
    // start of the archive, so this order must stay.
    return writeZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                           {"META-INF/manifest.xml", odsManifest},
                           {"content.xml", odsContent(rows)}});
}

// Only a lower-case ".ods" selects OpenDocument; every other suffix gets the .xlsx format.
bool writeSheet(const QString& path, const SheetRows& rows) {
    return path.endsWith(QStringLiteral(".ods")) ? writeOds(path, rows) : writeXlsx(path, rows);
}
