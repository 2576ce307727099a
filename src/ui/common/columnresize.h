#pragma once

class QTableView;

// QTableView::resizeColumnsToContents lays out every cell it measures, all at once: 100 columns of 200
// rows were about 90 ms away from the event loop. This measures only the longest texts of each column's
// rows (as many as the header's resize precision), a few columns a turn of the event loop, at most about
// ColumnResizeSliceMs a turn; a later call starts again from the first column, so a newer table's widths
// win.
constexpr int ColumnResizeSliceMs = 30;
void resizeColumnsToContentsInTurns(QTableView* view);
// True while columns of `view` wait for their turn.
bool columnsStillResizing(const QTableView* view);
