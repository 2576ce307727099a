#pragma once

#include "calc/fit/tablefit.h"

#include <QJsonObject>

// A check of a chosen formula against a table: the selection's label and the figures.
struct FitCheck {
    QString label;
    FitFigures figures;
};

// The table in a line: "表 深圳.csv：88个点，降雨量H (mm)，P=2、3、5年，t=5、10分钟" ("表：…" without a
// name), then its empty cells, if any: "；第3行第4列为空，不计".
// `named` > 1 names at most that many P and t (a window's status line), the rest counted; 0 names all.
QString tableSummary(const FitTable& table, const QString& tableName, std::size_t named = 0);

// Plain text for the command line: the table, each formula with its coefficients and figures, and the
// residuals as tab-separated rows (P, t, table value, table q, formula q, deviation in mm/min, in %).
QString fitText(const FitTable& table, const QString& tableName, const TableFit& fit);
QString checkText(const FitTable& table, const QString& tableName, const FitCheck& check);

// The same as JSON objects.
QJsonObject fitJson(const FitTable& table, const QString& tableName, const TableFit& fit);
QJsonObject checkJson(const FitTable& table, const QString& tableName, const FitCheck& check);
