/*
 * Walks the document's root frame and restyles the tables it finds there, so it must run after the
 * content is set.
 */
#include "calc/export/pdf/tablegrids.h"

#include <QColor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

void drawTableGrids(QTextDocument& document, int cellPadding) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(0x88, 0x88, 0x88));
        // Neighbouring cells share one line instead of drawing two side by side.
        format.setBorderCollapse(true);
        format.setCellPadding(cellPadding);
        format.setCellSpacing(0);
        // format() gave a copy; only this call changes the table.
        table->setFormat(format);
    }
}
