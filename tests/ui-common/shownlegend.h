#pragma once

#include <QChart>
#include <QGraphicsTextItem>
#include <QLegend>

// The legend as drawn: the text of each entry shown, as the chart cuts it ("...") where it lacks room.
inline QStringList shownLegend(QChart* chart) {
    QStringList texts;
    QList<QGraphicsItem*> items = chart->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        items << item->childItems();
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item); text && item->isVisible())
            texts << text->toPlainText();
    }
    return texts;
}
