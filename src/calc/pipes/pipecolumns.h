#pragma once

#include "calc/pipes/pipeinputs.h"

#include <QList>
#include <QString>
#include <QStringList>

// The input columns of the worksheet: the CSV header names, and the texts the table shows over them.
enum class PipeInputColumn {
    Id,
    To,
    AreaHa,
    Psi,
    Surfaces,
    LengthM,
    Slope,
    GroundUp,
    GroundDown,
    InvertUp,
    InvertDown,
    DiameterMm,
    N,
    Material,
    T1Min,
    Location,
    PsiBefore,
    X,
    Y,
};
inline constexpr int PipeInputColumnCount = 19;

// "area_ha"
QString pipeColumnKey(PipeInputColumn column);
// "本段面积F(ha)"
QString pipeColumnTitle(PipeInputColumn column);
QStringList pipeColumnKeys();

// One row as texts, in column order: what the table edits and the CSV holds.
using PipeRowTexts = QStringList;

// Reads a row's texts. Throws Error naming the row (1-based, as the table numbers them), the column and the
// text that cannot be read, e.g. "第 3 行 length_m（管长L(m)）不是数值：12..5".
PipeSegmentInput segmentFromTexts(const PipeRowTexts& texts, int rowNumber);
QList<PipeSegmentInput> segmentsFromTexts(const QList<PipeRowTexts>& rows);
// The texts that read back as the segment.
PipeRowTexts textsOfSegment(const PipeSegmentInput& segment);

// "0.9:1.0;0.2:0.5" — ψ and area (ha) of each surface.
QString surfacesText(const QList<SurfaceShare>& surfaces);
