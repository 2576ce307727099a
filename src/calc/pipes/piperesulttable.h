#pragma once

#include "calc/pipes/pipeworksheet.h"

#include <QString>
#include <QStringList>
#include <optional>

// The result columns as the window, the command line, the exports and the report show them: one text per
// cell, with the same decimals everywhere, so every output of a sheet shows the same digits.
enum class PipeResultColumn {
    Id,
    To,
    AreaHa,
    Psi,
    Duration,
    Intensity,
    Flow,
    Diameter,
    Sizing,
    Slope,
    Velocity,
    Capacity,
    FlowTime,
    Fullness,
    CoverUp,
    CoverDown,
    FormulaFlow,
    GroundUp,
    GroundDown,
    InvertUp,
    InvertDown,
    Fall,
    Drop,
    DepthUp,
    DepthDown,
    Warnings,
};
inline constexpr int PipeResultColumnCount = 26;

QString pipeResultTitle(PipeResultColumn column);
QStringList pipeResultTitles();
QString pipeResultText(const PipeSegmentResult& result, const PipeSegmentInput& input,
                       PipeResultColumn column);
// Decimals of a numeric column, the same in every output.
int pipeResultDecimals(PipeResultColumn column);
QStringList pipeResultRow(const PipeSegmentResult& result, const PipeSegmentInput& input);
// The unrounded number behind a numeric cell, for spreadsheets; empty for texts and empty cells.
std::optional<double> pipeResultNumber(const PipeSegmentResult& result, PipeResultColumn column);
// The result column a warning marks, or none when it marks an input (t1, n).
std::optional<PipeResultColumn> resultColumnOf(PipeField field);

// "5.2.7 满流流速 … ；5.2.10 …"
QString warningsText(const PipeSegmentResult& result);

// The lines above the table: formula, P and K, the duration rule and the formulas used, with their clauses.
QStringList pipeSheetHeading(const QString& formulaLabel, const PipeDesign& design);
