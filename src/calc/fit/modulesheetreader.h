#pragma once

#include "calc/fit/sheetreader.h"
#include "core/programmodule.h"

#include <mutex>

// liborcus's reader in the spreadsheet module, loaded from the first of `folders` that has it when a
// spreadsheet is first read: a program that reads none never loads liborcus. A module that cannot be loaded
// is named in the Error thrown, with what it needs. One reader serves several windows, some reading on a
// worker thread: reads are taken one at a time (the first one loads the module).
class ModuleSheetReader : public SheetReader {
public:
    explicit ModuleSheetReader(QStringList folders);

    SheetReading read(const QByteArray& bytes) override;

private:
    std::mutex m_reading;
    ProgramModule m_module;
};
