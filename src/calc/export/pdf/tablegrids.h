#pragma once

class QTextDocument;

// Markdown tables come without borders: gives every top-level table of the document a thin grey grid with
// `cellPadding` pixels inside its cells, so its columns read as a table on paper.
void drawTableGrids(QTextDocument& document, int cellPadding);
