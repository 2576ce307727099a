/*
 * Reads a spreadsheet through a C function in a module loaded at run time and turns its plain
 * ints, buffer and callback into a SheetReading. A read first obtains the function or throws, then
 * passes it the bytes with the result's cell vector as an opaque context. Cells come back one at a
 * time through keepCell; the status and reason are translated afterwards.
 */
#include "calc/fit/modulesheetreader.h"

#include "calc/fit/spreadsheet/spreadsheetmodule.h"
#include "core/error.h"

namespace {
using ReadFunction = decltype(&pluvane_spreadsheet_read_v1);

ReadFunction loadedReader(ProgramModule& module) {
    const ProgramModuleEntry& entry = module.load();
    // The cast holds only while the name the constructor gives m_module is that of the function
    // behind ReadFunction.
    if (entry.failure == ProgramModuleEntry::Failure::None)
        return reinterpret_cast<ReadFunction>(entry.function);
    QString message = programModuleFailureText(entry, module.fileName(), QStringLiteral("电子表格读取模块"));
    if (entry.failure == ProgramModuleEntry::Failure::NotLoaded)
        message += QStringLiteral("。读取 XLSX 与 ODS 需要安装 liborcus 0.17（Debian 包 liborcus-0.17-0 与 "
                                  "liborcus-spreadsheet-model-0.17-0）");
    else if (entry.failure == ProgramModuleEntry::Failure::NotFound)
        message += QStringLiteral("，或将表格另存为 CSV 后读入");
    throw Error(message);
}

SheetReading::Cell::Kind kindOf(int kind) {
    switch (kind) {
    case PluvaneCellNumber:
        return SheetReading::Cell::Kind::Number;
    case PluvaneCellError:
        return SheetReading::Cell::Kind::Error;
    default:
        break;
    }
    return SheetReading::Cell::Kind::Text;
}

// `context` must be the cell vector that read() passes. The text is decoded by `size` into its own
// QString, so it needs no terminator.
void keepCell(void* context, int row, int column, int kind, double number, const char* text,
              std::size_t size) {
    SheetReading::Cell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = kindOf(kind);
    if (cell.kind == SheetReading::Cell::Kind::Number)
        cell.number = number;
    else
        cell.text = QString::fromUtf8(text, qsizetype(size));
    static_cast<std::vector<SheetReading::Cell>*>(context)->push_back(std::move(cell));
}

// An unknown status becomes Failed, so it cannot pass for a sheet that was read.
SheetReading::Outcome outcomeOf(int outcome) {
    switch (outcome) {
    case PluvaneSheetRead:
        return SheetReading::Outcome::Read;
    case PluvaneSheetUnknownFormat:
        return SheetReading::Outcome::UnknownFormat;
    case PluvaneSheetNoSheet:
        return SheetReading::Outcome::NoSheet;
    case PluvaneSheetTooLarge:
        return SheetReading::Outcome::TooLarge;
    default:
        break;
    }
    return SheetReading::Outcome::Failed;
}
} // namespace

ModuleSheetReader::ModuleSheetReader(QStringList folders)
    : m_module(QStringLiteral(PLUVANE_SPREADSHEET_MODULE_FILE), "pluvane_spreadsheet_read_v1",
               std::move(folders)) {}

SheetReading ModuleSheetReader::read(const QByteArray& bytes) {
    const std::lock_guard<std::mutex> one(m_reading);
    const ReadFunction read = loadedReader(m_module);
    SheetReading reading;
    char reason[512] = {};
    reading.outcome = outcomeOf(
        read(bytes.constData(), std::size_t(bytes.size()), &reading.cells, keepCell, reason, sizeof reason));
    // Cells handed over before a failure stay in `cells`; the outcome tells whether they count.
    if (reading.outcome != SheetReading::Outcome::Read)
        reading.reason = QString::fromUtf8(reason);
    return reading;
}
