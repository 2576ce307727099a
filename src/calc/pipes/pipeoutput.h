#pragma once

#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipeworksheet.h"
#include "core/deviceoutput.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QIODevice;
enum class CsvLineEnd;

// A computed sheet with what it was computed from, for every output.
struct PipeSheetView {
    QString formulaLabel;
    QStringList formulaLines; // the chosen formula's text and source
    // An automatic city: each formula the segments used, by title, with its text and source (usedFormulasOf).
    QList<QPair<QString, QStringList>> usedFormulas;
    PipeDesign design;
    QList<PipeSegmentInput> inputs;
    PipeWorksheet sheet;
    std::optional<PipeChecks> checks; // the P guidance, 内涝 and redevelopment checks, when asked for
    // A path the user picked for its profile (pipePathThrough), printed in the 计算书 beside the main
    // path; empty when none is picked.
    QList<int> profilePath;
};

// "公式：q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)" and "来源：…" of the chosen formula; for a city that picks
// its formula by P and t, that it does so; then the conversion of i to q.
QStringList formulaLinesOf(const IntensitySource& source);
// The lines above every output's table: the formula, P and K, the rules with their clauses, the limits.
QStringList pipeViewHeading(const PipeSheetView& view);

// Heading, a table padded to the widths of its texts (a CJK character counts two), then the warnings.
QString pipeSheetText(const PipeSheetView& view);
// The result columns with a header row, CR LF, no byte-order mark (add one for spreadsheets).
QString pipeSheetCsv(const PipeSheetView& view);
// Every number unrounded, the warnings with their clauses, the main path.
QByteArray pipeSheetJson(const PipeSheetView& view);

// The same outputs written to the device as they are produced, segment by segment, so a sheet of tens of
// thousands of segments is never held whole as text; progress(done, total) follows the segments. Throw
// WriteError when the device refuses a piece.
void writePipeSheetText(QIODevice& device, const PipeSheetView& view, const OutputProgress& progress = {});
void writePipeSheetCsv(QIODevice& device, const PipeSheetView& view, CsvLineEnd end,
                       const OutputProgress& progress = {});
void writePipeSheetJson(QIODevice& device, const PipeSheetView& view, const OutputProgress& progress = {});
