#pragma once

#include <QChart>
#include <QGraphicsTextItem>
#include <QLegend>

// The legend as drawn: the text of each entry shown, as the chart cuts it ("...") where it lacks room; an
// entry that falls outside the legend's room (not drawn, or only in part) is left out.
inline QStringList shownLegend(QChart* chart) {
    QStringList texts;
    const QRectF room = chart->legend()->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    QList<QGraphicsItem*> items = chart->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        items << item->childItems();
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text && item->isVisible() && room.contains(text->sceneBoundingRect()))
            texts << text->toPlainText();
    }
    return texts;
}
