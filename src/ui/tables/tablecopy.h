#pragma once

#include <QModelIndexList>
#include <QString>

class QAbstractItemModel;

// The selected cells as tab-separated text for a spreadsheet: the rectangle around the selection, row by
// row, cells outside the selection left empty, CR LF between rows as spreadsheets write it. The whole table
// (Ctrl+A) also carries the column headers.
QString selectionTsv(const QAbstractItemModel& model, const QModelIndexList& selected);
