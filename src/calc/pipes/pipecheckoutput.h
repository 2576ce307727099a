#pragma once

#include "calc/pipes/pipechecks.h"

#include "core/deviceoutput.h"

class JsonStreamWriter;
#include <QString>
#include <QStringList>

// The check columns as every output shows them, only those of the checks that ran; the same decimals as the
// worksheet's, so the window, the command line and the exports show the same digits.
QStringList pipeCheckTitles(const PipeChecks& checks);
QStringList pipeCheckRow(const PipeChecks& checks, int position);

// The notes with their clauses, a table of the segment ids and the check columns, the warnings; written as
// produced.
void writePipeChecksText(DeviceOutput& out, const PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                         const PipeWorksheet& sheet);
// Every number unrounded, per segment by id, with the notes and warnings: the value of a "checks" member.
void writePipeChecksJson(JsonStreamWriter& json, const PipeChecks& checks,
                         const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet);
