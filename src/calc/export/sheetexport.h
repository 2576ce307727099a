#pragma once

// A table for spreadsheets and the two files it is written as: what the engines include to hand their
// results to a spreadsheet.
#include "calc/export/csvwriter.h"
#include "calc/export/sheetmodel.h"
#include "calc/export/xlsxworkbook.h"
