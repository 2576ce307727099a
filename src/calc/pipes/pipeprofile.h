#pragma once

#include "calc/pipes/pipeworksheet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A path of the sheet, head to outlet, and its longitudinal profile: the ground, crown and invert of each
// segment against the distance from the path's head.

// Positions in `sheet.segments` of the path through the segment at `position`: up the inflow whose time
// governs (the largest t of a manhole's incoming pipes, the first in input order on a tie) to a head, then
// down by `to` to its outlet. The main path is the one through the outlet that drains most area.
QList<int> pipePathThrough(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs,
                           const PipeDesign& design, int position);

// Position in the sheet of the segment named `id`, -1 when there is none.
int sheetPositionOf(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs, const QString& id);

struct PipeProfileSpan {
    int position = -1; // in the sheet
    QString id;
    double startM = 0; // from the path's head
    double endM = 0;
    double diameterMm = 0;
    double slope = 0;
    std::optional<double> groundUp;
    std::optional<double> groundDown;
    std::optional<double> invertUp;
    std::optional<double> invertDown;

    std::optional<double> crownUp() const;
    std::optional<double> crownDown() const;
    bool hasElevations() const { return groundUp && groundDown && invertUp && invertDown; }
};

struct PipeProfile {
    QList<PipeProfileSpan> spans;
    // One more than the spans: the manholes along the path. Ids written "1-2", "2-3", … that chain give
    // their own numbers (1, 2, 3); otherwise a manhole is named by the segment leaving it, the last
    // "出口", so that it has the same name on every path.
    QStringList nodes;

    // Drawable: every span has its ground and inverts, given or carried down.
    bool complete() const;
    QStringList ids() const;
};

PipeProfile pipeProfileOf(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs,
                          const QList<int>& path);
