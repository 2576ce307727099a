#pragma once

#include "calc/fit/modulesheetreader.h"
#include "calc/fit/modulesolver.h"

// The fitting window's solver and spreadsheet reader, made once for the program from its module folders. Each
// loads its module when first used, so a run that never fits loads neither GSL nor liborcus.
struct FitModules {
    explicit FitModules(const QStringList& folders);

    ModuleSolver solver;
    ModuleSheetReader sheetReader;
};
