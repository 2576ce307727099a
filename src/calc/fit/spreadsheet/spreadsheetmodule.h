#pragma once

// The C entry point of the module that reads .xlsx and .ods files with liborcus. The module is loaded only
// when a spreadsheet is read: linking liborcus, libixion and Boost into every process would cost each start.
#include <cstddef>

#if defined(__GNUC__)
#define PLUVANE_SPREADSHEET_EXPORT __attribute__((visibility("default")))
#else
#define PLUVANE_SPREADSHEET_EXPORT
#endif

extern "C" {

// What a cell of the sheet holds as stored: a number, a text, or an error value such as "#DIV/0!".
enum PluvaneCellKind { PluvaneCellNumber = 1, PluvaneCellText = 2, PluvaneCellError = 3 };

// How a read ended. Every outcome but PluvaneSheetRead writes its reason into the caller's buffer: for
// PluvaneSheetTooLarge the rows and columns of the used range ("1048576 3"), for PluvaneSheetFailed
// liborcus's own text or "damaged archive".
enum PluvaneSheetOutcome {
    PluvaneSheetRead = 0,
    PluvaneSheetUnknownFormat = 1, // neither .xlsx nor .ods inside
    PluvaneSheetNoSheet = 2,
    PluvaneSheetTooLarge = 3, // far larger than any P × t table
    PluvaneSheetFailed = 4    // a damaged archive, or a part liborcus refused
};

// Called once per non-empty cell of the first sheet, row by row (row and column from 0 for A1); `text`
// (UTF-8, `size` bytes, not terminated) is the text of text and error cells, `number` the value of number
// cells.
typedef void (*PluvaneCellSink)(void* context, int row, int column, int kind, double number, const char* text,
                                std::size_t size);

// Reads the first sheet of an .xlsx or .ods file held in `data`. Throws nothing; on a failure the reason,
// UTF-8 and terminated, is written into `reason` (at most `reasonSize` bytes). The name carries the
// interface's version so that a module of another build is refused at loading, not misread.
PLUVANE_SPREADSHEET_EXPORT int pluvane_spreadsheet_read_v1(const char* data, std::size_t size, void* context,
                                                           PluvaneCellSink sink, char* reason,
                                                           std::size_t reasonSize);
}
