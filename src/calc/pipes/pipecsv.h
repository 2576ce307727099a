#pragma once

#include "calc/export/csvwriter.h"
#include "calc/pipes/pipecolumns.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Rows of cells of a CSV or of tab-separated text as spreadsheets copy it; quoted cells may hold the
// separator, line breaks and doubled quotes. Empty lines are skipped. Throws Error naming the line of a quote
// left open.
QList<QStringList> splitDelimited(const QString& text, QChar separator);

// The separator of a first line: a tab when it has tabs, else a comma.
QChar separatorOf(const QString& text);

// Cells to worksheet rows. With a header (column keys such as "area_ha", or the table's titles) columns go by
// name in any order; without one they are taken in the table's order. Throws Error naming an unknown or
// repeated column, a header without "id", or a row with more cells than columns.
QList<PipeRowTexts> networkRows(const QList<QStringList>& cells, bool headerRequired);
bool isHeaderRow(const QStringList& cells);

// The bytes of a network CSV or a project file, at most PipeLimits::MaxNetworkFileBytes; throws Error naming
// the file and the reason, or the limit.
QByteArray readNetworkFile(const QString& path);

// A network CSV: UTF-8 with or without byte-order mark, or GBK; the header row is required.
QList<PipeRowTexts> readNetworkCsv(const QByteArray& bytes);
// The rows under a header of the column keys, UTF-8 with byte-order mark, CR LF.
QByteArray networkCsv(const QList<PipeRowTexts>& rows);
