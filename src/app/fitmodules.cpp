/*
 * Hands one list of module folders to both solver and reader.
 */
#include "app/fitmodules.h"

FitModules::FitModules(const QStringList& folders) : solver(folders), sheetReader(folders) {}
