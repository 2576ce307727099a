#pragma once

#include "calc/export/reportdocument.h"
#include "calc/intensitysource.h"

#include <QStringList>

// How a 计算书 states the formula it used, so that a reviewer can recompute q: the formula as typeset text,
// where it was published, where and under which condition it applies. Tables, storms and fits state it alike.

// "公式：q=…", "来源：…", "适用地区：…", "适用条件：…", then the ranges its source states and its marks
// («适用范围：…；【存疑】…»); lines whose text is empty are left out.
QStringList formulaStatementLines(const TFormulaObject& formula);

// The lines into the document: "公式：" lines as formulas, the others as paragraphs.
void addStatementLines(ReportDocument& document, const QStringList& lines);

// The basis of a calculation on a selection: its label; the chosen formula stated; for a city that picks its
// formula by P and t, each formula the calculation used ("[1] 标题", then its statement; usedTitles in order
// of first use), or that it picks them when none is named; then how q became i.
void addFormulaBasis(ReportDocument& document, const IntensitySource& source, const QStringList& usedTitles);
