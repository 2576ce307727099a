#pragma once

#include "calc/tables/intensitytable.h"

#include <QList>
#include <QStringList>

// A cell a note is about: its row (t) and value column (P) in the table.
struct NotedCell {
    QString reason;
    qsizetype row = 0;
    qsizetype column = 0;
};

// The notes of a table, one per reason in the order the reasons first come.
struct TableNotes {
    QStringList full;       // every cell named: "没有对应的公式：P=1年 t=240分钟、…"
    QStringList shown;      // the same where short; else counted and told by columns and runs of rows
    bool shortened = false; // some note of `shown` does not name every cell
};

// At most this many cells are named one by one on screen; more are summarised.
inline constexpr int MaxNamedNoteCells = 24;

TableNotes tableNotes(const IntensityTable& table, const QList<NotedCell>& cells);
