// The spreadsheet reader from any sheet XML: the fuzzer's bytes become the first sheet of a well-formed .xlsx
// (xl/worksheets/sheet1.xml) or .ods (content.xml), so that liborcus's parsers are reached rather than the
// archive check. Any outcome but a crash, a hang or a sanitizer report is fine; every cell handed out must
// lie inside the sheet's limits.
#include "calc/fit/spreadsheet/spreadsheetmodule.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <xlsxwriter.h>
#include <zip.h>

namespace {
using Entries = QList<QPair<QByteArray, QByteArray>>;

// Every part of a small .xlsx written by libxlsxwriter, the sheet's part to be replaced.
Entries xlsxTemplate() {
    QTemporaryDir folder;
    const QByteArray path = folder.filePath(QStringLiteral("t.xlsx")).toUtf8();
    lxw_workbook* workbook = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "P", nullptr);
    worksheet_write_number(sheet, 0, 1, 5, nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR)
        std::abort();
    Entries entries;
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &error);
    if (!archive)
        std::abort();
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file || zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
            std::abort();
        zip_fclose(file);
        entries.append({QByteArray(stat.name), bytes});
    }
    zip_discard(archive);
    return entries;
}

const Entries odsTemplate = {
    {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
    {"META-INF/manifest.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
     "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
     "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/><manifest:file-entry "
     "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>\n"},
    {"content.xml", {}}};

// The archive in memory, `replaced` standing in for the part of that name.
QByteArray zipped(const Entries& entries, const QByteArray& name, const QByteArray& replaced) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive)
        std::abort();
    for (const auto& [entryName, bytes] : entries) {
        const QByteArray& content = entryName == name ? replaced : bytes;
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (!source || zip_file_add(archive, entryName.constData(), source, ZIP_FL_OVERWRITE) < 0)
            std::abort();
    }
    if (zip_close(archive) != 0)
        std::abort();
    QByteArray result;
    if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t read = 0;
        while ((read = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            result.append(chunk, qsizetype(read));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return result;
}

void checkCell(void*, int row, int column, int, double, const char* text, std::size_t size) {
    FUZZ_CHECK(row >= 0 && column >= 0, QStringLiteral("a cell before A1: %1, %2").arg(row).arg(column));
    FUZZ_CHECK(size == 0 || text != nullptr, QStringLiteral("a text cell without its text"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Entries xlsx = xlsxTemplate();
    if (size == 0)
        return 0;
    const bool ods = data[0] & 1;
    const QByteArray part(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray file =
        ods ? zipped(odsTemplate, "content.xml", part) : zipped(xlsx, "xl/worksheets/sheet1.xml", part);
    char reason[512];
    pluvane_spreadsheet_read_v1(file.constData(), std::size_t(file.size()), nullptr, checkCell, reason,
                                sizeof reason);
    return 0;
}
