#pragma once

#include "pipeworksheet.h"

#include <QByteArray>
#include <QString>

// A computed sheet with what it was computed from, for every output.
struct PipeSheetView {
    QString formulaLabel;
    PipeDesign design;
    QList<PipeSegmentInput> inputs;
    PipeWorksheet sheet;
};

// Heading, a table padded to the widths of its texts (a CJK character counts two), then the warnings.
QString pipeSheetText(const PipeSheetView& view);
// The result columns with a header row, CR LF, no byte-order mark (add one for spreadsheets).
QString pipeSheetCsv(const PipeSheetView& view);
// Every number unrounded, the warnings with their clauses, the main path.
QByteArray pipeSheetJson(const PipeSheetView& view);
