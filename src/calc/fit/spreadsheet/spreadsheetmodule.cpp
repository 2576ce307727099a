/*
 * Reads the first sheet of a spreadsheet held in memory and hands its cells to a callback through
 * a C interface. The entry point checks the archive, detects the format, lets liborcus fill a
 * document from the bytes (rewritten first where an .xlsx needs it), then walks that document from
 * A1 to the last used cell. Outcomes travel as return codes and reasons as text in the caller's
 * buffer; the document lives only for the one call.
 */
#include "calc/fit/spreadsheet/spreadsheetmodule.h"
#include "calc/fit/spreadsheet/readablepackage.h"

#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>
#include <ixion/types.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace {
namespace ss = orcus::spreadsheet;

// An official P × t table has some hundred cells; a used range beyond this is a stray cell far away, and
// walking it would hang the reader.
constexpr long long largestRange = 1000000;

// Cuts the text to `reasonSize` - 1 bytes, so the terminator always fits. A null or zero-sized
// buffer means the caller wants no reason, and nothing is written.
void writeReason(std::string_view text, char* reason, std::size_t reasonSize) {
    if (reason == nullptr || reasonSize == 0)
        return;
    const std::size_t size = std::min(text.size(), reasonSize - 1);
    std::memcpy(reason, text.data(), size);
    reason[size] = '\0';
}

// liborcus checks no checksums and skips a sheet whose part does not parse, so a damaged file could read as
// an empty or partial table: every part of the archive is inflated and its CRC checked first.
bool archiveIsWhole(const char* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves `data` owned by the caller: libzip reads it in place and does not free it.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // A failed open does not take over the source, so it is freed here; after a successful
        // open the archive owns it.
        zip_source_free(source);
        return false;
    }
    bool whole = true;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; whole && i < entries; ++i) {
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        char buffer[16384];
        zip_int64_t read = 0;
        // The bytes themselves are not needed. Reading to the end makes libzip compare the CRC,
        // and a mismatch or a broken stream comes back as a negative count, so only a final 0
        // means a whole entry.
        while (file && (read = zip_fread(file, buffer, sizeof buffer)) > 0) {
        }
        whole = file && read == 0;
        if (file)
            zip_fclose(file);
    }
    // Closes the archive without writing anything and releases the source with it.
    zip_discard(archive);
    return whole;
}

bool isZip(const char* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
}

// Every format but xlsx goes to the ods filter, so the caller must have ruled out the others
// first.
void readInto(ss::import_factory& factory, orcus::format_t format, std::string_view bytes) {
    if (format == orcus::format_t::xlsx) {
        orcus::orcus_xlsx filter(&factory);
        filter.read_stream(bytes);
    } else {
        orcus::orcus_ods filter(&factory);
        filter.read_stream(bytes);
    }
}

// Booleans go out as the texts "TRUE" and "FALSE", since the interface has no kind for them. Text
// is passed as a pointer and a length and may belong to the document, so a sink that keeps it must
// copy it before the read returns.
void sendCell(const ixion::cell_access& cell, int row, int column, void* context, PluvaneCellSink sink) {
    switch (cell.get_value_type()) {
    case ixion::cell_value_t::numeric:
        sink(context, row, column, PluvaneCellNumber, cell.get_numeric_value(), nullptr, 0);
        break;
    case ixion::cell_value_t::string: {
        const std::string_view text = cell.get_string_value();
        sink(context, row, column, PluvaneCellText, 0, text.data(), text.size());
        break;
    }
    case ixion::cell_value_t::boolean: {
        const std::string_view text = cell.get_boolean_value() ? "TRUE" : "FALSE";
        sink(context, row, column, PluvaneCellText, 0, text.data(), text.size());
        break;
    }
    case ixion::cell_value_t::error: {
        const std::string_view text = ixion::get_formula_error_name(cell.get_error_value());
        sink(context, row, column, PluvaneCellError, 0, text.data(), text.size());
        break;
    }
    default: // empty
        break;
    }
}

int sendFirstSheet(const ss::document& document, void* context, PluvaneCellSink sink, char* reason,
                   std::size_t reasonSize) {
    if (document.get_sheet_count() == 0) {
        writeReason("no sheet", reason, reasonSize);
        return PluvaneSheetNoSheet;
    }
    const ss::sheet* sheet = document.get_sheet(ss::sheet_t(0));
    const ixion::abs_range_t range = sheet->get_data_range();
    // This returns success without calling the sink or touching the reason buffer; the caller
    // recognises an empty sheet by having received no cells.
    if (!range.valid())
        return PluvaneSheetRead; // an empty sheet: no cells
    // Counted from A1, not from the first used cell, so that the rows and columns sent are the
    // sheet's own. The 1LL makes the arithmetic 64-bit: a full sheet of 1048576 by 16384 is about
    // 17 billion cells, beyond a 32-bit int. A lone cell in C1048576 counts as 3145728 cells and
    // is refused with the reason "1048576 3".
    const long long rows = range.last.row + 1LL;
    const long long columns = range.last.column + 1LL;
    if (rows * columns > largestRange) {
        writeReason(std::to_string(rows) + ' ' + std::to_string(columns), reason, reasonSize);
        return PluvaneSheetTooLarge;
    }
    const ixion::model_context& model = document.get_model_context();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            sendCell(model.get_cell_access(ixion::abs_address_t(sheet->get_index(), row, column)), row,
                     column, context, sink);
    }
    return PluvaneSheetRead;
}
} // namespace

int pluvane_spreadsheet_read_v1(const char* data, std::size_t size, void* context, PluvaneCellSink sink,
                                char* reason, std::size_t reasonSize) {
    // No exception may leave a C entry point: each becomes a reason for the caller's message.
    try {
        // Only bytes that start like a zip get the archive check; others go straight to format
        // detection, so a plain text file is reported as an unknown format and not as a damaged
        // archive.
        if (isZip(data, size) && !archiveIsWhole(data, size)) {
            writeReason("damaged archive", reason, reasonSize);
            return PluvaneSheetFailed;
        }
        const orcus::format_t format = orcus::detect(reinterpret_cast<const unsigned char*>(data), size);
        if (format != orcus::format_t::xlsx && format != orcus::format_t::ods) {
            writeReason("not an .xlsx or .ods file", reason, reasonSize);
            return PluvaneSheetUnknownFormat;
        }
        // Excel's largest sheet: 1048576 rows, 16384 columns (XFD).
        ss::document document(ss::range_size_t{1048576, 16384});
        // The factory writes into `document`, which therefore has to be declared before it and
        // outlive it.
        ss::import_factory factory(document);
        // A package is read as its writer meant (readablepackage.h).
        const std::optional<std::string> relative =
            format == orcus::format_t::xlsx ? readablePackage(data, size) : std::nullopt;
        // The filter gets only a view, so `relative` must stay alive until the import is done.
        // Without a rewritten package the caller's bytes are read directly.
        readInto(factory, format, relative ? std::string_view(*relative) : std::string_view(data, size));
        return sendFirstSheet(document, context, sink, reason, reasonSize);
    } catch (const std::exception& error) {
        writeReason(error.what(), reason, reasonSize);
    } catch (...) {
        writeReason("unknown failure", reason, reasonSize);
    }
    // Reached only from the two handlers above. The sink also runs inside the try, so an exception
    // it lets out ends here too, possibly after some cells were already delivered.
    return PluvaneSheetFailed;
}
