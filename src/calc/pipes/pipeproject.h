#pragma once

#include "calc/export/reportdocument.h"
#include "calc/intensitysource.h"
#include "calc/pipes/pipechecks.h"
#include "calc/pipes/pipecolumns.h"

#include <QByteArray>
#include <QList>

// The formula a sheet was computed with, kept in the project so the result can be reproduced, or the
// change seen, after the catalogue changes.
struct FormulaSnapshot {
    QString label;
    QString province; // empty for a formula given by hand
    QString city;
    int entry = 0;
    bool automatic = false; // the city picks its formula by P and t, from the catalogue's tables
    QList<TFormulaObject> formulas;
    QString catalogueVersion; // e.g. the catalogue's update date, as the program reports it
};

FormulaSnapshot snapshotOf(const IntensitySource& source, const QString& catalogueVersion);
// The snapshot's chosen formula as a formula given by hand; empty for an automatic city, whose tables
// live in the catalogue.
std::optional<IntensitySelection> selectionOfSnapshot(const FormulaSnapshot& snapshot);
// Whether the selection's formulas have the snapshot's coefficients, types, titles and conditions.
bool sameFormulas(const FormulaSnapshot& snapshot, const IntensitySelection& selection);

struct PipeProject {
    QList<PipeRowTexts> rows;
    PipeDesign design;
    FormulaSnapshot formula;
    PipeCheckDesign checks;      // the user's choices for the checks after sizing; absent in older files
    ReportTitleBlock titleBlock; // the 计算书's first page, entered once per project
    // The id of the segment whose path the 纵断面 shows and the 计算书 prints; empty for the main path, as in
    // older files.
    QString profileThrough;
};

QByteArray projectJson(const PipeProject& project);
// Throws Error naming what is missing or malformed.
PipeProject readProjectJson(const QByteArray& bytes);
